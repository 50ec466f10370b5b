/*
 * Reads the table side of a dungeon entry through the row of its server group, and adds fast
 * clears to the server's count.
 */
#include "world/data/dungeon_info.h"

#include "config/config_mng.h"
#include "config/rows/scene_rows.h"
#include "protocol/messages/pt_ret_fast_copy_e127.h"

DungeonInfo::DungeonInfo(const qz::net::NetBase::copy_times& data) : serverData(data) {}
DungeonInfo::DungeonInfo(const qz::net::NetBase::match_succ_list& data) : serverMatchPlayerData(data) {}
DungeonInfo::DungeonInfo(const qz::net::NetBase::item_list& data) : serverDrop(data) {}

void DungeonInfo::Update(const pt_ret_fast_copy_e127& msg) {
    // Adds to the stored count, whereas the copy_times overload replaces the whole record.
    serverData.times += msg.times;
}

std::shared_ptr<const DungeonRef> DungeonInfo::RefNumDate() const {
    // A row set in refNumDate takes precedence over the record's group. The lookup below is not
    // cached, so each getter repeats it while the field is null.
    if (refNumDate) return refNumDate;
    return ConfigMng::Instance().GetDungeonRef(static_cast<int>(serverData.group_id));
}

int DungeonInfo::DGContentID() const {
    const std::shared_ptr<const DungeonRef> row = RefNumDate();
    return row ? row->id : 0;
}

int DungeonInfo::DGPersonInto() const {
    const std::shared_ptr<const DungeonRef> row = RefNumDate();
    return row ? row->dungeonScene : 0;
}

std::string DungeonInfo::DGContentIntro() const {
    const std::shared_ptr<const DungeonRef> row = RefNumDate();
    return row ? row->dungeonDes : std::string();
}
