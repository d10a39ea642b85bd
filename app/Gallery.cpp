/*
 * Builds one fixed screen that shows the UI kit's widgets side by side. BuildGallery first paints
 * the sprites into an Art, then hands it and a 1080-wide column to one builder per section, which
 * hangs its nodes and components under that column. Rect, AddImage and AddLabel do the basic node
 * work, and the builders pass them plain numbers. The order of the calls matters, since later
 * siblings draw over earlier ones.
 */
#include "app/Gallery.h"

#include <memory>
#include <string>

#include "app/SampleArt.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace app {
namespace {

using eng::Color;
using eng::Image;
using eng::Node;
using eng::Text;
using eng::TextAnchor;
using eng::Vec2;

// Takes the channels as 0 to 255 but the alpha as 0 to 1, with no clamping: Rgb(255, 92, 147)
// becomes 1, 0.361, 0.576 at full alpha.
constexpr Color Rgb(int r, int g, int b, float a = 1) {
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
            a};
}

// The fashion-show palette.
constexpr Color kPlum = Rgb(43, 18, 64);
constexpr Color kBerry = Rgb(96, 30, 92);
constexpr Color kRose = Rgb(196, 70, 118);
constexpr Color kPink = Rgb(255, 92, 147);
constexpr Color kBlush = Rgb(255, 153, 187);
constexpr Color kGold = Rgb(255, 200, 87);
constexpr Color kAmber = Rgb(245, 150, 40);
constexpr Color kLavender = Rgb(182, 156, 255);
constexpr Color kInk = Rgb(58, 32, 74);
constexpr Color kSoft = Rgb(240, 222, 246, 0.85f);

// Sprites are painted once and shared by the builders. Small ones such as card (96 by 96) are
// drawn as Sliced images, so they can cover a card 1000 wide without stretching their corners.
struct Art {
    std::shared_ptr<eng::Sprite> card, cardLine, pinkButton, goldButton, greyButton, chipOn,
        chipOff, field, track, fillBar, bar, ring, star, heart, check, background, avatar[4], glow,
        hand;
};

Art MakeArt() {
    Art a;
    a.card = RoundedRect(96, 96, 40, Rgb(255, 255, 255, 0.16f), Rgb(255, 255, 255, 0.07f));
    a.cardLine = RoundedOutline(96, 96, 40, 2, Rgb(255, 255, 255, 0.22f));
    a.pinkButton = RoundedRect(128, 128, 56, kBlush, kPink);
    a.goldButton = RoundedRect(128, 128, 56, Rgb(255, 224, 140), kAmber);
    a.greyButton = RoundedRect(128, 128, 56, kLavender, Rgb(120, 90, 200));
    a.chipOn = RoundedRect(96, 96, 44, kBlush, kPink);
    a.chipOff = RoundedOutline(96, 96, 44, 3, Rgb(255, 255, 255, 0.6f));
    a.field = RoundedRect(96, 96, 36, Rgb(255, 255, 255, 0.96f), Rgb(246, 236, 250, 0.96f));
    a.track = RoundedRect(64, 64, 26, Rgb(0, 0, 0, 0.28f), Rgb(0, 0, 0, 0.18f));
    a.fillBar = RoundedRect(512, 52, 26, kGold, kPink);
    a.bar = RoundedRect(40, 240, 18, kBlush, kLavender);
    // Plain white, because the image tint gives the colour: BuildProgress draws this ring once
    // faintly as the track and once in gold as the value.
    a.ring = Ring(220, 22, Color::White());
    a.star = Star(96, kGold);
    a.heart = Heart(96, kPink);
    a.check = CheckMark(64, Color::White());
    a.background = Gradient(16, 256, kPlum, kBerry, kRose);
    // The four arrays are read with the same index, so entry i of each describes avatar i; a fifth
    // avatar needs an entry in all four.
    const Color skins[] = {Rgb(255, 224, 200), Rgb(236, 190, 160), Rgb(250, 210, 185),
                           Rgb(205, 150, 120)};
    const Color hair[] = {Rgb(60, 30, 40), Rgb(240, 200, 110), Rgb(150, 70, 160), Rgb(30, 20, 30)};
    const Color dress[] = {kPink, kLavender, kGold, Rgb(90, 200, 190)};
    const Color back[] = {Rgb(255, 190, 210), Rgb(200, 185, 255), Rgb(255, 230, 170),
                          Rgb(170, 235, 225)};
    for (int i = 0; i < 4; ++i) a.avatar[i] = Avatar(160, skins[i], hair[i], dress[i], back[i]);
    a.glow = Disc(64, Rgb(255, 255, 255, 0.9f), Rgb(255, 220, 240, 0.9f));
    a.hand = Disc(96, kGold, kAmber);
    return a;
}

