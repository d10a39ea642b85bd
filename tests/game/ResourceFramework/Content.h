#pragma once

#include <string>
#include <vector>

#include "tests/game/ResourceFramework/TestContent.h"

namespace test {

// The content most tests share: "ui.ab" depends on "shared.ab"; A needs B and C, D needs C.
inline const std::string kA = "Assets/Vorella/A.txt";
inline const std::string kD = "Assets/Vorella/D.txt";
inline const std::string kPic = "Assets/Vorella/Pic.png";
inline const std::string kPanel = "Assets/Vorella/Panel.json";
inline const std::string kB = "Assets/Shared/B.txt";
inline const std::string kC = "Assets/Shared/C.txt";
inline const std::string kNowhere = "Assets/Vorella/Nowhere.txt";

inline std::vector<ContentBundle> SharedContent() {
    return {
        {"ui.ab",
         {Text(kA, "a", {kB, kC}), Text(kD, "d", {kC}), Picture(kPic),
          Template(kPanel, R"({"name": "Panel", "rect": {"anchoredPosition": [30, 40]},
                               "children": [{"name": "Bt_Live"}]})")},
         {"shared.ab"}},
        {"shared.ab", {Text(kB, "b"), Text(kC, "c")}, {}},
    };
}

}  // namespace test
