#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "protocol/records/copy_times.h"
#include "protocol/records/item_list.h"
#include "protocol/records/match_succ_list.h"

struct DungeonRef;
struct pt_ret_fast_copy_e127;

/// The client's view of one dungeon entry: the server's counts of it, the player it matched with, or the item of its
/// settlement, over the dungeon's table row. Each constructor fills one of the three records.
class DungeonInfo {
public:
    explicit DungeonInfo(const qz::net::NetBase::copy_times& data);
    explicit DungeonInfo(const qz::net::NetBase::match_succ_list& data);
    explicit DungeonInfo(const qz::net::NetBase::item_list& data);

    void Update(const qz::net::NetBase::copy_times& data) { serverData = data; }
    /// A fast clear adds its entries to the free ones.
    void Update(const pt_ret_fast_copy_e127& msg);

    /// The cached row, else the row of the group (which logs when there is none).
    std::shared_ptr<const DungeonRef> RefNumDate() const;
    std::uint32_t DGGroupID() const { return serverData.group_id; }
    std::uint32_t DGFreeNum() const { return serverData.times; }
    std::uint32_t BuyDungeonTime() const { return serverData.buy_times; }
    std::uint32_t AddChallengeDungeonTime() const { return serverData.next_recover_time; }
    std::uint64_t MostHurt() const { return serverData.my_history_record; }
    /// 0 without a row.
    int DGContentID() const;
    int DGPersonInto() const;
    /// Empty without a row.
    std::string DGContentIntro() const;
    const std::string& MatchSuccPlayerName() const { return serverMatchPlayerData.name; }
    std::uint32_t MatchSuccPlayerLev() const { return serverMatchPlayerData.lev; }
    std::uint32_t MatchSuccPlayerProf() const { return serverMatchPlayerData.prof; }
    /// The low 32 bits of the item id.
    std::uint32_t DGSettlementItemID() const { return static_cast<std::uint32_t>(serverDrop.item_id); }
    std::uint32_t DGSettlementItemNum() const { return serverDrop.item_num; }

    std::shared_ptr<const DungeonRef> refNumDate;
    qz::net::NetBase::copy_times serverData;
    qz::net::NetBase::match_succ_list serverMatchPlayerData;
    qz::net::NetBase::item_list serverDrop;
};
