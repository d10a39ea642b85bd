#pragma once

#include <functional>

// The calls of the live show into panels of the career (the city map, the ranking board and the
// tutorial guide). The career fills these at start-up; an empty seam logs a warning naming the
// call and does nothing, so a build without the career still ends every show on a clear log line
// instead of a stuck or falsely successful screen. Main thread.
struct LiveSeams {
    // UiSmallMap.SetShow(withArrival)
    static inline std::function<void(bool withArrival)> ShowSmallMap;
    // UiSmallMap.Hide
    static inline std::function<void()> HideSmallMap;
    // UiRank.SetShow(type, won, case)
    static inline std::function<void(int type, bool won, int liveCase)> ShowRank;
    // UiGuideMask.SetShow(id) / Hide
    static inline std::function<void(int id)> ShowGuide;
    static inline std::function<void()> HideGuide;

    static void CallShowSmallMap(bool withArrival);
    static void CallHideSmallMap();
    static void CallShowRank(int type, bool won, int liveCase);
    static void CallShowGuide(int id);
    static void CallHideGuide();
};
