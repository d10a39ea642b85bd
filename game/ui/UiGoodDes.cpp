/*
 * Runs a star-rating prompt from opening to reward. SetShow resets the state and plays the
 * entrance; ClickStar starts StarAni, which lights the stars and either opens the store page or
 * closes the prompt. A later return of focus calls GetPrize, which pays only when curnub is 5 and
 * storeOpened is set. The isani flag blocks further star clicks and closing while StarAni runs.
 */
#include "game/ui/UiGoodDes.h"

#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/PraiseData.h"
#include "game/dress/DressData.h"
#include "game/foundation/Tools.h"
#include "game/live/UiBubble.h"
#include "game/platform/AnalyticsControllerClient.h"
#include "game/ui/PanelWidgets.h"

namespace {

constexpr const char* kPanel = "UiGoodDes";
constexpr int kRewardConstant = 1;

}  // namespace

void UiGoodDes::Init(eng::Node& obj) {
    UiBase::Init(obj);
    aniroot = PanelWidgets::Find(obj, "Root", kPanel);
    for (int i = 0; i < 5; ++i) {
        const std::string star = "Root/Star" + std::to_string(i);
        eng::Button* button = PanelWidgets::Get<eng::Button>(obj, star + "/bg", kPanel);
        Bt_Star[i] = button ? &button->node() : nullptr;
        if (button)
            button->onClick.AddListener(
                eng::Delegate<void()>::Bind(this, [this, i] { ClickStar(i); }));
        Star[i] = PanelWidgets::Find(obj, star + "/In", kPanel);
    }
    Bt_Close = PanelWidgets::Bind(obj, "Bt_Close", kPanel, this, &UiGoodDes::ClickClose);
    texthead = PanelWidgets::Get<eng::Text>(obj, "Root/headroot/Txt_tip", kPanel);
    textbt = PanelWidgets::Get<eng::Text>(obj, "Root/Txt_value", kPanel);
    prize = PanelWidgets::Find(obj, "Prize", kPanel);
}

void UiGoodDes::SetShow() {
    for (const auto& star : Star) PanelWidgets::SetActive(star, false);
    Show();
    AnalyticsControllerClient::AnalyticsGoodDesShow();
    // State from an earlier showing is cleared, so an old store visit cannot pay out now.
    isani = false;
    curnub = 0;
    storeOpened = false;
    PanelWidgets::SetActive(Bt_Close, false);
    eng::Node* root = aniroot.get();
    eng::Node* reward = prize.get();
    if (root) {
        root->rect().localScale = {0, 0, 0};
        root->SetActive(true);
    }
    if (reward) reward->rect().localScale = {0, 0, 0};
    // Both nodes grow from zero scale one after the other: 0.5 s for the root, 0.5 s for the
    // prize, then a 1 s pause, so the close button appears after 2 s.
    eng::Sequence seq = eng::NewSequence().SetTarget(*this);
    if (root) seq.Append(eng::DOScale(*root, 1, 0.5f));
    if (reward) seq.Append(eng::DOScale(*reward, 1, 0.5f).SetEase(eng::Ease::InSine));
    // The callback holds a handle because the panel may be torn down before the sequence ends.
    const eng::Handle<UiGoodDes> self(this);
    seq.AppendInterval(1).AppendCallback([self] {
        if (UiGoodDes* panel = self.get()) PanelWidgets::SetActive(panel->Bt_Close, true);
    });
    PanelWidgets::SetTerm(texthead.get(), "1029");
    PanelWidgets::SetTerm(textbt.get(), "1030");
}

void UiGoodDes::ClickStar(int index) {
    if (isani) return;
    AnalyticsControllerClient::AnalyticsGoodDesClick(std::to_string(index + 1));
    isani = true;
    // The index is zero-based and the rating one-based: index 2 is a rating of 3 and lights
    // Star[0] to Star[2].
    StartRoutine(StarAni(index + 1));
}

eng::Routine UiGoodDes::StarAni(int n) {
    curnub = n;
    for (int i = 0; i < n; ++i) {
        PanelWidgets::SetActive(Star[i], true);
        co_await eng::Wait(0.05f);
    }
    if (n == 5) {
        co_await eng::Wait(0.5f);
        // A page the host would not open earns nothing: the prompt stays, and the player may
        // try again or close it.
        storeOpened = QX::Tools::OpenAppStore("");
        if (storeOpened) {
            PraiseData::Instance().SavePraiseData();
        } else {
            eng::Log::Warning("UiGoodDes: the store page did not open; no reward");
        }
        // The prompt stays open after five stars so that the focus event can still reach GetPrize.
        isani = false;
    } else {
        co_await eng::Wait(1);
        isani = false;
        Hide();
    }
}

void UiGoodDes::ClickClose() {
    if (!isani) Hide();
}

// Focus also returns for reasons unrelated to the store, so GetPrize does the filtering.
void UiGoodDes::OnApplicationFocus(bool focused) {
    if (focused) GetPrize();
}

void UiGoodDes::GetPrize() {
    if (curnub != 5 || !storeOpened) return;
    // False means the reward is no longer due, so the prompt closes without unlocking anything.
    if (!PraiseData::Instance().PraiseRewardCallBack()) {
        eng::Log::Message("UiGoodDes: the rating reward was claimed before");
        Hide();
        return;
    }
    AnalyticsControllerClient::AnalyticsGoodDesGet();
    const std::string ids = GlobalExcelData::constantExcelData.GetParam1(kRewardConstant);
    std::size_t start = 0;
    // Splits the ids at "_". For "3_7", the first pass takes "3" and sets start to 2; the second
    // finds no separator, takes "7" up to the length 3 and sets start to 4, which ends the loop.
    // Empty pieces are skipped.
    while (start <= ids.size()) {
        const std::size_t end = std::min(ids.find('_', start), ids.size());
        const std::string id = ids.substr(start, end - start);
        start = end + 1;
        if (id.empty()) continue;
        int value = 0;
        try {
            value = std::stoi(id);
        } catch (const std::exception&) {
            eng::Log::Error("UiGoodDes: the reward id " + id + " is not a number");
            continue;
        }
        // Only an item the wardrobe knows is unlocked: a bad constant must not invent one.
        if (GlobalExcelData::dressUpExcelData.GetDressUpExcelItem(value)) {
            DressData::Instance().PutUnlockID(value);
        } else {
            eng::Log::Error("UiGoodDes: the wardrobe has no item " + id);
        }
    }
    Hide();
}

void UiGoodDes::Hide() {
    if (UiBubble* bubble = UiBubble::_ins.get()) bubble->Hide();
    // Zero makes GetPrize return at once if focus comes back after the prompt has closed.
    curnub = 0;
    HideAndUnload();
}
