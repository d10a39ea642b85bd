/*
 * Runs the feedback form: a type, a message and optional contacts, sent through DeviceUtils. Open
 * loads the template and calls Setup, which picks the horizontal or vertical form, scales it, and
 * binds its widgets and texts. From then on the listeners drive it: ChooseType keeps the chosen
 * type, OnMessageChanged limits the message, and SubmitCallBack sends both with the contacts. The
 * reply or the return button ends in Close, which destroys the node.
 */
#include "game/ui/FeedBackPanel.h"

#include "engine/core/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/TextUnits.h"
#include "game/platform/DeviceUtils.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/UiManager.h"

namespace {

constexpr const char* kPanel = "FeedBackPanel";
constexpr float kWide = 16.0f / 9.0f;

// The form's fixed texts and the terms they show.
constexpr std::pair<const char*, const char*> kTexts[] = {
    {"Title/Text", "9401"},
    {"AdviceRoot/AdviceBan/ImproveToggle/Label", "9402"},
    {"AdviceRoot/AdviceBan/ComplainToggle/Label", "9403"},
    {"AdviceRoot/AdviceBan/OtherToggle/Label", "9404"},
    {"AdviceRoot/AdviceBan/BugToggle/Label", "9405"},
    {"AdviceRoot/AdviceInput/Placeholder", "9406"},
    {"InfoRoot/FaceBook/InputField/Placeholder", "9407"},
    {"InfoRoot/Email/InputField/Placeholder", "9408"},
    {"InfoRoot/Phone/InputField/Placeholder", "9409"},
    {"SubmitBtn/Text", "9410"},
    {"AdviceRoot/Tip", "9411"},
    {"InfoRoot/Tip", "9412"},
};

}  // namespace

// Returns null when there is no panel framework or the template does not load, so callers must
// check. The component is added if the template lacks it.
FeedBackPanel* FeedBackPanel::Open() {
    UiManager* manager = UiManager::_instance.get();
    if (!manager) {
        eng::Log::Error("FeedBackPanel: no panel framework to open it in");
        return nullptr;
    }
    eng::Node* node = manager->LoadUi(kTemplate, true);
    if (!node) return nullptr;
    FeedBackPanel* panel = node->GetComponent<FeedBackPanel>();
    if (!panel) panel = &node->AddComponent<FeedBackPanel>();
    panel->Setup();
    return panel;
}

float FeedBackPanel::LayoutScale(int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    // Compared in integers: 1080 x 1920 is exactly 16:9 and keeps scale 1.
    const long long longSide = std::max(width, height), shortSide = std::min(width, height);
    // Screens of 16:9 or longer keep scale 1; squarer ones shrink the form by their ratio to 16:9.
    // For 1024 x 768, 9216 is below 12288, so the scale is 1.333 / 1.778 = 0.75.
    if (longSide * 9 >= shortSide * 16) return 1;
    return static_cast<float>(longSide) / static_cast<float>(shortSide) / kWide;
}

// Joins the filled fields with no separator, each followed by its tag: "me" and "123" for Facebook
// and phone give "me(Facebook)123(Phone)". With all fields empty the result is empty.
std::string FeedBackPanel::ContactText(const std::string& facebook, const std::string& email,
                                       const std::string& phone) {
    std::string text;
    if (!facebook.empty()) text += facebook + "(Facebook)";
    if (!email.empty()) text += email + "(Email)";
    if (!phone.empty()) text += phone + "(Phone)";
    return text;
}

