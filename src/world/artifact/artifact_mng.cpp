/*
 * Keeps the artifact item of each battle lineup and answers the id and star for the current
 * scene's lineup. A lineup message fills allShenqi and sends a detail request per assigned item;
 * the replies are matched against allShenqi into allShowData, which Current reads. Assignments
 * therefore have to arrive before details, because an item that no lineup holds is dropped.
 */
#include "world/artifact/artifact_mng.h"

#include "config/config_mng.h"
#include "engine/core/log.h"
#include "game/game_center.h"
#include "net/msg_hander.h"
#include "net/net_msg_mng.h"
#include "protocol/messages/pt_action_int_d003.h"
#include "protocol/messages/pt_item_detail_info_f143.h"
#include "protocol/messages/pt_on_battle_heros_f090.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"

std::shared_ptr<ArtifactMng> ArtifactMng::CreateNew(MainPlayerMng* main) {
    if (!main) {
        engine::Log::Error("MainPlayerMng 为空");
        return nullptr;
    }
    if (const std::shared_ptr<ArtifactMng> current = main->artifactMng) {
        // Unregistering first keeps Init from adding the handlers a second time; reusing the
        // object keeps its lineup assignments and its listeners.
        current->UnRegist();
        current->Init(*main);
        return current;
    }
    auto created = std::make_shared<ArtifactMng>();
    created->Init(*main);
    return created;
}

void ArtifactMng::Init(MainPlayerMng& /*main*/) {
    MsgHander::Regist(this, &ArtifactMng::S2C_GetBattleInfo);
    MsgHander::Regist(this, &ArtifactMng::S2C_GetItemInfo);
}

void ArtifactMng::UnRegist() {
    MsgHander::UnRegist(this, &ArtifactMng::S2C_GetBattleInfo);
    MsgHander::UnRegist(this, &ArtifactMng::S2C_GetItemInfo);
    allShowData.Clear();
}

void ArtifactMng::C2S_GetItemInfo(std::uint64_t servId) {
    pt_action_int_d003 msg;
    msg.action = 12131;
    msg.data = servId;
    NetMsgMng::SendMsg(msg);
}

void ArtifactMng::S2C_GetBattleInfo(const pt_on_battle_heros_f090& msg) {
    for (const auto& lineup : msg.list) {
        allShenqi.Set(lineup.type, lineup.shenqi_id);
        if (lineup.shenqi_id != 0) C2S_GetItemInfo(lineup.shenqi_id);
    }
}

void ArtifactMng::S2C_GetItemInfo(const pt_item_detail_info_f143& msg) {
    // One item may serve several lineups: with 1 → 77 and 2 → 77, a single reply for item 77 fills
    // both entries.
    for (const auto& [lineup, itemId] : allShenqi) {
        for (const auto& item : msg.items) {
            if (item.id == itemId) allShowData.Set(lineup, item);
        }
    }
    if (OnIDUpdate) OnIDUpdate();
}

const qz::net::NetBase::item_des* ArtifactMng::Current() const {
    const std::shared_ptr<MainPlayerMng> players = GameCenter::mainPlayerMng;
    if (!players || !players->MainPlayerInfo()) return nullptr;
    const auto row = ConfigMng::Instance().GetSceneRef(players->MainPlayerInfo()->SceneID());
    if (!row) return nullptr;
    // The lineup is widened without sign extension.
    const auto key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(row->offensive_lineup));
    // A lineup of -1 becomes key 4294967295. The result points into the map, so use it before the
    // map changes.
    return allShowData.Find(key);
}

std::int32_t ArtifactMng::CurId() const {
    const auto* item = Current();
    return item ? static_cast<std::int32_t>(item->type) : 0;
}

std::int32_t ArtifactMng::CurStar() const {
    const auto* item = Current();
    return item ? static_cast<std::int32_t>(item->star) : 0;
}
