/*
 * Runs the photo studio's screen: it builds the pose and background cells once, then resets the
 * choices, dresses the character and slides the controls in on each SetShow. Cell taps come back
 * through ChooseAction and ChooseBg, which store the choice and redraw the highlights. A photo
 * press hides the controls, starts a capture routine and ends in ShowCapture, which gives the
 * picture to the preview or toasts a failure. The entrance and the exit share one sequence, and
 * Hide stops that sequence and the routines together.
 */
#include "game/photo/CutPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/config/CellScalars.h"
#include "game/config/GlobalExcelData.h"
#include "game/dress/DressData.h"
#include "game/dress/DressTools.h"
#include "game/dress/RigItemData.h"
#include "game/dress/RigPeopleItem.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/SoundHelper.h"

namespace {

constexpr const char* kContent = "Viewport/Content";
constexpr int kBackgroundsConstant = 19;
// The studio's character, its feet at the origin of "BodyPanel".
constexpr float kCharacterScale = 0.72f;

}  // namespace

void CutPanel::Init(eng::Node& obj) {
    UiBase::Init(obj);
    closeBtn = PanelWidgets::Find(obj, "leftPanel/closeBtn", LoadPath);
    photoBtn = PanelWidgets::Find(obj, "rightPanel/photoBtn", LoadPath);
    actionScroll = PanelWidgets::Find(obj, "leftPanel/actionScroll", LoadPath);
    bgScroll = PanelWidgets::Find(obj, "bgScroll", LoadPath);
    right = PanelWidgets::Find(obj, "rightPanel", LoadPath);
    left = PanelWidgets::Find(obj, "leftPanel", LoadPath);
    mb = PanelWidgets::Find(obj, "mb", LoadPath);
    panel = PanelWidgets::Find(obj, "panel", LoadPath);
    backdrop = PanelWidgets::Get<eng::Image>(obj, "backdrop", LoadPath);
    bodyPanel = PanelWidgets::Find(obj, "BodyPanel", LoadPath);
    if (auto* button = PanelWidgets::Get<eng::Button>(obj, "leftPanel/closeBtn", LoadPath))
        button->onClick.AddListener(this, &CutPanel::ClickClose);
    if (auto* button = PanelWidgets::Get<eng::Button>(obj, "rightPanel/photoBtn", LoadPath))
        button->onClick.AddListener(this, &CutPanel::ClickPhoto);

    saveImage = std::make_unique<SaveImageItem>();
    if (eng::Node* preview = PanelWidgets::Find(obj, "cutPanel", LoadPath))
        saveImage->Init(*preview, *this);
    // The preview's back call leaves the whole studio, through the same exit as the close button.
    saveImage->backCall = [this] { ExitAni(); };

    eng::Node* poses =
        actionScroll ? PanelWidgets::Find(*actionScroll, kContent, LoadPath) : nullptr;
    // Ids 5 to 10 are looked up as "action5" to "action10". An item is made even when its node is
    // missing; it then keeps action 0, which matches no pose id, so it is not selected.
    for (int i = 0; i < kPoses; ++i) {
        const int id = kFirstPose + i;
        actionArr[i] = std::make_unique<CutActionItem>();
        const std::string name = "action" + std::to_string(id);
        if (eng::Node* cell = poses ? PanelWidgets::Find(*poses, name, LoadPath) : nullptr)
            actionArr[i]->Init(*cell, *this, id);
    }

    eng::Node* row = bgScroll ? PanelWidgets::Find(*bgScroll, kContent, LoadPath) : nullptr;
    UiManager* manager = UiManager::_instance.get();
    const std::string entries = GlobalExcelData::constantExcelData.GetParam1(kBackgroundsConstant);
    int index = 0;
    // An entry list such as "a_b_c" gives cells 0, 1 and 2. The index is also the position in
    // bgArr, which UpdateCutBgItem relies on when it reads bgArr[bgID]; stopping at the first cell
    // that fails to load keeps the two in step.
    for (std::string_view entry : cellsyntax::Split(entries, '_')) {
        eng::Node* cell = row && manager ? manager->LoadItem(cutBgItem, row) : nullptr;
        if (!cell) break;
        cell->SetName(std::to_string(index));
        auto item = std::make_unique<CutBgItem>();
        item->Init(*cell, *this, index, kBackdropFolder + std::string(entry));
        bgArr.push_back(std::move(item));
        ++index;
    }
    if (bgArr.empty()) eng::Log::Error("CutPanel: no backgrounds (constant 19 is empty)");
}

