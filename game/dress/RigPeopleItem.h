#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/rig/AnimationState.h"
#include "engine/rig/RigData.h"
#include "engine/rig/RigGraphic.h"
#include "game/dress/BigEquipType.h"
#include "game/dress/BurstReplay.h"
#include "game/dress/RigItemData.h"
#include "game/ui/UiItemBase.h"

struct ClashEquipExcelItem;

// A dressable streamer shown as a UI element: the body rig drawn by a RigGraphic, dressed by
// copying the setup attachments of each dress item's own rig onto the slots of the same name.
//
// Put one on screen (the menu, the show, the photo studio):
//
//   RigPeopleItem& people = RigPeopleItem::Create(parentNode);   // body rig DefaultRigID
//   people.InitData(10000, -1);            // whose dressing and default animation (people id)
//   people.DressBody();                    // draw that person's initial outfit, or:
//   people.rigData->InitBodyData(DressData::Instance().MainBodyDataDic); people.DressBody();
//
// The character lives on its own node (named by the rig id) under `trans` and dies with it;
// hold it as eng::Handle<RigPeopleItem>, which reads empty once the node is destroyed. The
// wardrobe zoom moves `trans`; SetScale/SetRotate act on the character's own node.
//
// The dressing map (`rigData`) and the pictures stay in step through TakeOn(id, true), TakeOff,
// DressBody and ClearAllSlotData; SetRig and defaults worn by the rules change pictures only.
// Bad data (an item without a row or a rig, a slot the body lacks, a damaged dressing text) is
// logged with its id and skipped; the rest of the outfit is still dressed. Main thread.
class RigPeopleItem : public eng::Behaviour, public UiItemBase {
  public:
    // Builds a character of rig `id` under `trans`: its node (named `id`), the hidden selection
    // border and the hidden dress-change sparkle. Always returns a character; a rig that cannot
    // be loaded gives one that draws nothing (logged).
    static RigPeopleItem& Create(eng::Node& trans, int id = DefaultRigID);

    eng::Handle<eng::Node> trans;
    std::shared_ptr<eng::Material> mat;
    std::shared_ptr<eng::RigData> playerData;
    eng::Handle<eng::RigGraphic> graphic;
    // Move-animation id the character returns to; -1 until set.
    int defaultAnimationid = -1;
    int roleid = 0;
    // Null until InitData.
    std::unique_ptr<RigItemData> rigData;
    eng::Handle<eng::Node> effectpar;
    eng::Handle<eng::Node> peopleborder;
    bool isguanghuanplay = false;
    // Attachments hidden by a covering piece, by slot name, kept to be restored.
    std::map<std::string, std::shared_ptr<const eng::Attachment>> slotUnload;
    const std::array<std::string, 4> lsts_body{"lsts_armR_up", "lsts_armR_down", "lsts_armL_up",
                                               "lsts_armL_down"};

    eng::Skeleton* skeleton();

    // Sets who is shown: `rigData` from people row `peopleID` (not drawn yet) and the default
    // animation (`defaultaniid`, or the row's when -1).
    void InitData(int peopleID, int defaultaniid);
    // Clears every piece and wears the dressing map in its order (key 99 through the body
    // item's ChainDress).
    void DressBody();
    // The outfit of people row `suitID` (map and pictures), with that row's animation as a
    // one-shot.
    void DressBody(int suitID);
    // Puts the pieces of people row `id` over what is worn, without clearing, without rules and
    // without touching the map; plays the row's animation as a one-shot.
    void SetRig(int id);

    // Takes off what clashes in the item's slot, wears it, fills a bare torso or legs with the
    // defaults, and records it in the map when `isSave`.
    void TakeOn(int id, bool isSave);
    // Takes the item off and wears its slot's default item (recorded), if the slot has one.
    void TakeOff(int id);
    // Clears every slot but the naked body and the hands.
    void ClearAllSlot();
    // ClearAllSlot and the map back to the person's initial dressing (not drawn).
    void ClearAllSlotData();

    // The animation state machine: a default animation and at most one one-shot over it.
    // With `setdefault` false and a default set, plays `AnimeId` once and returns to the default;
    // refused (false) while another one-shot runs. With `setdefault`, `AnimeId` becomes the
    // default (a repeat of the current default keeps it running). False for an id without a
    // move-animation row or an animation the rig lacks (logged).
    bool SetAnimation(int AnimeId, bool setdefault);
    // The show's direct animation: plays `AnimeId` with `isLoop`; returns 2 s when `isStatic` is
    // false, else the animation's length (0 when it cannot play). Ends any one-shot.
    float SetAnimationForLive(int AnimeId, bool isStatic, bool isLoop);
    // Whether a one-shot is playing over the default.
    bool OneShotRunning() const { return oneShotRunning_; }

    void SetScale(float scale, bool needani, float anitime);
    void SetRotate(float x, float y, float z);
    void SetColor(eng::Color color, bool needani);
    void SetShowBorder(bool bordershow);
    // Shows the dress-change sparkle for 1.5 s (scaled); a call while it shows does nothing.
    void PlayGuanghuan();

    // The character's slot of that name, cached; null when the body has none.
    eng::Slot* GetSlot(const std::string& slotName);
    // The names of the naked-body and hand slots ClearAllSlot keeps.
    const std::set<std::string>& BodySlots();

  protected:
    void Update() override;

  private:
    void WearOnForDress(int skeletonPth, bool isClash);
    void TakeOffForDress(int skeletonPth);
    void TakeOffClash(int id);
    void InitDefaultDress(int slotID);
    void CoatSpecialCallBack(int id);
    // The ids a dress item is worn as: a body item's ChainDress, else the item itself.
    static std::vector<int> WornIds(int id);
    void SetPiece(const std::string& slotName, std::shared_ptr<const eng::Attachment> attachment);
    void QueueCover(const std::string& slotName);
    void WaitWear(const std::string& slotName);
    void RestoreCovered(const std::string& slotName);
    // The clash-equipment rows by slot name, taken on first use.
    void TakeClashTable();
    const ClashEquipExcelItem* ClashRow(const std::string& slotName);
    void AniMationCallBack(eng::TrackEntry& entry);
    bool PlayDefault();

    std::map<std::string, eng::Slot*> m_Slot;
    std::set<std::string> bodySlots_;
    bool bodySlotsBuilt_ = false;
    std::map<std::string, const ClashEquipExcelItem*> ClashTable;
    bool clashTableTaken_ = false;
    // Cover passes due once the frame they were asked in has passed.
    std::vector<std::pair<std::string, std::uint64_t>> pendingCover_;
    bool oneShotRunning_ = false;
    // The sparkle's bursts, fired again at each show.
    BurstReplay sparkle_;
    float guanghuanLeft_ = 0;
};
