/*
 * Invokes each seam with its arguments unchanged when it is filled and skips it when empty,
 * because calling an empty std::function would throw std::bad_function_call.
 */
#include "game/live/LiveSeams.h"

#include "engine/core/Log.h"

namespace {

void Missing(const char* call) {
    eng::Log::Warning(std::string("LiveSeams: no ") + call + " in this build");
}

}  // namespace

void LiveSeams::CallShowSmallMap(bool withArrival) {
    if (ShowSmallMap)
        ShowSmallMap(withArrival);
    else
        Missing("UiSmallMap.SetShow");
}

void LiveSeams::CallHideSmallMap() {
    if (HideSmallMap)
        HideSmallMap();
    else
        Missing("UiSmallMap.Hide");
}

void LiveSeams::CallShowRank(int type, bool won, int liveCase) {
    if (ShowRank)
        ShowRank(type, won, liveCase);
    else
        Missing("UiRank.SetShow");
}

// The two guide seams are skipped without a log line when empty, unlike the map and rank seams.
void LiveSeams::CallShowGuide(int id) {
    if (ShowGuide) ShowGuide(id);
}

void LiveSeams::CallHideGuide() {
    if (HideGuide) HideGuide();
}
