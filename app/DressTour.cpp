/*
 * Builds the wardrobe pictures of the tour. Every builder registered here starts from DressScene,
 * which resets the player and initialises DressData. The panel and popup stops then dress a main
 * streamer, open the panel on a tab and try on or choose something. The order matters, because
 * DressData holds the main rig, the open tab, the cell list and the saved looks that later steps
 * use. BuildOutfits opens no panel and lays out eight separate streamers on one sheet.
 */
#include "app/DressTour.h"

#include <string>
#include <vector>

#include "app/FirstScene.h"
#include "app/Tour.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/GameMain.h"
#include "game/core/PlayerData.h"
#include "game/dress/AffirmPanel.h"
#include "game/dress/DressData.h"
#include "game/dress/DressItem.h"
#include "game/dress/DressPanel.h"
#include "game/dress/MyLooks.h"
#include "game/dress/RigItemData.h"
#include "game/dress/RigPeopleItem.h"
#include "game/dress/TypeItem.h"
#include "game/foundation/EventCenter.h"
#include "game/ui/UiCommBg.h"

namespace app {
namespace {

// Where the main menu keeps its streamer: the menu's character node sits 605 units below the
// centre of "peopleroot" at three quarters of its size.
constexpr float kMenuY = -605;
constexpr float kMenuScale = 0.75f;

// Tables are loaded only when the slot table is still empty, so later stops reuse them, while the
// player's values are reset for every stop. The tables come first because DressData and the looks
// are built from their ids.
FirstScene DressScene(eng::World& world) {
    if (GlobalExcelData::slotExcelData.items.empty()) GlobalExcelData::LoadConfigDataTable();
    PlayerData::RestoreStartValues();
    FirstScene scene = BuildFirstScene(world, PackagedAssets());
    // The shipped scene's setting: video-locked items show their marker.
    eng::Node& host = world.CreateNode("GameMain");
    // The node is left inactive so that GameMain does not wake and run its start-up; the instance
    // pointer is therefore set by hand below, after the flag.
    host.SetActive(false);
    GameMain& main = host.AddComponent<GameMain>();
    main._isLoadMovie = true;
    GameMain::_instance = &main;
    // Lets go of the instance an earlier stop may have filled, so that Init does not run on top of
    // its state.
    SingleTon<DressData>::SetInstance(nullptr);
    DressData::Instance().Init();
    if (UiCommBg* bg = UiCommBg::Ins()) {
        bg->SetShow();
        bg->SetItem(0);
    }
    return scene;
}

// Dresses the character from DressData's main body data, so DressScene must have run. The data is
// copied into the rig before DressBody draws from it, and SetMainRig comes last, when the rig is
// fully dressed.
RigPeopleItem& MainStreamer(FirstScene& scene) {
    eng::Node& root = scene.manager->node().AddChild("peopleroot");
    RigPeopleItem& people = RigPeopleItem::Create(root);
    eng::SetLocalPosition(people.node(), {0, kMenuY, 0});
    people.SetScale(kMenuScale, false, 0);
    people.InitData(10000, -1);
    people.rigData->InitBodyData(DressData::Instance().MainBodyDataDic);
    people.DressBody();
    DressData::Instance().SetMainRig(&people);
    return people;
}

// Looks only through the cells DressData lists at this moment and skips empty entries; null means
// that no listed cell has the id.
DressItem* Cell(int id) {
    for (const auto& cell : DressData::Instance().TargetDressList) {
        if (cell && cell->id == id) return cell.get();
    }
    return nullptr;
}

// Returns null when there is no panel. For any tab but Body, the group is stored first, because
// UpdateTypeItem and the listeners of the broadcast take no other hint of which tab is open than
// that value and the slot sent with it. Body skips the switch and keeps the tab that Show opens.
DressPanel* OpenPanel(BigEquipType slot) {
    DressPanel* panel = DressPanel::Ins();
    if (!panel) return nullptr;
    panel->Show();
    if (slot != BigEquipType::Body) {
        DressData::Instance().currentOpenGroup = slot;
        DressData::Instance().UpdateTypeItem();
        EventCenter::Broadcast(DressEnumType::UpdateDressGroup, slot);
    }
    return panel;
}

// Does nothing when the panel or the cell is missing, so a wrong id leaves a picture without the
// item rather than stopping the tour.
void Tap(DressPanel* panel, int id) {
    if (DressItem* cell = Cell(id); panel && cell) panel->OnItemTap(*cell);
}

void BuildDressPanel(eng::World& world) {
    FirstScene scene = DressScene(world);
    MainStreamer(scene);
    DressPanel* panel = OpenPanel(BigEquipType::Dress);
    Tap(panel, 103002);
}

void BuildDressPanelFace(eng::World& world) {
    FirstScene scene = DressScene(world);
    MainStreamer(scene);
    DressPanel* panel = OpenPanel(BigEquipType::Hair);
    Tap(panel, 100003);
}

// The player's initial dressing with `pieces` put on: a look as the panel saves it.
DressDic LookOf(const DressDic& pieces) {
    // Slots that pieces does not name keep the item of character 10000's initial dressing. To get
    // rid of an initial item a look has to name its slot, as the -1 entries below do.
    RigItemData look;
    look.InitBodyData(GlobalExcelData::peopleExcelData.GetInitialDressUp(10000));
    for (const auto& [slot, item] : pieces) look.PutDressIDForType(slot, item);
    return look.DressBodyDataDic;
}

// Four saved looks, the third naming a hair the tables no longer have (its slot shows the mark),
// four empty slots; the second look is worn and chosen.
void BuildDressPanelLooks(eng::World& world) {
    FirstScene scene = DressScene(world);
    MainStreamer(scene);
    MyLooks& looks = DressData::Instance().Looks;
    // Looks 0 and 2 carry an item in slot 103 and pass -1 for slots 104 and 106; looks 1 and 3
    // fill 104 and 106 and leave 103 out. Item ids here are the slot times 1000 plus a number:
    // 99002 is item 2 of slot 99.
    looks.Save(0, LookOf({{99, 99002},
                          {100, 100005},
                          {101, 101004},
                          {102, 102003},
                          {103, 103002},
                          {104, -1},
                          {106, -1},
                          {108, 108004}}));
    looks.Save(1, LookOf({{99, 99001},
                          {100, 100003},
                          {101, 101002},
                          {102, 102002},
                          {104, 104002},
                          {106, 106002},
                          {108, 108002}}));
    looks.Save(2, LookOf({{99, 99003},
                          {100, 100099},
                          {101, 101003},
                          {102, 102001},
                          {103, 103010},
                          {104, -1},
                          {106, -1},
                          {108, 108003}}));
    looks.Save(3, LookOf({{99, 99005},
                          {100, 100008},
                          {101, 101001},
                          {102, 102005},
                          {104, 104003},
                          {106, 106004},
                          {108, 108007}}));
    DressPanel* panel = OpenPanel(BigEquipType::Dress);
    // Looks are counted from 0, so 1 is the second one. All four are saved before the panel opens.
    if (panel) panel->OnLookTap(1);
}

void BuildAffirmPanel(eng::World& world) {
    FirstScene scene = DressScene(world);
    RigPeopleItem& people = MainStreamer(scene);
    PlayerData::Diamond = 860;
    OpenPanel(BigEquipType::Hair);
    // The popup is given what was worn before the try-on, so this map has to be taken before
    // TakeOn changes the rig.
    const eng::IntMap before = people.rigData->ToIntMap();
    people.TakeOn(100011, false);
    if (AffirmPanel* popup = AffirmPanel::Ins()) popup->SetShow(100011, before);
}

// Eight looks that between them use every slot.
const std::vector<DressDic>& Looks() {
    // Built once, on the first call, and shared by reference after that. Together the looks cover
    // slots 99 to 114. Each has an item in either 103 or 104, never both, and they go to the rig
    // as they stand, without LookOf filling gaps from the initial dressing.
    static const std::vector<DressDic> looks = {
        {{99, 99001},
         {100, 100003},
         {101, 101002},
         {102, 102002},
         {104, 104002},
         {106, 106002},
         {108, 108002},
         {110, 110001},
         {113, 113001}},
        {{99, 99002},
         {100, 100005},
         {101, 101004},
         {102, 102003},
         {103, 103002},
         {108, 108004},
         {109, 109004},
         {111, 111001},
         {112, 112001}},
        {{99, 99003},
         {100, 100008},
         {101, 101003},
         {102, 102001},
         {104, 104003},
         {105, 105001},
         {106, 106004},
         {108, 108003},
         {110, 110003}},
        {{99, 99004},
         {100, 100006},
         {101, 101005},
         {102, 102004},
         {104, 104005},
         {107, 107002},
         {108, 108006},
         {109, 109002},
         {113, 113002}},
        {{99, 99001},
         {100, 100009},
         {101, 101002},
         {102, 102002},
         {104, 104008},
         {105, 105002},
         {106, 106003},
         {108, 108007},
         {111, 111003}},
        {{99, 99005},
         {100, 100011},
         {101, 101006},
         {102, 102005},
         {103, 103010},
         {108, 108008},
         {109, 109006},
         {114, 114003}},
        {{99, 99002},
         {100, 100012},
         {101, 101005},
         {102, 102004},
         {103, 103012},
         {108, 108009},
         {111, 111005},
         {112, 112005},
         {114, 114001}},
        {{99, 99003},
         {100, 100010},
         {101, 101003},
         {102, 102003},
         {104, 104916},
         {107, 107917},
         {109, 109918},
         {110, 110005},
         {113, 113912}},
    };
    return looks;
}

}  // namespace

// Places the looks in two rows of four. Positions count from the canvas centre, with y pointing
// up, and each y is where the soles stand.
void BuildOutfits(eng::World& world) {
    FirstScene scene = DressScene(world);
    const eng::RectF canvas = eng::GetLocalRect(scene.manager->node());
    eng::Node& sheet = scene.manager->node().AddChild("Outfits");
    sheet.rect().anchorMin = {0, 0};
    sheet.rect().anchorMax = {1, 1};
    sheet.rect().sizeDelta = {0, 0};
    const int columns = 4;
    const float cellW = canvas.w / columns, rowH = canvas.h / 2;
    // The tighter of width and height decides. On a 1080 by 1920 canvas a cell is 270 by 960, both
    // ratios are 1 and the scale is 0.46.
    const float scale = 0.46f * std::min(cellW / 270.0f, rowH / 960.0f);
    // Two rows of streamers (about 1480 rig units from the soles to the top of the hair) with
    // equal gaps below the top bar, between the rows and above the bottom edge.
    const float tall = 1480 * scale, top = 100, bottom = 40;
    // On that canvas tall is 680.8, so the gap is (1920 - 100 - 40 - 1361.6) / 3, about 139.5. The
    // clamp stops a very short canvas from giving a negative gap, which would make the rows
    // overlap.
    const float gap = std::max(0.0f, (canvas.h - top - bottom - 2 * tall) / 3);
    for (std::size_t i = 0; i < Looks().size(); ++i) {
        const float x = (static_cast<float>(i % columns) + 0.5f) * cellW - canvas.w / 2;
        const float row = static_cast<float>(i / columns);
        // With the same numbers the first row stands at about 40 and the second at about -780,
        // which leaves the gap plus 40 above the bottom edge at -960.
        const float y = canvas.h / 2 - (top + (gap + tall) * (row + 1));
        eng::Node& spot = sheet.AddChild("spot" + std::to_string(i));
        spot.rect().sizeDelta = {cellW * 0.9f, cellW * 0.26f};
        eng::SetLocalPosition(spot, {x, y, 0});
        auto& glow = spot.AddComponent<eng::Image>();
        glow.sprite = scene.manager->LoadSprite("outfits", "Assets/Vorella/Par/glow");
        glow.color = {1, 0.72f, 0.85f, 0.75f};
        eng::Node& root = sheet.AddChild("look" + std::to_string(i));
        eng::SetLocalPosition(root, {x, y, 0});
        RigPeopleItem& people = RigPeopleItem::Create(root);
        people.SetScale(scale, false, 0);
        people.InitData(10000, -1);
        people.rigData->InitBodyData(Looks()[i]);
        people.DressBody();
    }
}

void RegisterDressTourStops() {
    // Frames: the panel slides in for 0.7 s and the character zooms for 0.5 s.
    Tour::Register({"DressPanel", BuildDressPanel, 70});
    Tour::Register({"DressPanelFace", BuildDressPanelFace, 70});
    Tour::Register({"DressPanelLooks", BuildDressPanelLooks, 70});
    // The sheet has no slide or zoom to wait for, so a few frames are enough.
    Tour::Register({"Outfits", BuildOutfits, 4});
    Tour::Register({"AffirmPanel", BuildAffirmPanel, 70});
}

}  // namespace app