void CutPanel::SetShow() {
    Show();
    SetPanelFirst();
    // A capture cut short by a hide left the controls hidden.
    SetGroupsActive(true);
    capturing_ = false;
    // Both choices are reset before the two updates read them: -1 matches no pose, and 0 is the
    // first background.
    actionID = -1;
    bgID = 0;
    UpdateCutActionItem();
    UpdateCutBgItem();
    DressCharacter();
    EnterAni();
}

void CutPanel::DressCharacter() {
    eng::Node* parent = bodyPanel.get();
    if (!parent) return;
    RigPeopleItem* people = m_RigPeopleItem.get();
    // The rig is reused on later shows, and a new one is made only when the handle yields none.
    // InitData runs each time, before an outfit is laid over it, and its data stays in use when
    // both outfit sources are empty.
    if (!people) {
        people = &RigPeopleItem::Create(*parent);
        people->node().rect().localScale = {kCharacterScale, kCharacterScale, 1};
        m_RigPeopleItem = people;
    }
    // The main character as it stands now; else the saved outfit; else the player's first one.
    people->InitData(kPlayerPeople, -1);
    const RigPeopleItem* main = DressData::Instance().GetRig();
    if (main && main->rigData && !main->rigData->DressBodyDataDic.empty())
        people->rigData->InitBodyData(main->rigData->DressBodyDataDic);
    else if (!DressData::Instance().MainBodyDataDic.empty())
        people->rigData->InitBodyData(DressData::Instance().MainBodyDataDic);
    people->DressBody();
}

void CutPanel::PlayAnimation(int id, bool loop) {
    if (RigPeopleItem* people = m_RigPeopleItem.get()) people->SetAnimationForLive(id, false, loop);
}

void CutPanel::Toast(const char* key) {
    DressTools::Instance().ShowToastTip(ToastType::LangID, key);
}

// A stopped capture routine no longer reaches ShowCapture, so capturing_ has to be cleared here or
// the photo button would stay dead on the next show. A file write already handed to its thread
// goes on; only its toast is lost.
void CutPanel::Hide() {
    StopAllRoutines();
    sequence_.Kill();
    capturing_ = false;
    UiBase::Hide();
}

void CutPanel::UpdateCutActionItem() {
    for (auto& item : actionArr)
        if (item) item->SetSelected(item->action == actionID);
}

void CutPanel::UpdateCutBgItem() {
    for (auto& item : bgArr) item->SetSelected(item->bgID == bgID);
    eng::Image* image = backdrop.get();
    UiManager* manager = UiManager::_instance.get();
    // The range check also covers an empty row, where bgID 0 has no entry. On this return, or when
    // the sprite does not load, the backdrop keeps its last picture.
    if (!image || !manager || bgID < 0 || bgID >= static_cast<int>(bgArr.size())) return;
    if (auto sprite = manager->LoadSprite(LoadPath, bgArr[bgID]->picture)) {
        image->sprite = std::move(sprite);
        image->color = eng::Color::White();
    }
}

void CutPanel::ChooseAction(int action) {
    // Tapping the current pose again does not replay it.
    if (action == actionID) return;
    actionID = action;
    PlayAnimation(action, false);
    UpdateCutActionItem();
}

void CutPanel::ChooseBg(int index) {
    if (index == bgID) return;
    bgID = index;
    UpdateCutBgItem();
}

// The backdrop and the character's node are not in this list, so they stay visible for the photo.
void CutPanel::SetGroupsActive(bool active) {
    for (eng::Handle<eng::Node>* group : {&right, &left, &bgScroll, &panel})
        if (eng::Node* node = group->get()) node->SetActive(active);
}

