/*
 * Exercises the event bus, which keeps a list of listeners per event and calls them in the order
 * they were added. The cases add member functions or delegate objects, broadcast, and read what
 * the listeners recorded. They pin down the rules callers depend on: one signature per event at a
 * time, duplicates kept as separate entries, a list that is not affected by changes made while it
 * is being called, and exceptions that reach the broadcaster. A signature mismatch throws, while
 * removing from an event that has no listeners only logs.
 */
#include <gtest/gtest.h>

#include "game/foundation/EventCenter.h"
#include "tests/support/WorldFixture.h"

namespace {

// Hit takes nothing and Lang takes an int, so one object can offer two signatures that the bus
// must tell apart. The start value -1 differs from the values broadcast here.
struct Counter {
    int calls = 0;
    int last = -1;
    void Hit() { ++calls; }
    void Lang(int index) { last = index; }
};

// The bus is process-wide: every test removes what it added, and the fixture empties the table
// before and after each case, so a case that fails halfway leaves nothing to the next one.
class EventCenterTest : public test::WorldTest {
  protected:
    EventCenterTest() { EventCenter::ClearTableForTests(); }
    ~EventCenterTest() override { EventCenter::ClearTableForTests(); }
};

TEST_F(EventCenterTest, DuplicatesAreCalledPerOccurrenceAndRemovedOneAtATime) {
    Counter c;
    EventCenter::Broadcast(CommonEventName::UpdateFans);  // nobody listens: nothing
    EventCenter::AddListener(CommonEventName::UpdateFans, &c, &Counter::Hit);
    EventCenter::AddListener(CommonEventName::UpdateFans, &c, &Counter::Hit);
    EventCenter::Broadcast(CommonEventName::UpdateFans);
    EXPECT_EQ(c.calls, 2);
    // One removal takes out one of the two equal entries, so the next broadcast adds a single
    // call: 2 + 1 = 3.
    EventCenter::RemoveListener(CommonEventName::UpdateFans, &c, &Counter::Hit);
    EventCenter::Broadcast(CommonEventName::UpdateFans);
    EXPECT_EQ(c.calls, 3);
    EventCenter::RemoveListener(CommonEventName::UpdateFans, &c, &Counter::Hit);
    EXPECT_EQ(EventCenter::ListenerCount(CommonEventName::UpdateFans), 0u);
    // Both removals found an entry, so neither logged the removal error.
    EXPECT_FALSE(Logged("移除监听错误"));
}

TEST_F(EventCenterTest, SignatureErrorsAndLogs) {
    Counter c;
    EventCenter::AddListener(CommonEventName::UpdateDiamond, &c, &Counter::Hit);
    try {
        EventCenter::AddListener(CommonEventName::UpdateDiamond, &c, &Counter::Lang);
        FAIL() << "adding another signature must fail";
    } catch (const std::runtime_error& e) {
        // The text is compared whole: it names the event, then the signature already held, then
        // the one offered.
        EXPECT_STREQ(e.what(),
                     "尝试为事件UpdateDiamond添加不同类型的委托，当前事件所对应委托是Callback，"
                     "要添加的委托类型为Callback<int>");
    }
    // The refused add leaves the list as it was, with only Hit in it.
    EXPECT_EQ(EventCenter::ListenerCount(CommonEventName::UpdateDiamond), 1u);
    try {
        EventCenter::RemoveListener(CommonEventName::UpdateDiamond, &c, &Counter::Lang);
        FAIL() << "removing another signature must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "移除监听错误：尝试为事件UpdateDiamond移除不同类型的委托，当前委托类型为"
                     "Callback，要移除的委托类型为Callback<int>");
    }
    // This takes the last listener away and so releases the event from its signature, which the
    // add of Lang further down relies on.
    EventCenter::RemoveListener(CommonEventName::UpdateDiamond, &c, &Counter::Hit);