// Makes a child and places it. The size is added to the span between the anchors: with equal
// anchors it is the node's own size, and with anchors 0 to 1 it acts as a margin, so -80 across a
// card 1000 wide gives 920. The position runs from the anchor to the pivot, with y growing
// upwards.
Node& Rect(Node& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos,
           Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    Node& n = parent.AddChild(name);
    n.rect().anchorMin = anchorMin;
    n.rect().anchorMax = anchorMax;
    n.rect().pivot = pivot;
    n.rect().anchoredPosition = pos;
    n.rect().sizeDelta = size;
    return n;
}

// A node anchored to the top centre of `parent`, `y` down from its top edge.
Node& Top(Node& parent, const std::string& name, float x, float y, Vec2 size) {
    // The pivot is the top centre as well, so y marks the node's top edge whatever its height; it
    // is negated because y grows upwards.
    return Rect(parent, name, {0.5f, 1}, {0.5f, 1}, {x, -y}, size, {0.5f, 1});
}

Image& AddImage(Node& n, const std::shared_ptr<eng::Sprite>& sprite, Color color = Color::White(),
                Image::Type type = Image::Type::Simple) {
    auto& image = n.AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    image.type = type;
    return image;
}

Text& AddLabel(Node& n, std::string text, int size, Color color, TextAnchor alignment) {
    auto& t = n.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = color;
    t.alignment = alignment;
    // Labels lie on top of buttons, chips and fields, and must not catch the touches meant for
    // those.
    t.raycastTarget = false;
    return t;
}