void CutPanel::EnterAni() {
    DressTools::Instance().PlayCutBodyScale(0, {});
    if (eng::Node* blocker = mb.get()) blocker->SetActive(true);
    eng::Node* l = left.get();
    eng::Node* r = right.get();
    eng::Node* b = bgScroll.get();
    if (!l || !r || !b) return;
    sequence_.Kill();
    // Append starts a step and Join runs beside it: the side panels move to 130 and -130 in 0.5 s
    // while the background row rises, then settle at 100 and -100 in 0.2 s. The blocker goes off
    // at the end, after 0.7 s.
    sequence_ = eng::NewSequence()
                    .Append(eng::DOAnchorPosX(*l, 130, 0.5f).SetEase(eng::Ease::Linear))
                    .Join(eng::DOAnchorPosY(*b, 160, 0.5f).SetEase(eng::Ease::InOutQuart))
                    .Join(eng::DOAnchorPosX(*r, -130, 0.5f).SetEase(eng::Ease::Linear))
                    .Append(eng::DOAnchorPosX(*l, 100, 0.2f).SetEase(eng::Ease::Linear))
                    .Join(eng::DOAnchorPosX(*r, -100, 0.2f).SetEase(eng::Ease::Linear));
    sequence_.OnComplete([this] {
        if (eng::Node* blocker = mb.get()) blocker->SetActive(false);
        sequence_ = {};
    });
}

void CutPanel::ExitAni() {
    PlayAnimation(kStandAnimation, true);
    eng::Node* l = left.get();
    eng::Node* r = right.get();
    eng::Node* b = bgScroll.get();
    // Shared by the animated exit and the immediate one. The sequence is dropped before Hide, so
    // Hide does not kill the sequence whose completion is running; the menu's opening comes last,
    // once the studio is hidden.
    const auto finish = [this] {
        sequence_ = {};
        Hide();
        DressTools::Instance().PlayMainBodyScale(0, {});
        if (menuOpening) menuOpening();
    };
    if (!l || !r || !b) {
        finish();
        return;
    }
    sequence_.Kill();
    // The panels first pull inwards to 130 and -130, then leave to -150 and 150 as the row drops
    // to -160. EnterAni sets no start positions, so the next entrance slides in from where this
    // one ends.
    sequence_ = eng::NewSequence()
                    .Append(eng::DOAnchorPosX(*l, 130, 0.2f).SetEase(eng::Ease::Linear))
                    .Join(eng::DOAnchorPosX(*r, -130, 0.2f).SetEase(eng::Ease::Linear))
                    .Append(eng::DOAnchorPosX(*l, -150, 0.5f).SetEase(eng::Ease::Linear))
                    .Join(eng::DOAnchorPosX(*r, 150, 0.5f).SetEase(eng::Ease::Linear))
                    .Join(eng::DOAnchorPosY(*b, -160, 0.5f).SetEase(eng::Ease::InOutQuart));
    sequence_.OnComplete(finish);
}

void CutPanel::ClickPhoto() {
    // Blocks a second press until ShowCapture or Hide clears the flag. The controls are hidden
    // before the routine starts because it captures at the end of a frame.
    if (capturing_) return;
    capturing_ = true;
    SetGroupsActive(false);
    if (SoundHelper* sound = SoundHelper::Ins()) sound->PlaySound("photo", SoundHelper::kEffect);
    StartRoutine(GardenTool::SaveCanvasPicture(
        LoadPath, [this](std::shared_ptr<eng::Texture> tex) { ShowCapture(std::move(tex)); }));
}

void CutPanel::ShowCapture(std::shared_ptr<eng::Texture> tex) {
    capturing_ = false;
    // A null texture means that the capture failed. The controls come back in either case.
    if (tex && saveImage)
        saveImage->SetItem(std::move(tex));
    else
        Toast("9700");
    SetGroupsActive(true);
}

void CutPanel::SavePhoto(std::shared_ptr<const eng::Texture> tex) {
    if (!tex) return;
    // The routine belongs to the panel, so hiding the studio ends the wait. The callback captures
    // nothing and needs only the static Toast.
    StartRoutine(GardenTool::SavePicture(std::move(tex), [](const GardenTool::SaveResult& result) {
        Toast(result.ok() ? "1401" : "9700");
    }));
}
