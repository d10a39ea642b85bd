#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/FirstScene.h"
#include "game/dress/DressLinks.h"
#include "game/live/LiveSeams.h"
#include "game/map/CareerLinks.h"
#include "game/photo/CutPanel.h"
#include "game/ui/UiGuideMask.h"

namespace {

// Every link a screen fills for another at start-up. A new link must join this table: the sizes
// below stop the build when a link struct grows.
static_assert(sizeof(CareerLinks) == 7 * sizeof(std::function<void()>));
static_assert(sizeof(DressLinks) == 2 * sizeof(std::function<void()>));
static_assert(UiGuideMask::kGuides == 8);

struct Link {
    std::string name;
    std::function<bool()> filled;
};

#define LINK(expr)                                    \
    Link {                                            \
#expr, [] { return static_cast<bool>(expr); } \
    }

std::vector<Link> Links() {
    std::vector<Link> links = {
        LINK(CareerLinks::Get().openChooseCase),
        LINK(CareerLinks::Get().openChooseStep),
        LINK(CareerLinks::Get().showMainMenu),
        LINK(CareerLinks::Get().hideMainMenu),
        LINK(CareerLinks::Get().hideBubble),
        LINK(CareerLinks::Get().showGrowCut),
        LINK(CareerLinks::Get().openDressUp),
        LINK(DressLinks::Get().showTip),
        LINK(DressLinks::Get().showMainMenu),
        LINK(LiveSeams::ShowSmallMap),
        LINK(LiveSeams::HideSmallMap),
        LINK(LiveSeams::ShowRank),
        LINK(LiveSeams::ShowGuide),
        LINK(LiveSeams::HideGuide),
        LINK(CutPanel::menuOpening),
    };
    // Guides 1 and 6 point at the live city map's own buttons (UiGuideMask::TargetOf); 0 is no
    // guide.
    for (int guide : {2, 3, 4, 5, 7})
        links.push_back({"UiGuideMask::targets[" + std::to_string(guide) + "]",
                         [guide] { return static_cast<bool>(UiGuideMask::targets[guide]); }});
    return links;
}

#undef LINK

void ClearLinks() {
    CareerLinks::Get() = {};
    DressLinks::Get() = {};
    LiveSeams::ShowSmallMap = {};
    LiveSeams::HideSmallMap = {};
    LiveSeams::ShowRank = {};
    LiveSeams::ShowGuide = {};
    LiveSeams::HideGuide = {};
    CutPanel::menuOpening = {};
    UiGuideMask::targets = {};
}

// The registrations the first scene runs: each link is filled by exactly one of them (a second
// fill would silently replace the first, the last registration winning), and none is left empty.
TEST(StartupLinks, EveryLinkIsFilledOnceByItsOwner) {
    const std::vector<Link> links = Links();
    std::map<std::string, std::vector<std::string>> fillers;
    for (const app::LinkRegistration& registration : app::LinkRegistrations()) {
        ClearLinks();
        registration.fill();
        for (const Link& link : links)
            if (link.filled()) fillers[link.name].push_back(registration.name);
    }
    for (const Link& link : links) {
        std::string by;
        for (const std::string& name : fillers[link.name]) by += " " + name;
        EXPECT_EQ(fillers[link.name].size(), 1u) << link.name << " is filled by:" << by;
    }

    ClearLinks();
    for (const app::LinkRegistration& registration : app::LinkRegistrations()) registration.fill();
    for (const Link& link : links) EXPECT_TRUE(link.filled()) << link.name;
    for (int guide : {0, 1, 6}) EXPECT_FALSE(UiGuideMask::targets[guide]) << guide;
    ClearLinks();
}

}  // namespace
