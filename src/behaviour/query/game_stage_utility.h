#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "behaviour/move/actor_move_fsm.h"
#include "config/rows/camp_rows.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "foundation/containers/ordered_map.h"

namespace engine {
class Shader;
}

class EntourageBase;
class GameStage;
class InteractiveObject;
class Monster;
class OtherEntourage;
class OtherPlayer;
class PlayerBase;
class SmartActor;
class Trap;
struct SkillAiType;

/// Queries over the current stage's registry, and path finding on the navigation mesh: objects by id and kind, lists
/// by class, paths that keep off walls and stop before blocks, and the choice of targets and allies by camp, table
/// rules and walking distance. Camps are always compared in the current stage's scene type.
///
/// A query that needs a stage or the main player and finds none gives null, 0 or an empty list.
namespace GameStageUtility {

// Caches that other parts fill.

/// The main player's and mercenaries' skill effects, and whether each has loaded.
inline OrderedMap<std::string, bool> mainPlayerEnableSkillResState;
/// The bone effects of the main player's equipment, and whether each has loaded.
inline OrderedMap<std::string, bool> mainPlayerBoneEffectResState;
/// The actor renderer loads these on first use.
inline engine::Ref<engine::Shader> custumColorShader;
inline engine::Ref<engine::Shader> fossilShader;

// Paths.

/// A way over the mesh, from the nearest mesh point within `maxDistance` when the start is off it. Inner corners near
/// a wall move one unit off it; the way ends before the first block. None when nothing leads there.
MovePath StartPath(engine::Vector3 startPos, engine::Vector3 destinationPos, float maxDistance);
/// The path up to its first block, ending 0.1 before it. None for no or an empty path.
MovePath CheckPath(const MovePath& originPath);
bool CheckPosition(engine::Vector3 from, engine::Vector3 to);
/// 0 for fewer than two points.
float CountPathDistance(const MovePath& path);

// Look-ups by id: the registry's object of the kind, when it is of the class.

engine::Ref<PlayerBase> GetPlayerBase(const GameStage* gameStage, std::uint64_t id);
engine::Ref<OtherPlayer> GetOtherPlayer(const GameStage* gameStage, std::uint64_t id);
engine::Ref<OtherEntourage> GetOtherEntourage(const GameStage* gameStage, std::uint64_t id);
engine::Ref<Monster> GetMOB(const GameStage* gameStage, std::uint64_t id);
engine::Ref<EntourageBase> GetEntourage(const GameStage* gameStage, std::uint64_t id);
engine::Ref<Trap> GetTrap(const GameStage* gameStage, std::uint64_t id);
/// The main player when it has the id, else the first object of any kind, in the order of the kinds.
engine::Ref<InteractiveObject> GetInterActiveObj(const GameStage* gameStage, std::uint64_t id);

// Lists, in the registry's order.

std::vector<engine::Ref<OtherPlayer>> GetOtherPlayers(const GameStage* gameStage);
std::vector<engine::Ref<OtherEntourage>> GetOtherEntourages(const GameStage* gameStage);
std::vector<engine::Ref<Trap>> GetTraps(const GameStage* gameStage);
std::vector<engine::Ref<Monster>> GetMobs(const GameStage* gameStage);
std::vector<engine::Ref<SmartActor>> GetSmartActor(const GameStage* gameStage);
/// The monsters, then the other players, then their mercenaries.
std::vector<engine::Ref<SmartActor>> GetSmartActors(const GameStage* gameStage);

// Targets and allies.

/// A random hostile target within 15 units of `comparePos` other than `old`: other players first, then monsters.
/// A single candidate is taken even when it is `old`.
engine::Ref<SmartActor> GetAnotherSmartActor(const GameStage* gameStage, const SmartActor* old,
                                             engine::Vector3 comparePos);
engine::Ref<Monster> GetAnotherMob(const GameStage* gameStage, const SmartActor* old, engine::Vector3 comparePos);
/// The hostile monster nearest by walking; `distance` receives its walk, and is kept when there is none.
engine::Ref<Monster> GetClosestMob(const GameStage* gameStage, const SmartActor* player, float& distance);
engine::Ref<Monster> GetClosestMob(const GameStage* gameStage, const SmartActor* player);
/// Those whose id is in `teamDic` are passed over.
engine::Ref<OtherPlayer> GetClosestPlayer(const GameStage* gameStage, const SmartActor* player,
                                          const std::set<std::uint64_t>* teamDic, RelationType relationType,
                                          float& distance);
engine::Ref<OtherEntourage> GetClosestEntourage(const GameStage* gameStage, const SmartActor* player,
                                                const std::set<std::uint64_t>* teamDic, RelationType relationType,
                                                float& distance);
/// The nearest by walking of the living actors of the relation; `distance` is -1 when there is none.
engine::Ref<SmartActor> GetClosestSmartActor(const SmartActor* player,
                                             const std::vector<engine::Ref<SmartActor>>& smartActors,
                                             RelationType relationType, float& distance);
engine::Ref<SmartActor> GetClosestSmartActor(const GameStage* gameStage, const SmartActor* player,
                                             RelationType relationType, float& distance);
/// The same, among those in front of the player.
engine::Ref<SmartActor> GetClosestSmartActorInFront(const GameStage* gameStage, const SmartActor* player,
                                                    RelationType relationType, float& distance);
/// The nearest ally by walking; the actor itself when it has none, null when it is dead.
engine::Ref<SmartActor> GetAllFriendSmartActor(const GameStage* gameStage, const SmartActor* mySelf);
/// The allies within `dis` in a straight line that a path reaches.
int GetDistanceAllFriendSmartActor(const GameStage* gameStage, const SmartActor* mySelf, float dis);
/// The monster that the mercenary rule `targetType` picks, else the nearest hostile monster.
engine::Ref<Monster> GetAllCanAttackMob(const GameStage* gameStage, RelationType attackType,
                                        const SkillAiType& targetType, const SmartActor* player);
/// The other players' mercenary that the rule picks, else the nearest hostile one.
engine::Ref<OtherEntourage> GetAllOtherEntourage(const GameStage* gameStage, RelationType attackType,
                                                 const SkillAiType& targetType, const SmartActor* player);
/// The targets that the main player's side attacks by itself; -1 while a monster, with `isNeedAnimFinished`, still
/// plays its birth or a cut scene.
int GetAllCanAttackNum(const GameStage* gameStage, bool isNeedAnimFinished);
/// Whether every living hostile monster plays its death.
bool GetAllMonsterDeadStateNum(const GameStage* gameStage);

}  // namespace GameStageUtility