Text& Label(Node& parent, const std::string& name, std::string text, int size, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    Node& n = Rect(parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    return AddLabel(n, std::move(text), size, color, alignment);
}

// A glassy card with a heading.
Node& Card(Node& column, const Art& art, const std::string& name, const std::string& heading,
           float y, float height) {
    // Fill, outline and heading are made here first, so whatever a builder adds to the returned
    // card draws over them.
    Node& card = Top(column, name, 0, y, {1000, height});
    AddImage(card, art.card, Color::White(), Image::Type::Sliced).raycastTarget = false;
    Node& line = Rect(card, "Line", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddImage(line, art.cardLine, Color::White(), Image::Type::Sliced).raycastTarget = false;
    Node& title = Rect(card, "Heading", {0, 1}, {1, 1}, {40, -22}, {-80, 48}, {0, 1});
    AddLabel(title, heading, 30, kSoft, TextAnchor::MiddleLeft);
    return card;
}

// The x in pos is the button's left edge from the parent's left side, and y its offset from the
// parent's middle; callers pass a negative y to leave room for the heading.
Node& MakeButton(Node& parent, const std::string& name, Vec2 pos, Vec2 size,
                 const std::shared_ptr<eng::Sprite>& sprite, const std::string& label) {
    Node& n = Rect(parent, name, {0, 0.5f}, {0, 0.5f}, pos, size, {0, 0.5f});
    AddImage(n, sprite, Color::White(), Image::Type::Sliced);
    n.AddComponent<eng::Button>();
    auto& text = Label(n, "Text", label, 40, Color::White());
    text.shadowColor = Rgb(90, 20, 60, 0.35f);
    text.shadowOffset = {0, -3};
    return n;
}

void BuildHeader(Node& column, const Art& art) {
    Node& title = Top(column, "Title", 0, 70, {1000, 90});
    auto& t =
        AddLabel(title, "Vorella 秀场 · UI Gallery", 66, Color::White(), TextAnchor::MiddleCenter);
    t.shadowColor = Rgb(20, 0, 30, 0.5f);
    t.shadowOffset = {0, -4};
    Node& sub = Top(column, "Subtitle", 0, 168, {1000, 50});
    AddLabel(sub, "每个控件与特效 — every widget and effect", 32, kSoft, TextAnchor::MiddleCenter);

    Node& stars = Top(column, "Stars", 0, 120, {900, 40});
    auto& p = stars.AddComponent<eng::ParticleEmitter>();
    p.sprite = art.star;
    p.emitFromRect = true;
    p.lifetime = {1.6f, 2.4f};
    p.speed = {40, 160};
    p.gravity = {0, -40};
    p.size = 34;
    p.spin = {-90, 90};
    p.startScale = 1;
    p.endScale = 0.4f;
    p.endColor = {1, 1, 1, 0};
    p.Burst(22);
}

void BuildButtons(Node& column, const Art& art) {
    Node& card = Card(column, art, "Buttons", "按钮 Buttons · 9-slice · grey material", 250, 250);
    Node& live = MakeButton(card, "Bt_Live", {40, -24}, {300, 120}, art.pinkButton, "开始直播");
    MakeButton(card, "Bt_Dress", {360, -24}, {280, 120}, art.goldButton, "换装");
    Node& locked = MakeButton(card, "Bt_Locked", {660, -24}, {300, 120}, art.greyButton, "已锁定");
    // Look and behaviour are set separately: the grey material changes only how the image draws,
    // and interactable turns the button off. The label has no such material and keeps its own
    // colour.
    locked.GetComponent<Image>()->material =
        std::make_shared<eng::Material>("Grey", eng::ShaderKind::Grey);
    locked.GetComponent<eng::Button>()->interactable = false;

    Node& hearts = Rect(live, "Hearts", {0.5f, 1}, {0.5f, 1}, {0, 0}, {120, 10});
    auto& p = hearts.AddComponent<eng::ParticleEmitter>();
    p.sprite = art.heart;
    p.angle = 90;
    p.spread = 70;
    p.speed = {110, 190};
    p.gravity = {0, -90};
    p.lifetime = {1.2f, 1.6f};
    p.size = 44;
    p.startColor = Color::White();
    p.endColor = {1, 1, 1, 0};
    p.startScale = 0.6f;
    p.endScale = 1.2f;
    p.emitFromRect = true;
    // A fixed seed, set before the burst, makes the random angles, speeds and lifetimes repeat
    // from run to run.
    p.Reseed(7);
    p.Burst(9);
}

void BuildProgress(Node& column, const Art& art) {
    Node& card =
        Card(column, art, "Progress", "填充 Fill · horizontal, vertical, radial", 530, 330);
    // Horizontal bar with a label.
    Node& track = Rect(card, "Track", {0, 1}, {0, 1}, {40, -110}, {560, 52}, {0, 1});
    AddImage(track, art.track, Color::White(), Image::Type::Sliced);
    Node& fill = Rect(track, "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The image covers the whole track and fillAmount decides how much is drawn: 0.68 of 560 is
    // about 381 units. The fans text below is a separate string and has to be kept in step by
    // hand.
    auto& f = AddImage(fill, art.fillBar, Color::White(), Image::Type::Filled);
    f.fillMethod = Image::FillMethod::Horizontal;
    f.fillAmount = 0.68f;
    Node& fans = Rect(card, "Fans", {0, 1}, {0, 1}, {40, -172}, {560, 44}, {0, 1});
    AddLabel(fans, "粉丝 Fans  6,800 / 10,000", 30, Color::White(), TextAnchor::MiddleLeft);

    // An equaliser of vertical fills.
    const float amounts[] = {0.35f, 0.8f, 0.55f, 0.95f, 0.45f, 0.7f};
    // Bars are 36 wide and step by 52, leaving gaps of 16. The sixth starts at 40 + 5 * 52 = 300
    // and ends at 336, short of the label at 370.
    for (int i = 0; i < 6; ++i) {
        Node& bar = Rect(card, "Bar" + std::to_string(i), {0, 0}, {0, 0},
                         {40 + 52.0f * static_cast<float>(i), 36}, {36, 80}, {0, 0});
        AddImage(bar, art.track, Color::White(), Image::Type::Sliced);
        Node& v = Rect(bar, "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto& img = AddImage(v, art.bar, Color::White(), Image::Type::Filled);
        img.fillMethod = Image::FillMethod::Vertical;
        img.fillAmount = amounts[i];
    }
    Node& eq = Rect(card, "EqLabel", {0, 0}, {0, 0}, {370, 36}, {240, 80}, {0, 0});
    AddLabel(eq, "人气 Heat", 30, kSoft, TextAnchor::MiddleLeft);

    // A radial ring around an avatar.
    Node& holder = Rect(card, "Radial", {1, 0.5f}, {1, 0.5f}, {-60, -20}, {220, 220}, {1, 0.5f});
    AddImage(holder, art.ring, Rgb(255, 255, 255, 0.14f));
    Node& ring = Rect(holder, "Ring", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& r = AddImage(ring, art.ring, kGold, Image::Type::Filled);
    r.fillMethod = Image::FillMethod::Radial360;
    r.fillOrigin = 2;
    r.fillAmount = 0.72f;
    Node& face = Rect(holder, "Avatar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 160});
    AddImage(face, art.avatar[1]);
    Node& pct = Rect(holder, "Percent", {0.5f, 0}, {0.5f, 0}, {0, -10}, {160, 40}, {0.5f, 1});
    AddLabel(pct, "72%", 30, kGold, TextAnchor::MiddleCenter);
}

void BuildChoices(Node& column, const Art& art) {
    Node& card =
        Card(column, art, "Choices", "开关 Toggle group · layout group · input field", 890, 300);
    // The width starts at 0 because the fitter sets it from the chips: 190 + 3 * 130 plus three
    // gaps of 18 is 634.
    Node& row = Rect(card, "Chips", {0, 1}, {0, 1}, {40, -86}, {0, 76}, {0, 1});
    auto& layout = row.AddComponent<eng::HorizontalLayoutGroup>();
    layout.spacing = 18;
    layout.childAlignment = TextAnchor::MiddleLeft;
    auto& fitter = row.AddComponent<eng::ContentSizeFitter>();
    fitter.horizontalFit = eng::ContentSizeFitter::Fit::PreferredSize;
    auto& group = row.AddComponent<eng::ToggleGroup>();
    const char* names[] = {"全部 All", "上衣", "裙子", "配饰"};
    const float widths[] = {190, 130, 130, 130};
    for (int i = 0; i < 4; ++i) {
        Node& chip = row.AddChild("Chip" + std::to_string(i));
        chip.rect().sizeDelta = {widths[i], 72};
        AddImage(chip, art.chipOff, Color::White(), Image::Type::Sliced);
        // The on-state image lies above the outline but is made before the label, so the name
        // stays readable in both states.
        Node& on = Rect(chip, "On", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto& onImage = AddImage(on, art.chipOn, Color::White(), Image::Type::Sliced);
        onImage.raycastTarget = false;
        Label(chip, "Text", names[i], 30, Color::White());
        auto& toggle = chip.AddComponent<eng::Toggle>();
        // The toggle shows this image according to its state. Graphic and group are both set
        // before SetIsOn, so the starting state meets a complete toggle; only chip 1 starts on.
        toggle.graphic = &onImage;
        toggle.SetGroup(&group);
        toggle.SetIsOn(i == 1, false);
    }
    Node& check = Rect(card, "Check", {1, 1}, {1, 1}, {-40, -86}, {76, 76}, {1, 1});
    AddImage(check, art.chipOn, Color::White(), Image::Type::Sliced);
    Node& mark = Rect(check, "Mark", {0, 0}, {1, 1}, {0, 0}, {-8, -8});
    AddImage(mark, art.check);

    // Text and placeholder fill the same box, 28 in from the sides and 10 from top and bottom, as
    // 56 and 20 are split between opposite edges. The InputField points at both, and their nodes
    // are its children.
    const auto field = [&](const std::string& name, float x, float width,
                           const std::string& value) {
        Node& n = Rect(card, name, {0, 0}, {0, 0}, {x, 32}, {width, 96}, {0, 0});
        AddImage(n, art.field, Color::White(), Image::Type::Sliced);
        Node& textNode = Rect(n, "Text", {0, 0}, {1, 1}, {0, 0}, {-56, -20});
        auto& text = AddLabel(textNode, "", 36, kInk, TextAnchor::MiddleLeft);
        text.wrap = false;
        Node& holderNode = Rect(n, "Placeholder", {0, 0}, {1, 1}, {0, 0}, {-56, -20});
        auto& holder =
            AddLabel(holderNode, "输入主播名字…", 36, Rgb(150, 120, 160), TextAnchor::MiddleLeft);
        auto& input = n.AddComponent<eng::InputField>();
        input.textComponent = &text;
        input.placeholder = &holder;
        input.characterLimit = 12;
        // Set after the text and placeholder are connected, so the value has somewhere to appear.
        input.SetTextWithoutNotify(value);
        return &input;
    };
    field("NameEmpty", 40, 450, "");
    field("NameFilled", 510, 450, "Lumi 露米");
}

void BuildScroller(Node& column, const Art& art) {
    Node& card = Card(column, art, "Scroller", "滚动 ScrollRect · RectMask", 1220, 270);
    Node& view = Rect(card, "Viewport", {0, 0}, {1, 0}, {0, 28}, {-80, 176}, {0.5f, 0});
    view.AddComponent<eng::RectMask>();
    AddImage(view, art.track, Rgb(255, 255, 255, 0.5f), Image::Type::Sliced);
    // The row is wider than its window: 9 * 150 for the avatars, 8 * 22 for the gaps and 32 of
    // padding make 1558, against a viewport of 1000 - 80 = 920. Starting at -90 shows it already
    // scrolled, with the first avatar cut off.
    Node& content = Rect(view, "Content", {0, 0.5f}, {0, 0.5f}, {-90, 0}, {0, 176}, {0, 0.5f});
    auto& layout = content.AddComponent<eng::HorizontalLayoutGroup>();
    layout.spacing = 22;
    layout.padding = {16, 16, 8, 8};
    layout.childAlignment = TextAnchor::MiddleLeft;
    content.AddComponent<eng::ContentSizeFitter>().horizontalFit =
        eng::ContentSizeFitter::Fit::PreferredSize;
    for (int i = 0; i < 9; ++i) {
        Node& a = content.AddChild("Avatar" + std::to_string(i));
        a.rect().sizeDelta = {150, 150};
        AddImage(a, art.avatar[i % 4]);
    }
    auto& scroll = view.AddComponent<eng::ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = true;
    scroll.vertical = false;
}

void BuildTexts(Node& column, const Art& art) {
    Node& card = Card(column, art, "Texts", "文字 Text · wrap, align · CanvasGroup α", 1520, 230);
    Node& body = Rect(card, "Body", {0, 0}, {0, 1}, {40, 26}, {600, -96}, {0, 0});
    auto& t = AddLabel(body,
                       "今晚的对决：三位评委、三件单品，粉丝投出的每一颗钻石都算数。"
                       "Wrap mixes 中文 and English words cleanly.",
                       28, Color::White(), TextAnchor::UpperLeft);
    t.lineSpacing = 1.1f;
    Node& faded = Rect(card, "Faded", {1, 0}, {1, 0}, {-40, 26}, {300, 108}, {1, 0});
    // The group fades the image and the label under it together, so neither needs an alpha in its
    // own colour.
    faded.AddComponent<eng::CanvasGroup>().alpha = 0.45f;
    AddImage(faded, art.goldButton, Color::White(), Image::Type::Sliced);
    Label(faded, "Text", "α 0.45", 40, Color::White());
}

void BuildGuide(Node& column, const Art& art) {
    Node& card = Card(column, art, "Guide", "引导遮罩 Guide mask", 1770, 130);
    Node& next = MakeButton(card, "Bt_Next", {640, -16}, {300, 84}, art.pinkButton, "下一步");

    // The overlay covers the card and cuts a soft elliptic hole around the button.
    Node& mask = Rect(card, "Mask", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto material = std::make_shared<eng::Material>("GuideMask", eng::ShaderKind::GuideMask);
    // The hole is given in world coordinates, so the button's centre is carried through its
    // parents' transforms. It is measured once, here: if the button moves or the canvas scale
    // changes later, these values have to be set again.
    const eng::RectF r = eng::GetLocalRect(next);
    const eng::Affine2D toWorld = eng::LocalToWorld(next);
    const eng::Vec2 c = toWorld.Apply({r.x + r.w / 2, r.y + r.h / 2});
    material->Set("centerX", c.x);
    material->Set("centerY", c.y);
    // Only lengths are wanted, so ApplyVector is used and the translation stays out. Before
    // scaling, 0.6 * 300 gives 180 where half the button is 150, and 0.66 * 84 gives about 55
    // where half is 42.
    material->Set("halfWidth", toWorld.ApplyVector({r.w * 0.6f, 0}).Length());
    material->Set("halfHeight", toWorld.ApplyVector({0, r.h * 0.66f}).Length());
    material->Set("shape", 1);
    material->Set("feather", 16);
    auto& overlay = AddImage(mask, nullptr, Rgb(10, 0, 20, 0.72f));
    overlay.material = material;
    // The overlay was made after the button and would otherwise draw over it, darkening it
    // wherever the hole's soft edge reaches.
    next.SetAsLastSibling();
    Node& hint = Rect(card, "Hint", {0, 0}, {0, 1}, {40, 0}, {560, -40}, {0, 0});
    AddLabel(hint, "只有亮起的按钮可以点 ✧ only the lit button", 28, Color::White(),
             TextAnchor::MiddleLeft);
    Node& pointer = Rect(next, "Hand", {1, 0}, {1, 0}, {-10, 10}, {56, 56});
    AddImage(pointer, art.star, Color::White()).raycastTarget = false;
}

}  // namespace

// A 1080 by 1920 screen gives 1.778, just over the limit, and matches the width; 1536 by 2048
// gives 1.33 and matches the height. With a width of 0 the float division yields infinity or NaN,
// and the result is 0.
float MatchForScreen() {
    const float ratio =
        static_cast<float>(eng::Screen::height()) / static_cast<float>(eng::Screen::width());
    return ratio < 1.77f ? 1.0f : 0.0f;
}

void BuildGallery(eng::World& world) {
    const Art art = MakeArt();
    Node& canvas = eng::CreateCanvas(world, "Canvas", 0, MatchForScreen());
    Node& up = eng::CreateCanvas(world, "UpCanvas", 10, MatchForScreen());

    Node& bg = Rect(canvas, "Background", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddImage(bg, art.background).raycastTarget = false;
    Node& glow = Rect(canvas, "Glow", {0.5f, 1}, {0.5f, 1}, {0, 80}, {1400, 700});
    AddImage(glow, art.glow, Rgb(255, 140, 200, 0.16f)).raycastTarget = false;

    // The content keeps the reference width and stays centred on wider screens.
    Node& column = Rect(canvas, "Column", {0.5f, 0}, {0.5f, 1}, {0, 0}, {1080, 0});
    // Nothing stacks the cards but their own y and height: Buttons runs from 250 to 500, Progress
    // from 530 to 860, and Guide ends at 1770 + 130 = 1900. Making one taller means moving the
    // cards under it.
    BuildHeader(column, art);
    BuildButtons(column, art);
    BuildProgress(column, art);
    BuildChoices(column, art);
    BuildScroller(column, art);
    BuildTexts(column, art);
    BuildGuide(column, art);

    // A toast on the canvas above, over the header.
    Node& toast = Rect(up, "Toast", {0.5f, 1}, {0.5f, 1}, {330, -232}, {300, 64});
    AddImage(toast, art.goldButton, Color::White(), Image::Type::Sliced).raycastTarget = false;
    Label(toast, "Text", "UpCanvas 提示", 28, kInk);
}

}  // namespace app
