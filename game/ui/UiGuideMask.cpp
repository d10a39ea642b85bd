/*
 * Guides the player to one control at a time, in one of two styles. SetShow clears the previous
 * guide, then either shapes the mask's opening around the target and lays a clickable copy over
 * it, or moves a pulsing hand next to it. A click on the copy removes it, hides the panel and
 * passes the click to the real button. MaskBtList holds the copies made, for ClearUseBt to
 * destroy.
 */
#include "game/ui/UiGuideMask.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "game/core/PlayerData.h"
#include "game/map/CareerLinks.h"
#include "game/map/UiSmallMap.h"
#include "game/ui/UiCopy.h"

namespace {

// Mask guides and hand guides are separate sets; an index in neither, such as 0, shows the panel
// with no mask or hand.
bool IsMaskGuide(int index) {
    return index == 1 || index == 4 || index == 5;
}

bool IsHandGuide(int index) {
    return index == 2 || index == 3 || index == 6 || index == 7;
}

}  // namespace

void UiGuideMask::Init(eng::Node& obj) {
    UiBase::Init(obj);
    eng::Node* bg = obj.Find("bg");
    MaskImg = bg ? bg->GetComponent<eng::Image>() : nullptr;
    if (MaskImg) {
        MaskMat = MaskImg->material;
    } else {
        eng::Log::Error("UiGuideMask: the template has no image \"bg\"");
    }
    hands = obj.Find("handsicon");
    if (eng::Node* hand = hands.get()) {
        // Runs without end from Init on, so SetShow only has to switch the hand on and off.
        eng::DOScale(*hand, 1.1f, 1.0f).SetLoops(-1, eng::LoopType::Yoyo);
    } else {
        eng::Log::Error("UiGuideMask: the template has no \"handsicon\"");
    }
}

eng::Node* UiGuideMask::TargetOf(int GuiIndex) {
    if (GuiIndex < 0 || GuiIndex >= kGuides) return nullptr;
    // A function set for the guide has the final word, even when it returns null; the small map is
    // asked only when none is set.
    if (targets[GuiIndex]) return targets[GuiIndex]();
    if (UiSmallMap* map = UiSmallMap::_ins.get()) {
        if (GuiIndex == 1) return map->Bt_Play.get();
        if (GuiIndex == 6) return map->Bt_Back.get();
    }
    return nullptr;
}

void UiGuideMask::SetShow(int GuiIndex) {
    SetShow(GuiIndex,
            IsMaskGuide(GuiIndex) || IsHandGuide(GuiIndex) ? TargetOf(GuiIndex) : nullptr);
}

void UiGuideMask::SetShow(int GuiIndex, eng::Node* target) {
    Show();
    SetPanelFirst();
    // Copies of the previous guide go first, so its click target cannot remain under the new
    // guide.
    ClearUseBt();
    if (MaskImg) MaskImg->node().SetActive(false);
    if (eng::Node* hand = hands.get()) hand->SetActive(false);
    if (!IsMaskGuide(GuiIndex) && !IsHandGuide(GuiIndex)) return;
    if (!target) {
        eng::Log::Warning("UiGuideMask: guide " + std::to_string(GuiIndex) +
                          " has no target on screen; shown empty");
        return;
    }
    if (IsMaskGuide(GuiIndex)) {
        if (MaskImg) MaskImg->node().SetActive(true);
        FocusOn(*target);
        MakeCopy(*target);
        return;
    }
    if (eng::Node* hand = hands.get()) {
        hand->SetActive(true);
        const eng::Vec3 at = eng::GetWorldPosition(*target);
        // World units to the right of and below the target: for a target at (0, 0), guide 3 puts
        // the hand at (1, -0.25) and the others at (0.6, -0.5).
        const eng::Vec3 offset =
            GuiIndex == 3 ? eng::Vec3{1.0f, -0.25f, 0} : eng::Vec3{0.6f, -0.5f, 0};
        eng::SetWorldPosition(*hand, {at.x + offset.x, at.y + offset.y, at.z});
    }
    // Guides 6 and 7 are not counted, and neither is a guide without a target, which returned
    // earlier.
    if (GuiIndex == 2 || GuiIndex == 3) PlayerData::gametimes += 1;
}

void UiGuideMask::FocusOn(const eng::Node& target) {
    if (!MaskMat) return;
    const eng::RectF rect = eng::GetLocalRect(target);
    if (rect.w <= 0 || rect.h <= 0) {
        eng::Log::Warning("UiGuideMask: the target \"" + target.name() + "\" has no area");
    }
    const eng::Affine2D toWorld = eng::LocalToWorld(target);
    // The middle is taken from the rect rather than the node's position, which need not lie at the
    // centre.
    const eng::Vec2 center = toWorld.Apply({rect.x + rect.w / 2, rect.y + rect.h / 2});
    // An ellipse through the rectangle's corners: half sizes times the square root of two.
    constexpr float kAroundCorners = 1.41421356f;
    MaskMat->Set("centerX", center.x);
    MaskMat->Set("centerY", center.y);
    // A 200 by 100 rect at world scale 0.01 has half sizes 1 and 0.5, giving radii of about 1.414
    // and 0.707. The corner (1, 0.5) then lies on the ellipse, since 0.5 + 0.5 = 1.
    MaskMat->Set("halfWidth", toWorld.ApplyVector({rect.w / 2, 0}).Length() * kAroundCorners);
    MaskMat->Set("halfHeight", toWorld.ApplyVector({0, rect.h / 2}).Length() * kAroundCorners);
    MaskMat->Set("shape", 1);
    // The sliders take half sizes in the target's local units, 100 and 50 for that same rect.
    MaskMat->Set("_SliderX", rect.w / 2);
    MaskMat->Set("_SliderY", rect.h / 2);
}

// The copy becomes the panel's last child and so lies over the mask. CopyLook brings no buttons
// along, which is why one is added here.
void UiGuideMask::MakeCopy(eng::Node& target) {
    eng::Node& copy = CopyLook(target, node());
    if (eng::Image* image = copy.GetComponent<eng::Image>()) {
        image->raycastTarget = true;
    } else {
        // A button needs a graphic to catch the pointer, so a target without an image gets a fully
        // transparent one.
        copy.AddComponent<eng::Image>().color = eng::Color::Clear();
    }
    // The real target may be destroyed while the guide is up, so the handler keeps a handle and
    // skips the click if it is gone.
    eng::Handle<eng::Node> weak(&target);
    copy.AddComponent<eng::Button>().onClick.AddListener(eng::Delegate<void()>([this, weak] {
        CareerLinks::Call(CareerLinks::Get().hideBubble, "hiding the bubble panel");
        eng::Node* real = weak.get();
        eng::Button* button = real ? real->GetComponent<eng::Button>() : nullptr;
        ClearUseBt();
        Hide();
        // Invoked last, so a guide or panel opened by the real button is not hidden again by this
        // handler.
        if (button) button->onClick.Invoke();
    }));
    MaskBtList.emplace_back(&copy);
}

void UiGuideMask::ClearUseBt() {
    for (eng::Handle<eng::Node>& copy : MaskBtList) {
        if (eng::Node* n = copy.get()) eng::Destroy(*n);
    }
    MaskBtList.clear();
    if (eng::Node* hand = hands.get()) hand->SetActive(false);
}

// Leaves the copies in place; SetShow and the copy's click handler call ClearUseBt themselves.
void UiGuideMask::Hide() {
    UiBase::Hide();
}
