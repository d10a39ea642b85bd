/*
 * Turns SIGINT and SIGTERM into a flag that the frame loop can poll, and ends a run through the
 * World's focus-loss and quit path.
 */
#include "engine/host/AppExit.h"

#include <signal.h>

#include <csignal>
#include <stdexcept>

#include "engine/core/World.h"

namespace eng {
namespace {

volatile std::sig_atomic_t g_received = 0;
bool g_installed = false;
struct sigaction g_previousInt;
struct sigaction g_previousTerm;

extern "C" void OnStopSignal(int signal) {
    g_received = signal;
}

}  // namespace

StopSignals::StopSignals() {
    if (g_installed) throw std::logic_error("StopSignals: only one may exist at a time.");
    g_installed = true;
    // Cleared before the handlers go in, so a signal that arrives during setup is kept.
    g_received = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action after one delivery, which lets a second signal kill
    // the process.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, &g_previousInt);
    sigaction(SIGTERM, &action, &g_previousTerm);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &g_previousInt, nullptr);
    sigaction(SIGTERM, &g_previousTerm, nullptr);
    g_installed = false;
}

int StopSignals::Received() {
    return g_received;
}

void EndRun(World& world) {
    // Behaviours hear of the focus loss before quitRequested() turns true.
    world.LoseFocusForExit();
    world.RequestQuit();
}

}  // namespace eng
