/*
 * Builds a passive double of a node tree. CopyLook makes the root and fixes its size, scale and
 * position relative to the new parent; CopyTree then walks the children, and CopyWidgets
 * duplicates the image and text of each node it visits. Other components are left behind, so a
 * caller that wants clicks must add its own button.
 */
#include "game/ui/UiCopy.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace {

void CopyWidgets(const eng::Node& from, eng::Node& to) {
    if (const eng::Image* image = from.GetComponent<eng::Image>()) {
        eng::Image& copy = to.AddComponent<eng::Image>();
        copy.sprite = image->sprite;
        copy.color = image->color;
        copy.raycastTarget = image->raycastTarget;
        copy.type = image->type;
        copy.fillMethod = image->fillMethod;
        copy.fillOrigin = image->fillOrigin;
        copy.fillAmount = image->fillAmount;
        copy.fillClockwise = image->fillClockwise;
        copy.preserveAspect = image->preserveAspect;
        copy.material = image->material;
    }
    if (const eng::Text* text = from.GetComponent<eng::Text>()) {
        eng::Text& copy = to.AddComponent<eng::Text>();
        copy.text = text->text;
        copy.fontSize = text->fontSize;
        copy.alignment = text->alignment;
        copy.wrap = text->wrap;
        copy.lineSpacing = text->lineSpacing;
        copy.font = text->font;
        copy.color = text->color;
        // Copied labels do not catch the pointer, whatever the source label says.
        copy.raycastTarget = false;
        copy.shadowColor = text->shadowColor;
        copy.shadowOffset = text->shadowOffset;
    }
}

void CopyTree(const eng::Node& from, eng::Node& to) {
    CopyWidgets(from, to);
    for (const auto& child : from.children()) {
        if (!child || !child->IsAlive()) continue;
        eng::Node& copy = to.AddChild(child->name());
        // Below the root the rect is copied unchanged, because the child's parent has been copied
        // too and the relative layout still holds.
        copy.rect() = child->rect();
        CopyTree(*child, copy);
        copy.SetActive(child->activeSelf());
    }
}

// World length of one local x unit, which includes the scale of the parents and ignores rotation.
float UnitLength(const eng::Node& node) {
    return eng::LocalToWorld(node).ApplyVector({1, 0}).Length();
}

}  // namespace

eng::Node& CopyLook(const eng::Node& source, eng::Node& parent) {
    eng::Node& copy = parent.AddChild(source.name());
    eng::RectTransform& r = copy.rect();
    r = source.rect();
    const eng::RectF rect = eng::GetLocalRect(source);
    // Stretched sources keep their on-screen size as a fixed one.
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    // With both anchors at one point, sizeDelta is the size itself and no longer depends on the
    // parent's size.
    r.sizeDelta = {rect.w, rect.h};
    const float parentUnit = UnitLength(parent);
    // If a unit of the source measures 0.5 in the world and one of the parent 0.25, the copy gets
    // scale 2. A parent of zero scale falls back to 1 to avoid dividing by zero.
    const float scale = parentUnit > 0 ? UnitLength(source) / parentUnit : 1;
    r.localScale = {scale, scale, 1};
    r.localEulerAngles = {0, 0, 0};
    CopyTree(source, copy);
    // The copied rect held a position relative to the source's own parent, so the world position
    // is set after size and scale are final.
    eng::SetWorldPosition(copy, eng::GetWorldPosition(source));
    return copy;
}
