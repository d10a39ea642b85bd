/*
 * Wraps one RigPeopleItem behind a handle and keeps a small record of what was asked of it: the
 * People id, the pieces worn and the last animation. Each forwarding method fetches the character
 * afresh and passes the call on only if it still exists; the record is updated either way. Outfit
 * data comes first (InitData, then perhaps UseSavedOutfit), DressBody draws it, and TakeOn
 * follows, because DressBody empties the worn list.
 */
#include "game/live/LiveStreamer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/config/GlobalExcelData.h"
#include "game/dress/BigEquipType.h"
#include "game/dress/DressData.h"
#include "game/dress/RigPeopleItem.h"

LiveStreamer::LiveStreamer(eng::Node& parent, int peopleId) : peopleId_(peopleId) {
    const PeopleExcelItem* row = GlobalExcelData::peopleExcelData.GetPeopleExcelItem(peopleId);
    // A missing row does not stop construction: the character is still created, on DefaultRigID.
    if (!row) eng::Log::Error("People " + std::to_string(peopleId) + ": no row for a streamer");
    RigPeopleItem& people = RigPeopleItem::Create(parent, row ? row->Body : DefaultRigID);
    people_ = &people;
    node_ = &people.node();
}

void LiveStreamer::InitData(int peopleID, int defaultaniid) {
    peopleId_ = peopleID;
    if (RigPeopleItem* p = people_.get()) p->InitData(peopleID, defaultaniid);
}

bool LiveStreamer::UseSavedOutfit() {
    RigPeopleItem* p = people_.get();
    const eng::IntMap& saved = DressData::Instance().MainBodyDataDic;
    // These checks come before any change, so a false return leaves the dressing as it was.
    if (!p || !p->rigData || saved.empty()) return false;
    p->rigData->InitBodyData(saved);
    return true;
}

void LiveStreamer::DressBody() {
    worn_.clear();
    if (RigPeopleItem* p = people_.get()) p->DressBody();
}

void LiveStreamer::SetRig(int id) {
    if (RigPeopleItem* p = people_.get()) p->SetRig(id);
}

void LiveStreamer::TakeOn(int id, bool isSave) {
    // Duplicates are not filtered: the same id put on twice appears twice in Worn().
    worn_.push_back(id);
    if (RigPeopleItem* p = people_.get()) p->TakeOn(id, isSave);
}

void LiveStreamer::ClearAllSlotData() {
    worn_.clear();
    if (RigPeopleItem* p = people_.get()) p->ClearAllSlotData();
}

bool LiveStreamer::SetAnimation(int AnimeId, bool setdefault) {
    lastAnimation_ = AnimeId;
    RigPeopleItem* p = people_.get();
    return p && p->SetAnimation(AnimeId, setdefault);
}

void LiveStreamer::SetColor(eng::Color color, bool needani) {
    if (RigPeopleItem* p = people_.get()) p->SetColor(color, needani);
}

void LiveStreamer::SetRotate(float x, float y, float z) {
    if (RigPeopleItem* p = people_.get()) p->SetRotate(x, y, z);
}

void LiveStreamer::SetShowBorder(bool bordershow) {
    if (RigPeopleItem* p = people_.get()) p->SetShowBorder(bordershow);
}

void LiveStreamer::PlayGuanghuan() {
    if (RigPeopleItem* p = people_.get()) p->PlayGuanghuan();
}
