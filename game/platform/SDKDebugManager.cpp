/*
 * Builds the SDK debug panel from a template and keeps its lines current. Open creates the node
 * tree and then adds the component, whose Awake resolves the widgets by path, connects the
 * buttons, subscribes to InitSuccess and logs the device facts. From then on an event only flips
 * success flags in SetSDKState, and Update turns those flags into text and colour on every frame.
 * A widget that was not found stays a null handle, so Update tests each one before use.
 */
#include "game/platform/SDKDebugManager.h"

#include <string>
#include <utility>

#include "engine/assets/LooseFileSource.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/foundation/EventCenter.h"
#include "game/platform/DeviceUtils.h"
#include "game/platform/NativeController.h"

namespace {

constexpr eng::Color kSuccess{0.12f, 0.65f, 0.05f, 1};
constexpr eng::Color kFailure{0.65f, 0.05f, 0.07f, 1};
// Fill added per frame to the moving bar.
constexpr float kProgressStep = 0.001f;

// The device id is shown by its last characters only: enough to tell test devices apart
// without putting an identifier into the log.
std::string MaskedId(const std::string& id) {
    // An id of 4 characters or fewer is returned whole, which also keeps size() - kShown from
    // wrapping below zero. "abcdef1234" has 10 characters and becomes six stars followed by
    // "1234".
    constexpr std::size_t kShown = 4;
    if (id.size() <= kShown) return id;
    return std::string(id.size() - kShown, '*') + id.substr(id.size() - kShown);
}

}  // namespace

SDKDebugManager* SDKDebugManager::Open(eng::Node& parent,
                                       const std::filesystem::path& resourcesFolder) {
    const eng::LooseFileSource resources(resourcesFolder);
    const auto panel = resources.Get<eng::Template>(kTemplate, eng::AssetKind::Template);
    if (!panel) return nullptr;
    // The whole tree has to exist before the component is added, because Awake looks its widgets
    // up as children of this node.
    eng::Node& root = panel->Instantiate(parent, resources);
    return &root.AddComponent<SDKDebugManager>();
}

void SDKDebugManager::Awake() {
    FindWidgets();
    BindButtons();
    EventCenter::AddListener(SDKInitType::InitSuccess, this, &SDKDebugManager::SetSDKState);
    LogDeviceFacts();
}

// Removes exactly the listener Awake added, so no event reaches a panel that Close has destroyed.
void SDKDebugManager::OnDestroy() {
    EventCenter::RemoveListener(SDKInitType::InitSuccess, this, &SDKDebugManager::SetSDKState);
}

// Each name doubles as the node name in the template, so renaming one here breaks its lookup. The
// pointers lead into this object, which lets callers write through them. The array size must match
// the entries: a surplus slot would hold a null name that FindWidgets then reads.
std::array<std::pair<const char*, SDKDebugManager::Line*>, 9> SDKDebugManager::Lines() {
    return {{{"crashReportState", &crashReportState},
             {"attributionState", &attributionState},
             {"cloudAnalyticsState", &cloudAnalyticsState},
             {"extraSdkState", &extraSdkState},
             {"payState", &payState},
             {"mediationState", &mediationState},
             {"rewardAdState", &rewardAdState},
             {"insertAdState", &insertAdState},
             {"bannerState", &bannerState}}};
}

void SDKDebugManager::FindWidgets() {
    for (const auto& [name, line] : Lines()) {
        const std::string path = std::string("States/") + name + "/State";
        eng::Node* n = node().Find(path);
        // The handle is assigned even when the lookup fails; the null it then holds is what makes
        // Update pass over this line.
        line->text = n ? n->GetComponent<eng::Text>() : nullptr;
        if (!line->text) eng::Log::Error("SDKDebugManager: no Text at " + path);
    }
    eng::Node* fill = node().Find("Progress/Fill");
    progressFill = fill ? fill->GetComponent<eng::Image>() : nullptr;
    if (!progressFill) eng::Log::Error("SDKDebugManager: no Image at Progress/Fill");
}

