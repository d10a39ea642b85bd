/*
 * Runs callbacks after a delay or at intervals, from one process-wide State. SetInterval takes a
 * task from the free list or makes one, puts it in the active list and sees that "TimerNode"
 * exists; the routine there calls Pass each frame. Pass runs what is due and moves finished tasks
 * to the free list, as the clearing methods do with cancelled ones. A task object is therefore
 * reused under a new tag, and callers should hold tags, not tasks.
 */
#include "game/foundation/Timer.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/foundation/TypeName.h"

struct Timer::State {
    std::vector<std::unique_ptr<TimerTask>> m_activeTaskCls;
    std::deque<std::unique_ptr<TimerTask>> m_freeTaskCls;
    // Callbacks waiting from CallerLate, kept to refuse a second request for the same one.
    std::vector<Callback> lateChannel;
    // Raised before use, so the first tag is 1001; nothing here sets it back, so an old tag does
    // not match a reused task.
    int m_tagCount = 1000;
    // The service object of the running World; a new World gets a new one.
    eng::Handle<eng::Node> node;
};

// The behaviour on "TimerNode": its routine runs the pass once per frame.
class TimerPass : public eng::Behaviour {
  protected:
    void Awake() override { StartRoutine(Loop()); }

  private:
    static eng::Routine Loop() {
        while (true) {
            Timer::Pass();
            co_await eng::NextFrame();
        }
    }
};

Timer::State& Timer::S() {
    static State state;
    return state;
}

// Restarts the wait at full length from now; the remaining count stays.
void Timer::TimerTask::Reset() {
    expirationTime = eng::Time::time() + life;
}

void Timer::EnsureNode() {
    State& s = S();
    if (s.node) return;
    eng::World* world = eng::World::Current();
    // Without a World the task is still listed, and a later SetInterval can make the node.
    if (!world) return;
    eng::Node& node = world->CreateNode("TimerNode");
    node.AddComponent<TimerPass>();
    s.node = &node;
}

// `times` counts the runs, the immediate one included: 3 with `immediate` runs now and leaves 2.
// Starting at 0 repeats until cleared, because the count goes down from there and never meets the
// tests for the last run.
int Timer::SetInterval(float interval, Callback func, bool immediate, std::int64_t times) {
    State& s = S();
    std::unique_ptr<TimerTask> task;
    if (!s.m_freeTaskCls.empty()) {
        task = std::move(s.m_freeTaskCls.front());
        s.m_freeTaskCls.pop_front();
    } else {
        task = std::make_unique<TimerTask>();
    }
    task->life = interval;
    task->func = std::move(func);
    task->expirationTime = eng::Time::time() + interval;
    task->count = times;
    task->tag = ++s.m_tagCount;
    EnsureNode();
    const int tag = task->tag;
    if (immediate) {
        task->count -= 1;
        // A copy, because the callback may clear this task or schedule another that reuses it.
        const Callback run = task->func;
        if (task->count == 0) {
            s.m_freeTaskCls.push_back(std::move(task));
            if (run) run();
            return tag;
        }
        // Listed before the callback runs, so that the callback can already clear it by function
        // or class.
        s.m_activeTaskCls.push_back(std::move(task));
        if (run) run();
        return tag;
    }
    s.m_activeTaskCls.push_back(std::move(task));
    return tag;
}

void Timer::CallerLate(Callback func) {
    State& s = S();
    if (std::find(s.lateChannel.begin(), s.lateChannel.end(), func) != s.lateChannel.end()) return;
    s.lateChannel.push_back(func);
    SetTimeout(0, std::move(func));
}

std::optional<Timer::TimerTask> Timer::GetTimer(int tag) {
    for (const auto& t : S().m_activeTaskCls) {
        if (t->tag == tag) return t->Clone();
    }
    return std::nullopt;
}

std::optional<Timer::TimerTask> Timer::GetTimer(const Callback& func) {
    for (const auto& t : S().m_activeTaskCls) {
        if (t->func == func) return t->Clone();
    }
    return std::nullopt;
}

void Timer::RemoveLate(const Callback& func) {
    auto& late = S().lateChannel;
    if (auto it = std::find(late.begin(), late.end(), func); it != late.end()) late.erase(it);
}

// `index` must be within the active list. The late entry goes first, while the task can still be
// reached through that list; the move leaves an empty pointer for erase to drop.
void Timer::Cancel(std::size_t index) {
    State& s = S();
    RemoveLate(s.m_activeTaskCls[index]->func);
    s.m_freeTaskCls.push_back(std::move(s.m_activeTaskCls[index]));
    s.m_activeTaskCls.erase(s.m_activeTaskCls.begin() + static_cast<std::ptrdiff_t>(index));
}

void Timer::ClearTimer(int tag) {
    auto& active = S().m_activeTaskCls;
    for (std::size_t i = 0; i < active.size(); ++i) {
        if (active[i]->tag == tag) {
            Cancel(i);
            return;
        }
    }
}

void Timer::ClearTimer(const Callback& func) {
    auto& active = S().m_activeTaskCls;
    // Goes backwards, so the erase in Cancel doesn't shift entries still to be visited; every
    // match is cancelled.
    for (std::size_t i = active.size(); i-- > 0;) {
        if (active[i]->func == func) Cancel(i);
    }
}

void Timer::ClearTimerOfClass(const std::type_info& type) {
    const std::string name = TypeName(type);
    // Takes the class itself and types nested in it: "Shop" matches "Shop" and "Shop::Row" but not
    // "ShopPanel". Callbacks without an owner never match.
    auto matches = [&name](const Callback& f) {
        if (!f || !f.Owner()) return false;
        const std::string owner = TypeName(*f.OwnerTypeInfo());
        return owner == name || owner.rfind(name + "::", 0) == 0;
    };
    auto& active = S().m_activeTaskCls;
    for (std::size_t i = active.size(); i-- > 0;) {
        if (matches(active[i]->func)) Cancel(i);
    }
}

void Timer::ClearTimers() {
    State& s = S();
    s.lateChannel.clear();
    for (auto& t : s.m_activeTaskCls) s.m_freeTaskCls.push_back(std::move(t));
    s.m_activeTaskCls.clear();
}

std::size_t Timer::ActiveCount() {
    return S().m_activeTaskCls.size();
}
std::size_t Timer::FreeCount() {
    return S().m_freeTaskCls.size();
}

void Timer::Pass() {
    State& s = S();
    if (s.m_activeTaskCls.empty()) return;
    const double now = eng::Time::time();
    // By index, re-reading the length: timers scheduled by a callback run in this pass when due.
    std::size_t i = 0;
    while (i < s.m_activeTaskCls.size()) {
        TimerTask& task = *s.m_activeTaskCls[i];
        if (task.expirationTime > now) {
            ++i;
            continue;
        }
        const Callback run = task.func;
        const bool last = task.count == 1;
        // Counted from now, not from the missed due time, so late runs are not made up: a 1-second
        // task due at 5.0 but run at 5.3 is next due at 6.3.
        task.expirationTime = eng::Time::time() + task.life;
        task.count -= 1;
        if (last) {
            // Done before the callback runs, so it may pass itself to CallerLate again.
            RemoveLate(task.func);
            s.m_freeTaskCls.push_back(std::move(s.m_activeTaskCls[i]));
            s.m_activeTaskCls.erase(s.m_activeTaskCls.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            // Moving on even for a zero interval limits a task to one run per pass.
            ++i;
        }
        // Comes last, since the callback may add, clear or reuse tasks; `task` must not be read
        // after it.
        if (run) eng::Guarded("a timer callback", run);
    }
}
