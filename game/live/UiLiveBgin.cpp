/*
 * Plays the card that opens a duel, from the two halves sliding in to the whole card sliding off
 * again. SetShow brings the panel to the front, keeps the caller's action, starts Opening and
 * fills the two cards with the player's and the opponent's data. Opening is a single routine whose
 * steps are separated by waits, so tween lengths and waits have to be changed together. It takes
 * the action out of its field at the hand-over and ends by calling Hide.
 */
#include "game/live/UiLiveBgin.h"

#include "engine/core/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/MemberTweens.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerData.h"
#include "game/live/LiveWidgets.h"
#include "game/ui/SoundHelper.h"

namespace {

constexpr const char* kPanel = "UiLiveBgin";

// Adds the group on first use, so a template node without one can still be faded.
eng::CanvasGroup& GroupOf(eng::Node& node) {
    eng::CanvasGroup* group = node.GetComponent<eng::CanvasGroup>();
    return group ? *group : node.AddComponent<eng::CanvasGroup>();
}

}  // namespace

UiLiveBgin::PeoplePkItem::PeoplePkItem(eng::Node& node) {
    Init(node);
    Icon = LiveWidgets::Get<eng::Image>(node, "head", kPanel);
    fansroot = LiveWidgets::Child(node, "fansroot", kPanel);
    name = LiveWidgets::Get<eng::Text>(node, "fansroot/textname", kPanel);
    fanstext = LiveWidgets::Get<eng::Text>(node, "fansroot/fannub", kPanel);
}

// The picture name is built from the role id: 3 gives head3 in headicon. A missing text widget is
// skipped and the rest is still filled in.
void UiLiveBgin::PeoplePkItem::SetItem(const std::string& who, int roleid, int fans) {
    LiveWidgets::SetPicture(Icon.get(), "headicon", "head" + std::to_string(roleid));
    if (eng::Text* t = name.get()) t->text = who;
    if (eng::Text* t = fanstext.get()) t->text = std::to_string(fans);
}

// The pop restarts from scale 0 and takes 0.2 s. needani has no effect when hiding.
void UiLiveBgin::PeoplePkItem::SetFansRootShow(bool isactive, bool needani) {
    eng::Node* root = fansroot.get();
    if (!root) return;
    root->SetActive(isactive);
    if (isactive && needani) {
        root->rect().localScale = {0, 0, 0};
        eng::DOScale(*root, 1, 0.2f);
    }
}

void UiLiveBgin::Init(eng::Node& obj) {
    UiBase::Init(obj);
    if (eng::Node* n = LiveWidgets::Child(obj, "LiveRoleItem0", kPanel))
        peopleLive1Item = std::make_unique<PeoplePkItem>(*n);
    if (eng::Node* n = LiveWidgets::Child(obj, "LiveRoleItem1", kPanel))
        peopleLive2Item = std::make_unique<PeoplePkItem>(*n);
    left = LiveWidgets::Child(obj, "img0", kPanel);
    right = LiveWidgets::Child(obj, "img1", kPanel);
    line = LiveWidgets::Child(obj, "img2", kPanel);
    vs = LiveWidgets::Child(obj, "img3", kPanel);
    guang0 = LiveWidgets::Child(obj, "Guang0", kPanel);
    guang1 = LiveWidgets::Child(obj, "Guang1", kPanel);
    BigXin = LiveWidgets::Child(obj, "BigXing", kPanel);
}

void UiLiveBgin::SetShow(std::function<void()> m_action, const std::string& ainame,
                         int aniiconindex, int aifans) {
    Show();
    SetPanelFirst();
    LiveWidgets::SetActive(BigXin.get(), false);
    // Stored before the routine starts, because Opening takes the action from this field.
    action = std::move(m_action);
    StartRoutine(Opening());
    if (peopleLive1Item)
        peopleLive1Item->SetItem(PlayerData::name, PlayerData::iconindex, PlayerData::Fans);
    if (peopleLive2Item) peopleLive2Item->SetItem(ainame, aniiconindex, aifans);
}

