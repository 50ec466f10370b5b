// The root component's questions and requests about the player's squad.

#include "behaviour/query/game_stage_utility.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/stage/game_stage.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/entourage_mng.h"
#include "world/mercenary/main_entourage.h"

namespace {

using InfoMap = OrderedMap<std::uint64_t, std::shared_ptr<EntourageInfo>>;

/// Current over maximum of one mercenary of the map, or -1.
float Ratio(const InfoMap* map, std::uint64_t id, bool hp) {
    // Every case without a usable ratio gives -1: no map, an empty one, an unknown id, a null
    // record or a maximum of 0. That keeps "unknown" apart from 0, which is a mercenary with
    // nothing left. With 30 of 120 points the result is 0.25.
    if (!map || map->Empty()) return -1;
    const std::shared_ptr<EntourageInfo> info = map->Get(id);
    if (!info) return -1;
    const std::int32_t maximum = hp ? info->MaxHP() : info->MaxMP();
    if (maximum == 0) return -1;
    return static_cast<float>(hp ? info->CurHP() : info->CurMP()) / static_cast<float>(maximum);
}

// Points into the entourage manager's own map, so the pointer is for use at once and not for
// keeping. Null stands for a missing manager, which lets the callers test a single pointer.
const InfoMap* SquadMap() {
    return GameCenter::entourageMng ? &GameCenter::entourageMng->CurUsingEntourageInfoDic() : nullptr;
}

// The scene manager's map is filled from the server's add messages, which pass over the player's
// own mercenaries once the player's record is known. The Ai getters below therefore read other
// owners' mercenaries.
const InfoMap* SceneMap() {
    return GameCenter::sceneMng ? &GameCenter::sceneMng->EntourageInfoDictionary() : nullptr;
}

void Remove(const engine::Ref<MainEntourage>& entourage) {
    // Deregistration comes first, while the object is still whole; destroying it ends its use.
    if (!entourage) return;
    entourage->UnRegist();
    entourage->DestorySelf();
}

}  // namespace

float GameCenter::GetEntouragePrecentHP(std::uint64_t id) {
    return Ratio(SquadMap(), id, true);
}

float GameCenter::GetEntouragePrecentMP(std::uint64_t id) {
    return Ratio(SquadMap(), id, false);
}

float GameCenter::GetAiEntouragePrecentHP(std::uint64_t id) {
    return Ratio(SceneMap(), id, true);
}

float GameCenter::GetAiEntouragePrecentMP(std::uint64_t id) {
    return Ratio(SceneMap(), id, false);
}

// No squad gives nullopt, while a squad whose members all have a maximum of 0 gives an empty map.
// A member with a maximum of 0 is left out rather than reported as -1.
std::optional<std::map<std::uint64_t, float>> GameCenter::GetAllEntouragePercentHP() {
    const InfoMap* squad = SquadMap();
    if (!squad || squad->Empty()) return std::nullopt;
    std::map<std::uint64_t, float> ratios;
    for (const auto& [id, info] : *squad) {
        if (info->MaxHP() == 0) continue;
        ratios[id] = static_cast<float>(info->CurHP()) / static_cast<float>(info->MaxHP());
    }
    return ratios;
}

// Without a squad the answer is true, as there is nobody to wait for. A squad without any actors
// gives false; otherwise one actor whose record is awake and alive is enough for true.
bool GameCenter::GetAllState() {
    const InfoMap* squad = SquadMap();
    if (!squad || squad->Empty()) return true;
    if (curMainEntourageDic.Empty()) return false;
    for (const auto& [id, entourage] : curMainEntourageDic) {
        const EntourageInfo* info = entourage ? entourage->actorInfo() : nullptr;
        if (info && info->HasAwake() && info->IsAlive()) return true;
    }
    return false;
}

bool GameCenter::GetCurMainPlayerAiFightFSMState() {
    const int targets = GameStageUtility::GetAllCanAttackNum(curGameStage.Get(), true);
    // TODO: in a MAIN scene whose main player is a MainBattlePlayer with a CurFSMState other than AI_NORMAL, the
    // answer is (CurFSMState is AI_WAIT and targets > 0), once the main-line battle player exists.
    return targets > 0;
}

void GameCenter::C2S_Lua_EntourageDeadReLive() {
    if (entourageMng) entourageMng->C2S_EntourageDeadReLive();
}

// Brings the mercenary objects in line with the records and returns the ids that the caller has to
// build anew. With records 1 and 2 and objects 2 and 3, where 2 is alive and in place, object 3 is
// removed and the result holds only 1.
std::vector<std::uint64_t> GameCenter::ClearNotFightEntourageObj(
    const InfoMap& dataDic, OrderedMap<std::uint64_t, engine::Ref<MainEntourage>>& objData) {
    std::vector<std::uint64_t> rebuild;
    // The flag asks for a full rebuild: all objects go, whatever their state, and every record's
    // id is returned. It is cleared here, so the next call compares object by object again.
    if (entourageMng && entourageMng->isOper) {
        for (const engine::Ref<MainEntourage>& entourage : objData.Values()) Remove(entourage);
        objData.Clear();
        rebuild = dataDic.Keys();
        entourageMng->isOper = false;
        return rebuild;
    }
    for (const auto& [id, info] : dataDic) {
        const engine::Ref<MainEntourage> existing = objData.Get(id);
        // An object survives only if it stands exactly at its record's position and the record is
        // alive.
        if (existing && info && existing->Pos() == info->Pos() && info->IsAlive()) continue;
        // Asks for the key and not for the object, so that an entry holding a null reference is
        // dropped as well.
        if (objData.Contains(id)) {
            Remove(existing);
            objData.Remove(id);
        }
        rebuild.push_back(id);
    }
    // The first pass sees only ids that have a record, so objects whose mercenary has left the
    // squad are removed here. The loop runs over the key list because its body takes entries out
    // of the map.
    for (const std::uint64_t id : objData.Keys()) {
        if (dataDic.Contains(id)) continue;
        Remove(objData.Get(id));
        objData.Remove(id);
    }
    return rebuild;
}
