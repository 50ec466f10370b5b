#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/event.h"
#include "foundation/containers/ordered_map.h"
#include "protocol/records/item_des.h"

class MainPlayerMng;
struct pt_item_detail_info_f143;
struct pt_on_battle_heros_f090;

/// Which artifact item the player assigned to each battle lineup, and that item's details as the server sent them. It
/// answers the id and star of the artifact of the lineup that the current scene uses, which the idle-stage main
/// player shows as its pet. The main player manager makes it at login; the root component keeps it too.
class ArtifactMng : public std::enable_shared_from_this<ArtifactMng> {
public:
    /// Null, with an error, without a main player manager. The manager's current one is unregistered, initialised
    /// again and returned; else a new one.
    static std::shared_ptr<ArtifactMng> CreateNew(MainPlayerMng* main);
    void Init(MainPlayerMng& main);
    /// Also forgets the item details; the lineup assignments stay.
    void UnRegist();

    /// Action 12131: asks for the details of the item with this server id.
    void C2S_GetItemInfo(std::uint64_t servId);
    /// Stores every lineup's item and asks for the details of each that is not 0.
    void S2C_GetBattleInfo(const pt_on_battle_heros_f090& msg);
    /// Keeps the details of the assigned items among those sent; raises OnIDUpdate in any case.
    void S2C_GetItemInfo(const pt_item_detail_info_f143& msg);

    /// The configuration id of the current scene's lineup's artifact; 0 for none or without a scene row.
    std::int32_t CurId() const;
    /// Its star; 0 likewise.
    std::int32_t CurStar() const;

    /// Lineup type to the server id of the artifact item assigned to it (0: none).
    OrderedMap<std::uint64_t, std::uint64_t> allShenqi;
    /// Lineup type to the details of the item assigned to it.
    OrderedMap<std::uint64_t, qz::net::NetBase::item_des> allShowData;
    engine::Event<> OnIDUpdate;
    /// Declared for the scripts' view; nothing sets or reads it.
    MainPlayerMng* main = nullptr;

private:
    /// The details of the current scene's lineup, or null.
    const qz::net::NetBase::item_des* Current() const;
};
