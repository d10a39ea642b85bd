#include "game/live/LiveStreamer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/rig/RigGraphic.h"
#include "engine/tween/MemberTweens.h"
#include "game/config/GlobalExcelData.h"
#include "game/ui/UiManager.h"

LiveStreamer::LiveStreamer(eng::Node& parent, int peopleId) : peopleId_(peopleId) {
    const PeopleExcelItem* row = GlobalExcelData::peopleExcelData.GetPeopleExcelItem(peopleId);
    if (!row) eng::Log::Error("People " + std::to_string(peopleId) + ": no row for a streamer");
    std::shared_ptr<eng::RigData> data;
    if (row) {
        if (UiManager* manager = UiManager::_instance.get()) data = manager->LoadRig(row->Body);
        if (!data)
            eng::Log::Error("People " + std::to_string(peopleId) + ": no rig " +
                            std::to_string(row->Body));
    }
    eng::RigGraphic& graphic = eng::RigGraphic::Create(parent, data);
    graphic.node().SetName(std::to_string(row ? row->Body : 0));
    node_ = &graphic.node();
    graphic_ = &graphic;
}

void LiveStreamer::InitData(int peopleID, int defaultaniid) {
    peopleId_ = peopleID;
    const PeopleExcelItem* row = GlobalExcelData::peopleExcelData.GetPeopleExcelItem(peopleID);
    defaultAnimation_ = defaultaniid != -1 ? defaultaniid : (row ? row->DefaultMoveAnine : -1);
}

void LiveStreamer::DressBody() {
    worn_.clear();
    if (defaultAnimation_ != -1) SetAnimation(defaultAnimation_, true);
}

void LiveStreamer::SetRig(int) {}

void LiveStreamer::TakeOn(int id, bool) {
    worn_.push_back(id);
}

void LiveStreamer::ClearAllSlotData() {
    worn_.clear();
}

bool LiveStreamer::SetAnimation(int AnimeId, bool setdefault) {
    lastAnimation_ = AnimeId;
    if (setdefault) defaultAnimation_ = AnimeId;
    const MoveAnimeExcelItem* row =
        GlobalExcelData::moveAnimeExcelData.GetMoveAnimeExcelItem(AnimeId);
    eng::RigGraphic* graphic = graphic_.get();
    if (!row || !graphic) {
        if (!row) eng::Log::Error("MoveAnime " + std::to_string(AnimeId) + ": no row");
        return false;
    }
    graphic->SetAnimation(row->MoveAnimeID, setdefault);
    return true;
}

void LiveStreamer::SetColor(eng::Color color, bool needani) {
    eng::RigGraphic* graphic = graphic_.get();
    if (!graphic) return;
    if (needani)
        eng::DOColor(*graphic, color, 0.5f);
    else
        graphic->color = color;
}

void LiveStreamer::SetRotate(float x, float y, float z) {
    if (eng::Node* n = node_.get()) n->rect().localEulerAngles = {x, y, z};
}

void LiveStreamer::SetShowBorder(bool) {}

void LiveStreamer::PlayGuanghuan() {}
