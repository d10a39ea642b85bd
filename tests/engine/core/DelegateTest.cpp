/*
 * Checks eng::Delegate as a value that can be compared, called and asked about its owner. Listener
 * is a plain object and Owned a behaviour, whose destruction the delegate is able to notice. The
 * world fixture is needed only for the second kind.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "tests/support/WorldFixture.h"

namespace {

struct Listener {
    int hits = 0;
    void OnA() { ++hits; }
    // Adds ten instead of one, so the total tells which of the two methods ran.
    void OnB() { hits += 10; }
};

struct Owned : eng::Behaviour {
    int hits = 0;
    void Hit() { ++hits; }
};

TEST(Delegate, MemberPairsCompareEqual) {
    Listener x, y;
    using D = eng::Delegate<void()>;
    EXPECT_EQ(D(&x, &Listener::OnA), D(&x, &Listener::OnA));
    EXPECT_FALSE(D(&x, &Listener::OnA) == D(&x, &Listener::OnB));
    EXPECT_FALSE(D(&x, &Listener::OnA) == D(&y, &Listener::OnA));
    D d(&x, &Listener::OnB);
    d();
    EXPECT_EQ(x.hits, 10);
    EXPECT_EQ(d.OwnerType(), std::type_index(typeid(Listener)));
    EXPECT_EQ(d.Owner(), &x);
}

TEST(Delegate, CallablesEqualOnlyTheirCopies) {
    int n = 0;
    auto f = [&n] { ++n; };
    // Wrapping the same lambda twice gives two unequal delegates; equality passes only through
    // copying a delegate.
    eng::Delegate<void()> a(f), b(f);
    eng::Delegate<void()> copy = a;
    EXPECT_EQ(a, copy);
    EXPECT_FALSE(a == b);
    copy();
    EXPECT_EQ(n, 1);
    // A callable without an owner reports the type void.
    EXPECT_EQ(a.OwnerType(), std::type_index(typeid(void)));
}

TEST(Delegate, BoundOwnerAndResults) {
    Listener owner;
    auto d = eng::Delegate<int(int)>::Bind(&owner, [](int v) { return v * 2; });
    EXPECT_EQ(d(21), 42);
    EXPECT_EQ(d.OwnerType(), std::type_index(typeid(Listener)));
    EXPECT_EQ(eng::Delegate<int(int)>()(5), 0) << "an empty delegate returns a default value";
}

class DelegateWorldTest : public test::WorldTest {};

TEST_F(DelegateWorldTest, DiesWithItsOwnerObject) {
    auto& o = world().CreateNode("o").AddComponent<Owned>();
    eng::Delegate<void()> d(&o, &Owned::Hit);
    d();
    EXPECT_EQ(o.hits, 1);
    // The owner counts as dead at once, before the frame that frees it, so the delegate is called
    // both before and after that frame.
    eng::Destroy(o.node());
    EXPECT_FALSE(d.OwnerAlive());
    d();  // does nothing, touches nothing (ASan would catch a use after free next frame)
    RunFrames(1);
    d();
}

}  // namespace