eng::Routine UiLiveBgin::Opening() {
    eng::Node* self = GetNode();
    eng::Node* me = peopleLive1Item ? peopleLive1Item->GetNode() : nullptr;
    eng::Node* ai = peopleLive2Item ? peopleLive2Item->GetNode() : nullptr;
    // Checked once here, so the steps below can use these parts without further tests. BigXin is
    // left out, as it is only handed to SetActive. On a missing part the action still runs, so the
    // duel opens without its card.
    if (!self || !me || !ai || !left || !right || !line || !vs || !guang0 || !guang1) {
        eng::Log::Error("UiLiveBgin: the template lacks a card part; the show opens at once");
        if (auto run = std::move(action)) run();
        HideAndUnload();
        co_return;
    }
    auto link = [self](eng::Tween t) { t.SetLink(*self); };
    for (eng::Node* card : {me, ai}) {
        card->SetActive(false);
        card->rect().localScale = {1.2f, 1.2f, 1.2f};
    }
    guang0->rect().localScale = guang1->rect().localScale = {0, 0, 0};
    line->SetActive(false);
    vs->SetActive(false);
    left->SetActive(true);
    right->SetActive(true);
    eng::SetLocalPosition(*left, {-1500, 330, 0});
    eng::SetLocalPosition(*right, {1500, -467, 0});
    link(eng::DOLocalMove(*left, {0, 330, 0}, 0.4f));
    link(eng::DOLocalMove(*right, {0, -467, 0}, 0.4f));
    // The wait equals the length of the slide, so the line appears once the halves are in place.
    co_await eng::Wait(0.4f);

    line->SetActive(true);
    GroupOf(*line).alpha = 0;
    link(eng::DOFade(GroupOf(*line), 1, 0.2f));
    co_await eng::Wait(0.2f);

    for (eng::Node* card : {me, ai}) card->SetActive(true);
    peopleLive1Item->SetFansRootShow(false, false);
    peopleLive2Item->SetFansRootShow(false, false);
    eng::SetLocalPosition(*me, {-1303, 74, 0});
    eng::SetLocalPosition(*ai, {1527, 74, 0});
    link(eng::DOLocalMove(*me, {-72, 169, 0}, 0.4f));
    link(eng::DOLocalMove(*ai, {127, -79, 0}, 0.4f));
    // The cards are squeezed to 0.72 in width on the way in; the impact below stretches them back
    // to 1.2.
    for (eng::Node* card : {me, ai}) link(eng::DOScale(*card, eng::Vec3{0.72f, 1.2f, 1.2f}, 0.4f));
    co_await eng::Wait(0.4f);

    LiveWidgets::SetActive(BigXin.get(), true);
    LiveWidgets::PlaySound("collide", 2, 1);
    for (eng::Node* ray : {guang0.get(), guang1.get()}) link(eng::DOScale(*ray, 1, 0.1f));
    link(eng::DORotate(*guang0, {0, 0, 165}, 0.2f));
    link(eng::DORotate(*guang1, {0, 0, -165}, 0.2f));
    vs->rect().localScale = {0, 0, 0};
    GroupOf(*vs).alpha = 0;
    vs->SetActive(true);
    link(eng::DOFade(GroupOf(*vs), 1, 0.2f).SetEase(eng::Ease::InSine));
    link(eng::DOScale(*vs, 2, 0.4f).SetEase(eng::Ease::InSine));
    for (eng::Node* card : {me, ai}) link(eng::DOScale(*card, 1.2f, 0.1f));
    link(eng::DOLocalMove(*me, {-271, 374, 0}, 0.3f));
    link(eng::DOLocalMove(*ai, {263, -366, 0}, 0.3f));
    co_await eng::Wait(0.3f);

    LiveWidgets::PlaySound("star", 2, 1);
    link(eng::DOScale(*vs, 1, 0.1f).SetEase(eng::Ease::InSine));
    for (eng::Node* card : {me, ai}) link(eng::DOScale(*card, 1, 0.1f));
    co_await eng::Wait(0.4f);

    peopleLive1Item->SetFansRootShow(true, true);
    peopleLive2Item->SetFansRootShow(true, true);
    co_await eng::Wait(1);

    // Reached after 0.4 + 0.2 + 0.4 + 0.3 + 0.4 + 1 s of waits. The action is moved into a local
    // first, so the call does not run from the panel's own field, and an empty one is skipped.
    if (auto run = std::move(action)) run();
    SetPanelFirst();
    co_await eng::Wait(0.2f);

    vs->SetActive(false);
    line->SetActive(false);
    for (eng::Node* ray : {guang0.get(), guang1.get()}) link(eng::DOScale(*ray, 0, 0.1f));
    link(eng::DOLocalMoveX(*left, -1500, 0.5f));
    link(eng::DOLocalMoveX(*me, -1500, 0.5f));
    link(eng::DOLocalMoveX(*right, 1500, 0.5f));
    link(eng::DOLocalMoveX(*ai, 1500, 0.5f));
    // Lets the 0.5 s slides finish before Hide unloads the nodes they move.
    co_await eng::Wait(0.5f);
    Hide();
}

void UiLiveBgin::Hide() {
    HideAndUnload();
}