void SDKDebugManager::BindButtons() {
    using Action = void (*)();
    // These actions capture nothing, so they convert to plain function pointers and fit one table.
    // The ad hooks are read when the button is pressed, not when it is bound, so a hook filled
    // after the panel opened still works.
    const std::pair<const char*, Action> buttons[] = {
        {"Bt_Short", [] { NativeController::PlayVibrate(VibrateType::Short); }},
        {"Bt_Medium", [] { NativeController::PlayVibrate(VibrateType::Medium); }},
        {"Bt_Long", [] { NativeController::PlayVibrate(VibrateType::Long); }},
        {"Bt_Insert",
         [] {
             if (PlayInsertAdHook) PlayInsertAdHook();
         }},
        {"Bt_Reward",
         [] {
             if (PlayRewardAdHook) PlayRewardAdHook();
         }},
        {"Bt_Pay", [] {}},
    };
    for (const auto& [name, action] : buttons) {
        const std::string path = std::string("Buttons/") + name;
        eng::Node* n = node().Find(path);
        auto* button = n ? n->GetComponent<eng::Button>() : nullptr;
        if (!button) {
            eng::Log::Error("SDKDebugManager: no Button at " + path);
            // One absent button costs only its own action; the rest are still bound.
            continue;
        }
        button->onClick.AddListener(eng::Delegate<void()>::Bind(this, action));
    }
    // Close is bound apart from the table because its action needs this panel, and a plain
    // function pointer cannot carry it. Destroying the node takes the component along, so a
    // pointer kept from Open must not be used afterwards.
    eng::Node* close = node().Find("Buttons/Bt_Close");
    if (auto* button = close ? close->GetComponent<eng::Button>() : nullptr) {
        button->onClick.AddListener(
            eng::Delegate<void()>::Bind(this, [this] { eng::Destroy(node()); }));
    }
}

void SDKDebugManager::LogDeviceFacts() {
    const auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
    const std::pair<const char*, std::string> facts[] = {
        {"设备ID：", MaskedId(NativeController::GetDeviceId())},
        {"设备制造商：", NativeController::GetDeviceManu()},
        {"设备品牌：", NativeController::GetDeviceBrand()},
        {"设备处理器：", NativeController::GetDeviceBoard()},
        {"设备型号：", NativeController::GetDeviceModel()},
        {"国家：", NativeController::GetCountry()},
        {"是否是平板：", flag(NativeController::GetIsTablet())},
        {"当前网络类型：", NativeController::GetNetwork()},
        {"服务提供商：", NativeController::GetProvider()},
        {"设备内存：", std::to_string(DeviceUtils::GetDeviceMemory())},
        {"项目发行渠道：", DeviceUtils::GetProjectChannelSource()},
        {"系统语言：", DeviceUtils::GetSystemLanguage()},
    };
    for (const auto& [label, value] : facts) eng::Log::Message(label + value);
}

// Flags only ever go from false to true here, so a repeated event changes nothing. Any ad format
// that starts also marks mediationState: after BannerInitSuccess alone, the banner and mediation
// lines show success while the rewarded line still shows failure.
void SDKDebugManager::SetSDKState(SDKInitSuccessType type) {
    switch (type) {
        case SDKInitSuccessType::AttributionInitSuccess:
            attributionState.success = true;
            break;
        case SDKInitSuccessType::PayInitSuccess:
            payState.success = true;
            break;
        case SDKInitSuccessType::RewardInitSuccess:
            mediationState.success = rewardAdState.success = true;
            break;
        case SDKInitSuccessType::InsertInitSuccess:
            mediationState.success = insertAdState.success = true;
            break;
        case SDKInitSuccessType::BannerInitSuccess:
            mediationState.success = bannerState.success = true;
            break;
    }
}

void SDKDebugManager::Update() {
    if (eng::Image* fill = progressFill.get()) {
        // The step is per frame, not per second: a sweep from 0 takes about 1000 frames, roughly
        // 17 seconds at 60 frames a second, and slows down with the frame rate.
        fill->fillAmount += kProgressStep;
        if (fill->fillAmount >= 1) fill->fillAmount = 0;
    }
    for (const auto& [name, line] : Lines()) {
        if (eng::Text* text = line->text.get()) {
            text->text = line->success ? "成功" : "失败";
            text->color = line->success ? kSuccess : kFailure;
        }
    }
}
