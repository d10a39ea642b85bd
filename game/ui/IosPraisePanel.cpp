/*
 * Builds a star prompt from its template and routes the answer. Open loads the node, makes sure
 * the component is on it and runs Setup, which sizes the frame and wires the stars. A star click
 * lights the row, opens the review or the feedback form, then closes the prompt.
 */
#include "game/ui/IosPraisePanel.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/platform/NativeController.h"
#include "game/store/SDKLocalData.h"
#include "game/ui/FeedBackPanel.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/UiManager.h"

namespace {
constexpr const char* kPanel = "IosPraisePanel";
}

IosPraisePanel* IosPraisePanel::Open() {
    UiManager* manager = UiManager::_instance.get();
    eng::Node* node = manager ? manager->LoadItem(LoadPath) : nullptr;
    if (!node) {
        eng::Log::Error("IosPraisePanel: the prompt could not be opened");
        return nullptr;
    }
    IosPraisePanel* panel = node->GetComponent<IosPraisePanel>();
    if (!panel) panel = &node->AddComponent<IosPraisePanel>();
    // Setup runs once per instance: it appends to `stars` and adds listeners without clearing, so
    // a second run would double both.
    panel->Setup();
    return panel;
}

void IosPraisePanel::Setup() {
    eng::Node& self = node();
    if (eng::Node* frame = PanelWidgets::Find(self, "Bg", kPanel)) {
        const bool landscape = eng::Screen::height() < eng::Screen::width();
        frame->rect().sizeDelta = {840, landscape ? 860.0f : 960.0f};
    }
    // Recorded on opening, before any answer, so dismissing the prompt counts as well.
    SDKLocalData::SetIsPraised(true);
    starNode = PanelWidgets::Find(self, "Bg/StarNode", kPanel);
    if (eng::Node* row = starNode.get()) {
        for (int i = 0; i < static_cast<int>(row->ChildCount()); ++i) {
            eng::Node* star = row->GetChild(i);
            // A child without a button still takes its place, so the index a click reports matches
            // the position in `stars`.
            stars.emplace_back(star);
            if (auto* button = star->GetComponent<eng::Button>())
                button->onClick.AddListener(
                    eng::Delegate<void()>::Bind(this, [this, i] { OnStarBtnClick(i); }));
        }
    }
    PanelWidgets::Bind(self, "Bg/NotNow", kPanel, this, &IosPraisePanel::Close);
    PanelWidgets::SetTerm(PanelWidgets::Get<eng::Text>(self, "Bg/Title", kPanel), "9416");
    PanelWidgets::SetTerm(PanelWidgets::Get<eng::Text>(self, "Bg/NotNow/Text", kPanel), "9415");
}

void IosPraisePanel::OnStarBtnClick(int index) {
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        eng::Node* star = stars[i].get();
        // Index 2 lights stars 0, 1 and 2 and turns 3 and 4 off.
        if (star && star->ChildCount() > 0) star->GetChild(0)->SetActive(i <= index);
    }
    // The index is 0-based: the third star gives 2 and goes to feedback, the fourth gives 3 and
    // goes to the review.
    if (index > 2) {
        NativeController::OpenReview();
    } else {
        FeedBackPanel::Open();
    }
    Close();
}

void IosPraisePanel::Close() {
    if (node().IsAlive()) eng::Destroy(node());
}
