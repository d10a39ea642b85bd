#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "app/autoplay/Errands.h"
#include "app/autoplay/Finger.h"
#include "app/autoplay/MemoryReport.h"

namespace eng {
class Node;
class World;
}  // namespace eng

namespace app {

// The automatic player: plays the real game through its real buttons. Each frame (Tick, before
// the world steps) it finds the top-most screen it knows that is showing and lets that screen's
// handler look at it and press at most one button with the Finger; a handler that sees the
// screen busy (a transition, an animation, the opponent's pick) presses nothing and is asked
// again next frame. Choices come from a generator forked from the seeded source, so one seed
// gives one career, frame for frame. Between shows it now and then goes back to the main menu
// for a few errands (Errands.h). It prints one line per show as it goes (flushed, so a killed
// run leaves them), and the main menu it first sees. Main thread; needs the current UiSystem.
class Autoplay {
  public:
    enum class State { Playing, Done, Stuck };

    // `shows`: stop after that many shows; absent: play until the career is over.
    Autoplay(eng::World& world, std::optional<int> shows);

    void Tick();

    State state() const { return state_; }
    // When stuck: the screen it was on and the button it could not press, one line.
    const std::string& report() const { return report_; }
    int shows() const { return shows_; }
    int won() const { return won_; }
    int lost() const { return lost_; }
    const MemoryReport& memory() const { return memory_; }
    // What the driver did besides playing shows, one line: "autoplay: retried=… skipped=…
    // visits=… worn=… bought=… claimed=…".
    std::string Tally() const;

    // --- for the screen handlers ---
    eng::World& world() { return world_; }
    std::mt19937& rng() { return rng_; }
    // The active node at `path` below `root`, or null.
    eng::Node* At(eng::Node& root, std::string_view path) const;
    // Whether `path` below `root` could be pressed now; a failed check is remembered for the
    // stuck report.
    bool CanPress(eng::Node& root, std::string_view path);
    // Presses `path` below `root` when it is pressable; true when the finger went down.
    bool Press(eng::Node& root, std::string_view path);
    // Turns the wheel one notch over `path` below `root`, towards what lies further down.
    bool ScrollDown(eng::Node& root, std::string_view path);
    // True with probability `p`, from the driver's own generator; `what` names the choice.
    bool Decide(const char* what, float p);
    // A uniform whole number in [0, n).
    int Below(int n);
    // True on the first frame the current screen is played (it has just come up).
    bool Arrived() const { return arrived_; }
    // Records the result of one show and decides how the next one is played.
    void CountShow(bool won, int subCase);
    bool ShowsDone() const { return target_ && shows_ >= *target_; }
    // This show is played carelessly (the weakest piece every turn), so a loss, a retry and a
    // skip happen now and then; never right after a loss.
    bool Careless() const { return careless_; }
    // A lost show's way on (a skip or a retry) is taken once per result.
    void CountRetry() { ++retried_, lossTaken_ = true; }
    void CountSkip() { ++skipped_, lossTaken_ = true; }
    bool LossTaken() const { return lossTaken_; }
    // After this lost show the driver skips when it can afford it (decided with the count).
    bool WouldSkip() const { return wouldSkip_; }
    // The errands of the current visit to the main menu.
    Visit& visit() { return visit_; }
    void CountVisit() { ++visits_; }
    void CountWorn() { ++worn_; }
    void CountBought() { ++bought_; }
    void CountClaimed() { ++claimed_; }
    // Prints the main menu's counters and outfit, once per run.
    void ReportMenu(const std::string& shown);
    // The run is over (the shows are played or the career is complete).
    void Finish() { state_ = State::Done; }
    // Something moved on without a press (e.g. a screen changed): resets the stuck clock.
    void Progress();

  private:
    eng::World& world_;
    std::optional<int> target_;
    std::mt19937 rng_;
    Finger finger_;
    MemoryReport memory_;
    State state_ = State::Playing;
    std::string report_;
    int shows_ = 0, won_ = 0, lost_ = 0;
    int retried_ = 0, skipped_ = 0, visits_ = 0, worn_ = 0, bought_ = 0, claimed_ = 0;
    bool careless_ = false;
    bool lossTaken_ = false;
    bool wouldSkip_ = false;
    bool menuReported_ = false;
    Visit visit_;
    double lastProgress_ = 0;  // game seconds
    std::string screen_;       // the screen handled last
    std::string blocked_;      // the last press that could not be made, and why
    bool arrived_ = false;
};

}  // namespace app
