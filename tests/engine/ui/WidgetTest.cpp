/*
 * Runs the widgets through whole frames: toggles and input fields driven by taps and typed text,
 * scrolling, layout groups with their fitters, particles, labels and templates that bind widgets
 * to each other. Input is pushed and then frames are run before the outcome is read, whereas
 * RebuildLayoutImmediate and Instantiate give results that are checked at once. Positions from
 * GetLocalPosition are relative to the parent's pivot, so the pivot chosen in a test decides where
 * its expected numbers start. The default font and the component registry are shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LooseFileSource.h"
#include "engine/assets/Template.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRegistration.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using eng::Vec2;

class WidgetTest : public test::UiTest {
  protected:
    // A copy of the template `json` on the canvas, built with the UI components; null (a test
    // failure) when it does not parse.
    eng::Node* Instantiate(std::string_view json) {
        // The registry is one shared instance and this runs on each call, so registering the same
        // components again has to leave it usable.
        eng::RegisterUiComponents(eng::ComponentRegistry::Instance());
        const auto tmpl = eng::Template::Parse(
            "Assets/Templates/Test.json",
            std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
        // EXPECT rather than ASSERT, since a fatal assertion needs a void function; callers have
        // to check for null themselves.
        EXPECT_TRUE(tmpl);
        const eng::LooseFileSource none(dataDir().path());
        return tmpl ? &tmpl->Instantiate(*canvas, none) : nullptr;
    }
};

TEST_F(WidgetTest, ToggleGroupKeepsOneOn) {
    auto& group = canvas->AddComponent<eng::ToggleGroup>();
    std::vector<eng::Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        eng::Node& n = Box(*canvas, "T" + std::to_string(i), {-300.0f + 300 * i, 0}, {200, 100});
        auto& t = n.AddComponent<eng::Toggle>();
        t.SetGroup(&group);
        t.onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&t);
    }
    // The false suppresses the notification: no "0+" appears in changes below.
    toggles[0]->SetIsOn(true, false);
    Tap({300, 0});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // The group switches the old toggle off before the new one reports, hence "0-" comes first.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    // A click on the one that is on keeps it on, unless the group allows switching off.
    Tap({300, 0});
    EXPECT_TRUE(toggles[2]->isOn());
    group.allowSwitchOff = true;
    Tap({300, 0});
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(WidgetTest, InputFieldTypesWhileFocused) {
    eng::Node& field = Box(*canvas, "Field", {0, 0}, {600, 100});
    eng::Node& label = field.AddChild("Text");
    label.rect().sizeDelta = {560, 80};
    auto& text = label.AddComponent<eng::Text>();
    auto& input = field.AddComponent<eng::InputField>();
    input.textComponent = &text;
    // The limit counts code points, not bytes: "主播Abc" is five of them in nine bytes.
    input.characterLimit = 5;
    std::vector<std::string> changed, ended;
    input.onValueChanged.AddListener([&](const std::string& v) { changed.push_back(v); });
    input.onEndEdit.AddListener([&](const std::string& v) { ended.push_back(v); });

    ui->input().PushText("ignored");  // not focused yet
    RunFrames(1);
    // Text that comes without focus is dropped, not saved up: it does not show after the tap
    // either.
    EXPECT_EQ(input.text(), "");

    Tap({0, 0});
    EXPECT_TRUE(input.isFocused());
    EXPECT_TRUE(ui->input().textInputActive());
    // Both pushes are handled in one frame: three code points, then the line break is dropped and
    // b and c fill the limit, so d, e and f are lost.
    ui->input().PushText("主播A");
    ui->input().PushText("\nbcdef");
    RunFrames(1);
    EXPECT_EQ(input.text(), "主播Abc");  // five code points, no line break
    EXPECT_EQ(text.text, "主播Abc");
    ui->input().PushBackspace();
    ui->input().PushBackspace();
    RunFrames(1);
    EXPECT_EQ(input.text(), "主播A");
    ui->input().PushSubmit();
    RunFrames(1);
    EXPECT_FALSE(input.isFocused());
    EXPECT_FALSE(ui->input().textInputActive());
    // One notification per frame that changed the text, however many pushes it took: two for
    // typing and two backspaces give one entry each.
    EXPECT_EQ(changed, (std::vector<std::string>{"主播Abc", "主播A"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"主播A"}));

    // A tap elsewhere ends the edit too.
    Tap({0, 0});
    ASSERT_TRUE(input.isFocused());
    // The field ends 50 px above the centre, so this tap misses it. Nothing was typed in this
    // second edit, and onEndEdit still fires.
    Tap({0, 500});
    EXPECT_FALSE(input.isFocused());
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(WidgetTest, ScrollRectSpringsBackIntoBounds) {
    eng::Node& view = Box(*canvas, "View", {0, 0}, {400, 600});
    eng::Node& content = view.AddChild("Content");
    // Anchor and pivot both at the top make contentPosition y 0 mean top edge on top edge, growing
    // as the content moves up.
    content.rect().anchorMin = content.rect().anchorMax = {0.5f, 1};
    content.rect().pivot = {0.5f, 1};
    content.rect().sizeDelta = {400, 2000};
    auto& scroll = view.AddComponent<eng::ScrollRect>();
    scroll.content = &content;
    EXPECT_NEAR(scroll.normalizedPosition().y, 1, 1e-4f);  // top shown

    // Dragged down past the top: it lags behind the finger, then springs back.
    Press({0, 0});
    MoveTo({0, -300});
    RunFrames(1);
    const float pulled = scroll.contentPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -300);
    Release({0, -300});
    RunFor(1.0f);
    EXPECT_NEAR(scroll.contentPosition().y, 0, 0.5f);

    scroll.SetNormalizedPosition({0, 0});
    // 2000 of content less 600 of view leaves 1400 to scroll.
    EXPECT_NEAR(scroll.contentPosition().y, 1400, 1e-3f);  // bottom shown
    // The end of the range counts as in bounds, so no spring moves it.
    RunFrames(5);
    EXPECT_NEAR(scroll.contentPosition().y, 1400, 1e-3f);
}

TEST_F(WidgetTest, LayoutGroupAndFitterRebuildImmediately) {
    eng::Node& row = canvas->AddChild("Row");
    // With the pivot on the left edge, child positions below count from that edge.
    row.rect().pivot = {0, 0.5f};
    auto& group = row.AddComponent<eng::HorizontalLayoutGroup>();
    group.padding = {10, 20, 5, 5};
    group.spacing = 8;
    group.childAlignment = eng::TextAnchor::MiddleLeft;
    row.AddComponent<eng::ContentSizeFitter>().horizontalFit =
        eng::ContentSizeFitter::Fit::PreferredSize;
    const float widths[] = {50, 70, 30};
    for (float w : widths) row.AddChild("C").rect().sizeDelta = {w, 40};
    // A grandchild takes no part: the row lays out its direct children.
    row.GetChild(1)->AddChild("hidden");
    eng::Node& off = row.AddChild("Off");
    // An inactive child adds neither width nor spacing.
    off.SetActive(false);

    eng::RebuildLayoutImmediate(row);
    // Left padding 10, three widths with two gaps of 8, right padding 20: 196.
    EXPECT_FLOAT_EQ(row.rect().sizeDelta.x, 10 + 50 + 8 + 70 + 8 + 30 + 20);
    EXPECT_FLOAT_EQ(eng::GetLocalPosition(*row.GetChild(0)).x, 10 + 25);
    EXPECT_FLOAT_EQ(eng::GetLocalPosition(*row.GetChild(1)).x, 10 + 50 + 8 + 35);
    EXPECT_FLOAT_EQ(eng::GetLocalPosition(*row.GetChild(2)).x, 10 + 50 + 8 + 70 + 8 + 15);
    EXPECT_FLOAT_EQ(eng::GetLocalPosition(*row.GetChild(2)).y, 0);  // centred vertically

    // Added later: picked up by the frame's rebuild.
    row.AddChild("D").rect().sizeDelta = {100, 40};
    RunFrames(1);
    // The new child brings its 100 and one more gap of 8.
    EXPECT_FLOAT_EQ(row.rect().sizeDelta.x, 196 + 108);
}

TEST_F(WidgetTest, VerticalListSkipsInactiveChildrenAndFeedsItsFitter) {
    eng::Node& column = canvas->AddChild("Column");
    column.rect().pivot = {0.5f, 1};
    // The height of 0 is a start value that the fitter replaces; the width of 200 stays, and
    // children are centred in it.
    column.rect().sizeDelta = {200, 0};
    auto& group = column.AddComponent<eng::VerticalLayoutGroup>();
    group.padding = {0, 0, 12, 6};
    group.spacing = 10;
    group.childAlignment = eng::TextAnchor::UpperCenter;
    column.AddComponent<eng::ContentSizeFitter>().verticalFit =
        eng::ContentSizeFitter::Fit::PreferredSize;
    for (float h : {60.0f, 80.0f, 40.0f}) column.AddChild("C").rect().sizeDelta = {100, h};
    column.GetChild(1)->SetActive(false);

    eng::RebuildLayoutImmediate(column);
    // The hidden 80 drops out with its gap, so one gap of 10 remains: 128.
    EXPECT_FLOAT_EQ(column.rect().sizeDelta.y, 12 + 60 + 10 + 40 + 6);
    EXPECT_FLOAT_EQ(eng::GetLocalPosition(*column.GetChild(0)).y, -(12 + 30));
    EXPECT_FLOAT_EQ(eng::GetLocalPosition(*column.GetChild(2)).y, -(12 + 60 + 10 + 20));
    EXPECT_FLOAT_EQ(eng::GetLocalPosition(*column.GetChild(2)).x, 0);  // centred across
}

TEST_F(WidgetTest, GridFillsRowsOfCellsWithoutGapsForHiddenCells) {
    const std::string json = R"({"name": "Grid", "rect": {"pivot": [0.5, 1], "sizeDelta": [520, 0]},
        "components": [
          {"type": "GridLayoutGroup", "cellSize": [100, 120], "spacing": [20, 10],
           "padding": [10, 10, 5, 5], "childAlignment": "UpperCenter"},
          {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]})";
    eng::Node* grid = Instantiate(json);
    ASSERT_NE(grid, nullptr);
    auto* layout = grid->GetComponent<eng::GridLayoutGroup>();
    ASSERT_NE(layout, nullptr);
    // The grid overrides these sizes: a cell ends up 100 x 120, as checked on child 6.
    for (int i = 0; i < 7; ++i) grid->AddChild(std::to_string(i)).rect().sizeDelta = {30, 30};
    grid->GetChild(2)->SetActive(false);

    eng::RebuildLayoutImmediate(*grid);
    EXPECT_EQ(layout->ColumnCount(), 4);  // (500 + 20) / 120
    EXPECT_FLOAT_EQ(grid->rect().sizeDelta.y, 5 + 120 + 10 + 120 + 5);
    // Six shown cells: 0 1 3 4 on the first row, 5 6 on the second; the block is centred.
    const float left = 10 + (500 - (4 * 100 + 3 * 20)) / 2.0f;
    const eng::Vec3 first = eng::GetLocalPosition(*grid->GetChild(0));
    EXPECT_FLOAT_EQ(first.x, -260 + left + 50);
    EXPECT_FLOAT_EQ(first.y, -(5 + 60));
    // GetChild still counts the hidden child: index 3 is the third shown cell, two steps of 120
    // from the first.
    EXPECT_FLOAT_EQ(eng::GetLocalPosition(*grid->GetChild(3)).x, first.x + 240);
    EXPECT_FLOAT_EQ(eng::GetLocalPosition(*grid->GetChild(5)).x, first.x);
    EXPECT_FLOAT_EQ(eng::GetLocalPosition(*grid->GetChild(6)).y, -(5 + 120 + 10 + 60));
    EXPECT_EQ(grid->GetChild(6)->rect().sizeDelta, (eng::Vec2{100, 120}));

    layout->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 2;
    eng::RebuildLayoutImmediate(*grid);
    // Six shown cells in two columns make three rows: 390.
    EXPECT_FLOAT_EQ(grid->rect().sizeDelta.y, 5 + 3 * 120 + 2 * 10 + 5);
}

TEST_F(WidgetTest, ParticlesLiveOutAndAreNeverHit) {
    eng::Node& n = Box(*canvas, "Back", {0, 0}, {400, 400});
    eng::Node& fx = n.AddChild("Fx");
    fx.rect().sizeDelta = {400, 400};
    auto& p = fx.AddComponent<eng::ParticleEmitter>();
    // Equal ends give each particle the same lifetime, so the 0.6 s below outlast them all.
    p.lifetime = {0.5f, 0.5f};
    p.raycastTarget = true;  // ignored: particles never take the pointer
    p.Burst(30);
    EXPECT_EQ(p.aliveCount(), 30u);
    EXPECT_EQ(HitAt({0, 0}), &n);
    RunFrames(2);
    EXPECT_GT(ui->lastDrawList().commands().size(), 0u);
    RunFor(0.6f);
    EXPECT_EQ(p.aliveCount(), 0u);
}

TEST_F(WidgetTest, UnchangedLabelIsNotRasterisedAgain) {
    auto font = eng::Fonts::Default();
    ASSERT_TRUE(font) << "the default font must be installed";
    eng::Node& n = canvas->AddChild("Label");
    n.rect().sizeDelta = {800, 200};
    auto& text = n.AddComponent<eng::Text>();
    text.text = "直播间 Live ROOM 0417";
    text.fontSize = 43;
    RunFrames(1);
    // The counter belongs to the font, which other tests may have used before, so only its growth
    // is compared.
    const std::size_t first = font->rasterised();
    RunFrames(3);
    n.rect().localScale = {1.5f, 1.5f, 1};  // scaling a label keeps its glyphs
    RunFrames(2);
    EXPECT_EQ(font->rasterised(), first);
    text.text = "直播间 Live ROOM 0418";  // one new glyph
    RunFrames(1);
    EXPECT_EQ(font->rasterised(), first + 1);
    const Vec2 size = text.PreferredSize();
    EXPECT_GT(size.x, 300);
    EXPECT_LT(size.y, 80);
    EXPECT_GT(text.PreferredSize(100).y, size.y * 2);  // wraps into lines at 100 wide
}

TEST_F(WidgetTest, MissingFontIsLoggedAndDrawsNothing) {
    eng::Fonts::SetDefault("/no/such/folder/missing-font.ttf");
    eng::Node& n = canvas->AddChild("Label");
    n.AddComponent<eng::Text>().text = "hello";
    RunFrames(2);
    EXPECT_TRUE(Logged("missing-font.ttf", eng::LogLevel::Error));
    EXPECT_TRUE(ui->lastDrawList().commands().empty());
    // The checks above let the test go on when they fail, so the shared default is still put back;
    // later tests would find no font otherwise.
    eng::Fonts::SetDefault({});
    EXPECT_TRUE(eng::Fonts::Default());
}

}  // namespace

namespace {

// A form as the game's templates write one: the widgets of a parent name its children's.
constexpr std::string_view kForm = R"({"name": "Form", "components": [{"type": "ToggleGroup"}],
  "children": [
    {"name": "Name", "components": [{"type": "InputField", "text": "Mia",
       "textComponent": "Text", "placeholder": "Placeholder"}],
     "children": [{"name": "Text", "components": [{"type": "Text"}]},
                  {"name": "Placeholder", "components": [{"type": "Text", "text": "Name"}]}]},
    {"name": "A", "components": [{"type": "Toggle", "isOn": true, "group": true,
       "graphic": "Check"}], "children": [{"name": "Check", "components": [{"type": "Image"}]}]},
    {"name": "B", "components": [{"type": "Toggle", "group": true, "graphic": "Check"}],
     "children": [{"name": "Check", "components": [{"type": "Image"}]}]},
    {"name": "Bare", "components": [{"type": "InputField", "textComponent": "Plain"}],
     "children": [{"name": "Plain"}]}]})";

}  // namespace

TEST_F(WidgetTest, ParentWidgetsBindTheWidgetsOfTheirChildren) {
    eng::Node* copy = Instantiate(kForm);
    ASSERT_NE(copy, nullptr);
    eng::Node& form = *copy;

    // No frame has run: the bindings are in place as soon as Instantiate returns.
    auto* field = form.Find("Name")->GetComponent<eng::InputField>();
    ASSERT_NE(field, nullptr);
    eng::Text* text = form.Find("Name/Text")->GetComponent<eng::Text>();
    EXPECT_EQ(field->textComponent.get(), text);
    EXPECT_EQ(text->text, "Mia") << "the value shows in its child";
    auto* hint = form.Find("Name/Placeholder")->GetComponent<eng::Text>();
    EXPECT_EQ(field->placeholder.get(), hint);
    EXPECT_FALSE(hint->enabled()) << "hidden while there is a value";

    auto* a = form.Find("A")->GetComponent<eng::Toggle>();
    auto* b = form.Find("B")->GetComponent<eng::Toggle>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->graphic.get(), form.Find("A/Check")->GetComponent<eng::Image>());
    EXPECT_TRUE(a->graphic->enabled());
    EXPECT_FALSE(b->graphic->enabled());
    // The "group": true of the template joined the toggle to the group on its parent node.
    EXPECT_EQ(a->group(), form.GetComponent<eng::ToggleGroup>());
    // Switched by code, not by a tap: the group rule holds here too, and A's check graphic
    // follows.
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn()) << "one group";
    EXPECT_FALSE(a->graphic->enabled());

    // Plain exists but has no Text, so the reference stays empty and an error is logged while the
    // rest of the form is still built.
    EXPECT_FALSE(form.Find("Bare")->GetComponent<eng::InputField>()->textComponent);
    EXPECT_TRUE(
        Logged("Bare: InputField \"textComponent\" names \"Plain\", which has no such widget",
               eng::LogLevel::Error));
}