    EventCenter::AddListener(CommonEventName::UpdateLa, &c, &Counter::Lang);
    // The inner catch checks the message and then rethrows, because EXPECT_THROW must still see
    // the exception leave the block.
    EXPECT_THROW(
        {
            try {
                // The listener expects an int and the broadcast passes nothing; the bus throws
                // instead of skipping the listener.
                EventCenter::Broadcast(CommonEventName::UpdateLa);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "广播事件错误：事件UpdateLa对应的委托有不同类型");
                throw;
            }
        },
        std::runtime_error);
    EventCenter::Broadcast(CommonEventName::UpdateLa, 3);
    EXPECT_EQ(c.last, 3);
    EventCenter::RemoveListener(CommonEventName::UpdateLa, &c, &Counter::Lang);

    // After the last listener goes, another signature may be added.
    EventCenter::AddListener(CommonEventName::UpdateDiamond, &c, &Counter::Lang);
    EventCenter::RemoveListener(CommonEventName::UpdateDiamond, &c, &Counter::Lang);

    // An event without listeners is a milder case than a wrong signature: the call returns
    // normally and leaves only a log line.
    EventCenter::RemoveListener(CommonEventName::ShowGuide, &c, &Counter::Hit);
    EXPECT_TRUE(Logged("移除监听错误：没有事件码ShowGuide"));
}

TEST_F(EventCenterTest, SameNumberInAnotherEnumerationIsAnotherEvent) {
    // If the table were keyed by the number alone, the second add would meet the first event's
    // signature and throw. The enumeration's type must therefore be part of the key.
    Counter fans, ads;
    EventCenter::AddListener(CommonEventName::UpdateFans, &fans, &Counter::Hit);
    EventCenter::AddListener(AdsEvent::广告次数变化, &ads, &Counter::Lang);  // other signature too
    EventCenter::Broadcast(CommonEventName::UpdateFans);
    EventCenter::Broadcast(AdsEvent::广告次数变化, 7);
    EXPECT_EQ(fans.calls, 1);
    EXPECT_EQ(ads.last, 7);
    EventCenter::RemoveListener(CommonEventName::UpdateFans, &fans, &Counter::Hit);
    EventCenter::RemoveListener(AdsEvent::广告次数变化, &ads, &Counter::Lang);
}

TEST_F(EventCenterTest, ChangesDuringABroadcastWaitForTheNextOne) {
    Counter late;
    std::vector<std::string> order;
    // Declared before the delegate that captures it by reference. Both are named objects because
    // the same delegate has to be handed to RemoveListener later.
    eng::Delegate<void()> second([&] { order.push_back("second"); });
    eng::Delegate<void()> first([&] {
        order.push_back("first");
        // Both changes happen while the broadcast is running: the removed delegate is still called
        // in this pass and the added one is not.
        EventCenter::RemoveListener(CommonEventName::UpdatePay, second);
        EventCenter::AddListener(CommonEventName::UpdatePay, &late, &Counter::Hit);
    });
    EventCenter::AddListener(CommonEventName::UpdatePay, first);
    EventCenter::AddListener(CommonEventName::UpdatePay, second);
    EventCenter::Broadcast(CommonEventName::UpdatePay);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(late.calls, 0);
    // It has to go before the second broadcast, since running it again would add the late listener
    // a second time. After this only that listener is left, hence one call.
    EventCenter::RemoveListener(CommonEventName::UpdatePay, first);
    EventCenter::Broadcast(CommonEventName::UpdatePay);
    EXPECT_EQ(late.calls, 1);
    EventCenter::RemoveListener(CommonEventName::UpdatePay, &late, &Counter::Hit);
}

TEST_F(EventCenterTest, AFailingListenerStopsTheOnesAfterIt) {
    int after = 0;
    eng::Delegate<void()> bad([] { throw std::runtime_error("listener failed"); });
    eng::Delegate<void()> next([&] { ++after; });
    // The order matters: the throwing delegate goes in first, so the counter behind it shows
    // whether the pass went on.
    EventCenter::AddListener(CommonEventName::UpdateRoom, bad);
    EventCenter::AddListener(CommonEventName::UpdateRoom, next);
    // The bus does not swallow the exception; the caller of Broadcast receives it.
    EXPECT_THROW(EventCenter::Broadcast(CommonEventName::UpdateRoom), std::runtime_error);
    EXPECT_EQ(after, 0);
    EventCenter::RemoveListener(CommonEventName::UpdateRoom, bad);
    EventCenter::RemoveListener(CommonEventName::UpdateRoom, next);
}

}  // namespace