void FeedBackPanel::Setup() {
    eng::Node& self = node();
    const int w = eng::Screen::width(), h = eng::Screen::height();
    const bool horizontal = UseHorizontal(w, h);
    eng::Node* chosen =
        PanelWidgets::Find(self, horizontal ? "HorizontalRoot" : "VerticalRoot", kPanel);
    // The unused form is switched off before the check below, so it is hidden even when the chosen
    // one is missing.
    if (eng::Node* other = self.Find(horizontal ? "VerticalRoot" : "HorizontalRoot"))
        other->SetActive(false);
    if (!chosen) return;
    root = chosen;
    const float scale = LayoutScale(w, h);
    chosen->rect().localScale = {scale, scale, 1};
    chosen->SetActive(true);
    // The title bar sits on the form's header: it scales with the form, about the form's centre.
    if (eng::Node* title = self.Find("Title")) {
        const eng::Vec2 centre = chosen->rect().anchoredPosition;
        const eng::Vec2 at = title->rect().anchoredPosition;
        // Scales the distance to the form's centre as well as the size: with the centre at (0, 0)
        // and a scale of 0.75, a title at (0, 400) moves to (0, 300).
        title->rect().anchoredPosition = {centre.x + (at.x - centre.x) * scale,
                                          centre.y + (at.y - centre.y) * scale};
        title->rect().localScale = {scale, scale, 1};
    }

    returnBtn = PanelWidgets::Bind(self, "Title/ReturnBtn", kPanel, this, &FeedBackPanel::Close);
    submitBtn =
        PanelWidgets::Bind(*chosen, "SubmitBtn", kPanel, this, &FeedBackPanel::SubmitCallBack);
    const char* names[] = {"ImproveToggle", "ComplainToggle", "OtherToggle", "BugToggle"};
    const eng::Handle<FeedBackPanel> me(this);
    for (int i = 0; i < 4; ++i) {
        const std::string path = std::string("AdviceRoot/AdviceBan/") + names[i];
        eng::Toggle* toggle = PanelWidgets::Get<eng::Toggle>(*chosen, path, kPanel);
        toggles[i] = toggle;
        toggleTexts[i] = PanelWidgets::Get<eng::Text>(*chosen, path + "/Label", kPanel);
        if (toggle)
            toggle->onValueChanged.AddListener(
                eng::Delegate<void(bool)>::Bind(this, [me, i](bool on) {
                    // Changing the choice can also report the old toggle going off; only the one
                    // going on counts. Index 0 to 3 becomes type 1 to 4.
                    if (FeedBackPanel* panel = me.get(); panel && on) panel->ChooseType(i + 1);
                }));
    }
    adviceInput = PanelWidgets::Get<eng::InputField>(*chosen, "AdviceRoot/AdviceInput", kPanel);
    if (eng::InputField* input = adviceInput.get())
        input->onValueChanged.AddListener(this, &FeedBackPanel::OnMessageChanged);
    countText = PanelWidgets::Get<eng::Text>(*chosen, "AdviceRoot/CountText", kPanel);
    facebookInput =
        PanelWidgets::Get<eng::InputField>(*chosen, "InfoRoot/FaceBook/InputField", kPanel);
    emailInput = PanelWidgets::Get<eng::InputField>(*chosen, "InfoRoot/Email/InputField", kPanel);
    phoneInput = PanelWidgets::Get<eng::InputField>(*chosen, "InfoRoot/Phone/InputField", kPanel);
    for (const auto& [path, term] : kTexts) {
        // The title lies outside both forms, so its path starts at the panel; the other paths
        // start at the chosen form.
        eng::Node& base = std::string_view(path).starts_with("Title") ? self : *chosen;
        if (eng::Node* n = base.Find(path))
            PanelWidgets::SetTerm(n->GetComponent<eng::Text>(), term);
    }
    if (eng::Text* count = countText.get()) count->text = "0/240";
    // Sets the starting type and label colours, so a form sent without touching a toggle has type
    // 1.
    ChooseType(1);
}

void FeedBackPanel::OnMessageChanged(const std::string& text) {
    // The counter and the limit count alike: UTF-16 units, never splitting a character.
    std::string fitted = TextUnits::CutUtf16(text, kMessageUnits);
    // Written back without notifying, or this listener would be called again by its own change. An
    // emoji that takes two units is dropped whole when only one unit is left.
    if (fitted != text)
        if (eng::InputField* input = adviceInput.get()) input->SetTextWithoutNotify(fitted);
    if (eng::Text* count = countText.get())
        count->text = std::to_string(TextUnits::Utf16Length(fitted)) + "/240";
}

void FeedBackPanel::ChooseType(int type) {
    toggleType = type;
    for (int i = 0; i < 4; ++i)
        if (eng::Text* label = toggleTexts[i].get())
            label->color = i + 1 == type ? checkColor : normalColor;
}

void FeedBackPanel::SubmitCallBack() {
    const eng::InputField* advice = adviceInput.get();
    const std::string message = advice ? advice->text() : std::string();
    // An empty message or one of spaces alone is not sent and the form stays open. A missing input
    // field counts as empty.
    if (message.find_first_not_of(' ') == std::string::npos) return;
    auto text = [](const eng::Handle<eng::InputField>& field) {
        return field ? field->text() : std::string();
    };
    DeviceUtils::UploadDeviceInfo(
        toggleType, ContactText(text(facebookInput), text(emailInput), text(phoneInput)), message,
        eng::Delegate<void(bool, const std::string&)>(this, &FeedBackPanel::OnReply));
}

// Closes on either outcome; the success flag and the reply text are not used.
void FeedBackPanel::OnReply(bool, const std::string&) {
    Close();
}

void FeedBackPanel::Close() {
    // Both the return button and a late reply lead here, so a node that is no longer alive is left
    // alone.
    if (node().IsAlive()) eng::Destroy(node());
}
