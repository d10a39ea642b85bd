/*
 * Plays by looking at the active panels and pressing one button at a time. Tick offers each known
 * panel that is showing to its handler, which acts through Press and ScrollDown. Their success, a
 * change of screen and a counted show all restart a clock of game time; when it runs out, the
 * driver stops as Stuck with a one-line report. CountShow also draws how the next show is played.
 */
#include "app/autoplay/Autoplay.h"

#include <cstdio>

#include "app/autoplay/Screens.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace app {
namespace {

// Game seconds without a press or a change of screen after which the driver calls itself stuck.
constexpr double kStuckAfter = 60;
// The share of shows played carelessly.
constexpr float kCareless = 0.12f;
// The share of lost shows skipped with diamonds when affordable (saving them is a choice too).
constexpr float kSkip = 0.6f;

// The active panel named `name`: panels are children of a canvas, which is a child of the scene
// root, so only those two levels are looked at.
eng::Node* FindActive(eng::Node& root, const std::string& name) {
    for (const auto& canvas : root.children()) {
        if (!canvas->IsAlive() || !canvas->activeInHierarchy()) continue;
        for (const auto& panel : canvas->children())
            if (panel->IsAlive() && panel->activeInHierarchy() && panel->name() == name)
                return panel.get();
    }
    return nullptr;
}

}  // namespace

Autoplay::Autoplay(eng::World& world, std::optional<int> shows)
    : world_(world), target_(shows), rng_(eng::Random::Fork()) {
    // Drawn here for the first show, since CountShow draws only for the show that follows.
    careless_ = Decide("careless show", kCareless);
}

void Autoplay::Tick() {
    if (state_ != State::Playing) return;
    // An earlier press is released before anything else, and no handler runs while the finger is
    // still down.
    finger_.Lift(world_);
    if (finger_.down()) return;
    std::string screen;
    // The table's order is the priority: a handler that returns false passes the turn to the next
    // active panel, and the first that returns true ends the search.
    for (const ScreenPlay& s : Screens()) {
        eng::Node* root = FindActive(world_.Root(), s.panel);
        if (!root) continue;
        // Set before the handler runs, as the handler may ask Arrived(), and before `screen_`
        // takes the new name below.
        arrived_ = s.panel != screen_;
        if (!s.play(*this, *root)) continue;
        screen = s.panel;
        break;
    }
    if (screen != screen_) {
        screen_ = screen;
        Progress();
    }
    // The state is tested again because a handler may have called Finish during this tick. With
    // the last progress at 100 s, the driver is stuck on the first tick after 160 s.
    if (state_ == State::Playing && world_.clock().time - lastProgress_ > kStuckAfter) {
        state_ = State::Stuck;
        report_ =
            "autoplay: stuck on " + (screen_.empty() ? std::string("no known screen") : screen_) +
            (blocked_.empty() ? std::string(": nothing to press") : ": cannot press " + blocked_);
    }
}

eng::Node* Autoplay::At(eng::Node& root, std::string_view path) const {
    return path.empty() ? &root : root.Find(path);
}

bool Autoplay::CanPress(eng::Node& root, std::string_view path) {
    eng::Node* node = At(root, path);
    // A path that leads to no node is reported like an inactive one.
    const eng::PressBlock block = node ? finger_.Check(world_, *node) : eng::PressBlock::Inactive;
    if (block == eng::PressBlock::None) return true;
    blocked_ = root.name() + "/" + std::string(path) + " (" + eng::ToString(block) + ")";
    return false;
}

bool Autoplay::Press(eng::Node& root, std::string_view path) {
    if (!CanPress(root, path)) return false;
    if (!finger_.Press(world_, *At(root, path))) return false;
    // Cleared only once a press succeeds, so the stuck report names an obstacle met since the last
    // press.
    blocked_.clear();
    Progress();
    return true;
}

bool Autoplay::ScrollDown(eng::Node& root, std::string_view path) {
    eng::Node* node = At(root, path);
    if (!node || !finger_.Scroll(*node, {0, -1})) return false;
    // Scrolling counts as progress, so a handler must limit its own notches, or the stuck clock
    // would keep restarting.
    Progress();
    return true;
}

bool Autoplay::Decide(const char*, float p) {
    // With `p` 0.12, a draw of 0.05 gives true and 0.3 gives false. Each call advances the
    // generator, so adding or removing one shifts the later choices of the same seed.
    return std::uniform_real_distribution<float>(0.f, 1.f)(rng_) < p;
}

int Autoplay::Below(int n) {
    // For n of 1 or less nothing is drawn, as the range 0 to n - 1 would be empty or hold only 0.
    // For n = 3 the result is 0, 1 or 2.
    return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_);
}

void Autoplay::CountShow(bool won, int subCase) {
    ++shows_;
    (won ? won_ : lost_)++;
    memory_.AfterShow(shows_);
    std::printf("autoplay: show %d: sub-case %d %s%s\n", shows_, subCase, won ? "won" : "lost",
                careless_ ? " (careless)" : "");
    std::fflush(stdout);
    // Redrawn after the line above is printed, so that line describes the show just played. A win
    // draws only for carelessness and a loss only for the skip.
    careless_ = won && Decide("careless show", kCareless);
    wouldSkip_ = !won && Decide("skip with diamonds", kSkip);
    lossTaken_ = false;
    Progress();
}

void Autoplay::ReportMenu(const std::string& shown) {
    if (menuReported_) return;
    menuReported_ = true;
    std::printf("autoplay: main menu shows %s\n", shown.c_str());
    std::fflush(stdout);
}

std::string Autoplay::Tally() const {
    return "autoplay: retried=" + std::to_string(retried_) +
           " skipped=" + std::to_string(skipped_) + " visits=" + std::to_string(visits_) +
           " worn=" + std::to_string(worn_) + " bought=" + std::to_string(bought_) +
           " claimed=" + std::to_string(claimed_);
}

void Autoplay::Progress() {
    lastProgress_ = world_.clock().time;
}

}  // namespace app
