/*
 * Answers what targeting asks of a stage: who is there, how camps relate, who can be walked to and
 * who is the best choice. The closest and rule-based queries share one route: list the actors,
 * filter them by state and camp, measure the walk with StartPath, then let Closest or ChooseByRule
 * pick. Filtering comes first because each remaining candidate costs a path search. The "another"
 * queries draw at random near a point instead and search no path. Nothing is kept between calls;
 * the main player and the scene type are read from GameCenter.
 */
#include "behaviour/query/game_stage_utility.h"

#include "behaviour/anim/actor_anim_fsm.h"
#include "config/config_mng.h"
#include "config/rows/skill_rows.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/navigation/navigation.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "world/mercenary/entourage_base.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/other_entourage.h"
#include "world/monster/monster.h"
#include "world/monster/monster_info.h"
#include "world/player/other_player.h"
#include "world/player/player_base.h"
#include "world/smart_actor.h"
#include "world/trap.h"

using engine::Ref;
using engine::Vector3;

namespace GameStageUtility {

// Gives the corners of a walk, or none when the mesh has no path. The walk may end short of the
// destination, since CheckPath cuts it at the first obstacle. `maxDistance` limits how far from
// `startPos` a mesh point is looked for, not how long the walk may be.
MovePath StartPath(Vector3 startPos, Vector3 destinationPos, float maxDistance) {
    std::vector<Vector3> corners;
    if (!engine::Navigation::FindPath(startPos, destinationPos, corners)) {
        // From the nearest mesh point; these corners stay where they are.
        const std::optional<Vector3> nearest = engine::Navigation::NearestPoint(startPos, maxDistance);
        if (!nearest || !engine::Navigation::FindPath(*nearest, destinationPos, corners)) return std::nullopt;
        return CheckPath(std::move(corners));
    }
    // Inner corners near a wall move one unit off it; the second and the last corner stay.
    for (std::size_t i = 1; i + 2 < corners.size(); ++i) {
        const std::optional<engine::NavigationEdge> edge = engine::Navigation::ClosestEdge(corners[i]);
        // The corner is placed anew from the edge point, not pushed by the missing part, so
        // corners 0.3 and 0.9 away from the wall end up equally far from it.
        if (edge && edge->distance < 1) corners[i] = edge->position + edge->normal;
    }
    return CheckPath(std::move(corners));
}

// Walks the corners leg by leg and keeps the point that each leg really reaches. For A, B, C with
// the leg from A to B blocked at X, the result is A, X. A single corner comes back as it is.
MovePath CheckPath(const MovePath& originPath) {
    if (!originPath || originPath->empty()) return std::nullopt;
    const std::vector<Vector3>& points = *originPath;
    std::vector<Vector3> result{points.front()};
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector3 reached = ActorMoveFSM::PathCast(points[i], points[i + 1]);
        // Added before the test, so a cut path still ends at the point where it was stopped.
        result.push_back(reached);
        if (!engine::Identical(reached, points[i + 1])) break;
    }
    return result;
}

// True means that a path exists, not that it arrives: a path cut short by CheckPath counts too.
bool CheckPosition(Vector3 from, Vector3 to) {
    return StartPath(from, to, 24).has_value();
}

// No path and a single point both give 0, so a caller that must tell them apart has to test the
// path first, as WalkingDistance does.
float CountPathDistance(const MovePath& path) {
    if (!path || path->size() < 2) return 0;
    float sum = 0;
    for (std::size_t i = 1; i < path->size(); ++i) sum += engine::Distance((*path)[i - 1], (*path)[i]);
    return sum;
}

namespace {

// What every target and ally query is made of: a look-up by kind, a list by class, the camp relation, the filters
// on an actor's state, the walking distance and the closest selection.

template <class T>
Ref<T> LookUp(const GameStage* gameStage, ObjectType type, std::uint64_t id) {
    // A missing stage and an unknown id both end in null. GetPlayerBase and GetOtherPlayer search
    // the same kind and differ only in the class asked for here.
    if (!gameStage) return nullptr;
    const Ref<InteractiveObject> object = gameStage->GetObject(type, id);
    return object ? object.As<T>() : nullptr;
}

// Goes by class over the whole registry, which GetSmartActor needs because SmartActor spans
// several kinds. Null entries are not removed here; Allies relies on Filter for that.
template <class T>
std::vector<Ref<T>> List(const GameStage* gameStage) {
    return gameStage ? gameStage->GetObjects<T>() : std::vector<Ref<T>>{};
}

/// Of one kind, which every T is registered under: only those entries are looked at, as a fight asks for these many
/// times a frame over a registry of every object in the scene.
template <class T>
std::vector<Ref<T>> List(const GameStage* gameStage, ObjectType kind) {
    if (!gameStage) return {};
    std::vector<Ref<T>> found = gameStage->GetObjects<T>(kind);
    // Callers such as GetAllMonsterDeadStateNum dereference the entries without testing them, so
    // null ones must go here.
    std::erase_if(found, [](const Ref<T>& object) { return !object; });
    return found;
}

/// Camps are compared in the current stage's scene type, whatever stage a query was given.
RelationType RelationOfCamps(std::int32_t selfCamp, std::int32_t candidateCamp) {
    const SceneType sceneType = GameCenter::curGameStage ? GameCenter::curGameStage->GetSceneType() : SceneType::NONE;
    return ConfigMng::Instance().GetRelationType(selfCamp, candidateCamp, sceneType);
}

/// A mercenary fights for its owner's camp.
RelationType Relation(std::int32_t selfCamp, const SmartActor& candidate) {
    const auto* mercenary = dynamic_cast<const EntourageBase*>(&candidate);
    return RelationOfCamps(selfCamp, mercenary ? mercenary->EntourageCamp() : candidate.Camp());
}

/// Loaded, shown, living and no actor of the player's own record.
bool Usable(const SmartActor& actor) {
    return !actor.isDummy() && actor.IsShowing() && !actor.isDead() && !actor.IsActor();
}

Vector3 PositionOf(const InteractiveObject& object) {
    return object.GetTransform().Position();
}

/// Along the navigation mesh; none without a path. A path of two points is the straight line.
std::optional<float> WalkingDistance(Vector3 from, Vector3 to) {
    // The 24 limits the search for a mesh point near the start; a walk longer than 24 is still
    // measured.
    const MovePath path = StartPath(from, to, 24);
    if (!path) return std::nullopt;
    // The straight line runs to `to` itself, not to the last point of the path. A single leg of 10
    // that is blocked after 4 therefore counts as 10, while a path with more points is summed up
    // to where it stops.
    return path->size() == 2 ? engine::Distance(from, to) : CountPathDistance(path);
}

/// The candidates in order with their walking distances; those without a path are left out.
template <class T>
std::vector<std::pair<Ref<T>, float>> Walkable(Vector3 from, const std::vector<Ref<T>>& candidates) {
    std::vector<std::pair<Ref<T>, float>> reached;
    for (const Ref<T>& candidate : candidates) {
        if (const auto distance = WalkingDistance(from, PositionOf(*candidate)))
            reached.emplace_back(candidate, *distance);
    }
    return reached;
}

/// The nearest; -1 means no best yet, and of equal distances the later wins.
template <class T>
Ref<T> Closest(const std::vector<std::pair<Ref<T>, float>>& reached, float& distance) {
    Ref<T> best;
    float bestDistance = -1;
    for (const auto& [candidate, walk] : reached) {
        // Walks of 7, 4 and 4 choose the third candidate, so the order in which a list was built
        // decides ties.
        if (bestDistance < 0 || walk <= bestDistance) {
            best = candidate;
            bestDistance = walk;
        }
    }
    // With no winner the caller's `distance` stays untouched, so the returned reference, not the
    // number, tells whether something was found.
    if (best) distance = bestDistance;
    return best;
}

template <class T>
Ref<T> ClosestByWalk(Vector3 from, const std::vector<Ref<T>>& candidates, float& distance) {
    return Closest(Walkable(from, candidates), distance);
}

// Drops null entries before `keep` sees them, so the predicates can take a plain reference. The
// order is preserved, which matters for ties in Closest and ChooseByRule.
template <class T, class Keep>
std::vector<Ref<T>> Filter(const std::vector<Ref<T>>& candidates, Keep keep) {
    std::vector<Ref<T>> kept;
    for (const Ref<T>& candidate : candidates) {
        if (candidate && keep(*candidate)) kept.push_back(candidate);
    }
    return kept;
}

const SmartActor* MainPlayer() {
    return GameCenter::curMainPlayer.Get();
}

/// A random candidate other than `old`, in as many draws as there are candidates; a single one is taken as it is.
template <class T>
Ref<T> DrawAnother(const std::vector<Ref<T>>& candidates, const SmartActor* old) {
    if (candidates.empty()) return nullptr;
    if (candidates.size() == 1) return candidates.front();
    const int count = static_cast<int>(candidates.size());
    // The number of draws is bounded, so the loop ends even if all entries carry the old id. The
    // price is that luck can fail: with two candidates both draws may hit `old`, and the answer is
    // null although another one exists.
    for (int draw = 0; draw < count; ++draw) {
        const Ref<T>& drawn = candidates[static_cast<std::size_t>(engine::Random::Range(0, count))];
        if (!old || drawn->Id() != old->Id()) return drawn;
    }
    return nullptr;
}

bool Within15(const SmartActor& actor, Vector3 comparePos) {
    // Compares squares to avoid a square root: 225 is 15 times 15. Offsets of 9 and 12 on two axes
    // give 81 + 144 = 225, which still counts as within.
    return engine::SqrLength(PositionOf(actor) - comparePos) <= 225;
}

constexpr std::int32_t kHpRatio = 30006;
constexpr std::int32_t kMpRatio = 30007;

/// The value that a rule of big type 4 ranks by: a base value, or for the two ratio keys current over limit.
float RuleValue(const SmartActor& actor, std::int32_t smallType) {
    const auto ratio = [&](ActorBaseTag current, ActorPropertyTag limit) {
        const float maximum = static_cast<float>(actor.GetSingleBaseVal(static_cast<std::int32_t>(limit)));
        // A limit of 0 yields 0 instead of a division by zero, and RuleKeeps then drops the actor
        // because it wants a value above 0. The casts to float keep the fraction: 30 of 120 gives
        // 0.25.
        return maximum == 0 ? 0.0f
                            : static_cast<float>(actor.GetSingleBaseVal(static_cast<std::int32_t>(current))) / maximum;
    };
    if (smallType == kHpRatio) return ratio(ActorBaseTag::CurHP, ActorPropertyTag::HPLIMIT);
    if (smallType == kMpRatio) return ratio(ActorBaseTag::CurMP, ActorPropertyTag::MPLIMIT);
    return static_cast<float>(actor.GetSingleBaseVal(smallType));
}

/// The target that a mercenary rule picks among candidates that passed the rule's filter: by value for big type 4,
/// else by walk. None when no candidate has a path.
template <class T>
Ref<T> ChooseByRule(Vector3 from, const std::vector<Ref<T>>& kept, const SkillAiType& rule) {
    // Paths are searched for value rules as well, so an actor with the best value that cannot be
    // reached is not chosen.
    const auto reached = Walkable(from, kept);
    if (rule.bigType != 4) {
        float distance = 0;
        return Closest(reached, distance);
    }
    Ref<T> best;
    float bestValue = 0;
    for (const auto& [candidate, walk] : reached) {
        const float value = RuleValue(*candidate, rule.smallType);
        // A `samllTypeVal` of 2 asks for the highest value, anything else for the lowest. The
        // comparison is strict, so equal values keep the earlier candidate, unlike Closest: for
        // 0.6, 0.2 and 0.2 the lowest is the second entry.
        const bool better = rule.samllTypeVal == 2 ? value > bestValue : value < bestValue;
        // The first candidate is taken whatever its value. Otherwise the starting 0 would beat
        // every positive value when the lowest is wanted.
        if (!best || better) {
            best = candidate;
            bestValue = value;
        }
    }
    return best;
}

/// Whether the rule's filter keeps an actor: by its row's kind (a monster's type, a mercenary's race), profession or
/// sex, or by a value above 0.
template <class Info>
bool RuleKeeps(const SmartActor& actor, const Info* info, std::int32_t kind, const SkillAiType& rule) {
    switch (rule.bigType) {
        case 1:
            return info && kind == rule.smallType;
        case 2:
            return info && info->Profession() == rule.smallType;
        case 3:
            return info && info->Sex() == rule.smallType;
        // The two ratios are no stored values: a ratio above 0 is kept.
        case 4:
            return RuleValue(actor, rule.smallType) > 0;
        // An unknown big type keeps nobody, which sends GetAllCanAttackMob and
        // GetAllOtherEntourage to their fallback.
        default:
            return false;
    }
}

bool RuleKeeps(const Monster& monster, const SkillAiType& rule) {
    const MonsterInfo* info = monster.actorInfo();
    // The 0 passed for other big types or a missing row is no kind that could match: case 1 tests
    // `info` first, and the other cases do not read `kind`.
    return RuleKeeps(monster, info, info && rule.bigType == 1 ? info->Type() : 0, rule);
}

bool RuleKeeps(const OtherEntourage& mercenary, const SkillAiType& rule) {
    const EntourageInfo* info = mercenary.actorInfo();
    return RuleKeeps(mercenary, info, info && rule.bigType == 1 ? info->RacialType() : 0, rule);
}

}  // namespace

// Look-ups and lists

Ref<PlayerBase> GetPlayerBase(const GameStage* gameStage, std::uint64_t id) {
    return LookUp<PlayerBase>(gameStage, ObjectType::Player, id);
}
Ref<OtherPlayer> GetOtherPlayer(const GameStage* gameStage, std::uint64_t id) {
    return LookUp<OtherPlayer>(gameStage, ObjectType::Player, id);
}
Ref<OtherEntourage> GetOtherEntourage(const GameStage* gameStage, std::uint64_t id) {
    return LookUp<OtherEntourage>(gameStage, ObjectType::Entourage, id);
}
Ref<Monster> GetMOB(const GameStage* gameStage, std::uint64_t id) {
    return LookUp<Monster>(gameStage, ObjectType::MOB, id);
}
Ref<EntourageBase> GetEntourage(const GameStage* gameStage, std::uint64_t id) {
    return LookUp<EntourageBase>(gameStage, ObjectType::Entourage, id);
}
Ref<Trap> GetTrap(const GameStage* gameStage, std::uint64_t id) {
    return LookUp<Trap>(gameStage, ObjectType::Trap, id);
}

Ref<InteractiveObject> GetInterActiveObj(const GameStage* gameStage, std::uint64_t id) {
    // Matched by id alone and before the stage is tested, so the main player is found even with a
    // null stage.
    if (const SmartActor* player = MainPlayer(); player && player->id() == id) return GameCenter::curMainPlayer;
    if (!gameStage) return nullptr;
    // Kinds are tried in ascending enum order, so if two kinds hold the same id, the lower kind
    // wins.
    for (int type = static_cast<int>(ObjectType::Unknown); type <= static_cast<int>(ObjectType::Model); ++type) {
        if (Ref<InteractiveObject> object = gameStage->GetObject(static_cast<ObjectType>(type), id)) return object;
    }
    return nullptr;
}

std::vector<Ref<OtherPlayer>> GetOtherPlayers(const GameStage* gameStage) {
    return List<OtherPlayer>(gameStage, ObjectType::Player);
}
std::vector<Ref<OtherEntourage>> GetOtherEntourages(const GameStage* gameStage) {
    return List<OtherEntourage>(gameStage, ObjectType::Entourage);
}
std::vector<Ref<Trap>> GetTraps(const GameStage* gameStage) {
    return List<Trap>(gameStage, ObjectType::Trap);
}
std::vector<Ref<Monster>> GetMobs(const GameStage* gameStage) {
    return List<Monster>(gameStage, ObjectType::MOB);
}
std::vector<Ref<SmartActor>> GetSmartActor(const GameStage* gameStage) {
    return List<SmartActor>(gameStage);
}

// Joins monsters, players and mercenaries in that order. As Closest lets the later entry win a
// tie, a mercenary is preferred to a monster at the same walking distance.
std::vector<Ref<SmartActor>> GetSmartActors(const GameStage* gameStage) {
    std::vector<Ref<SmartActor>> actors;
    for (const Ref<Monster>& monster : GetMobs(gameStage)) actors.emplace_back(monster);
    for (const Ref<OtherPlayer>& player : GetOtherPlayers(gameStage)) actors.emplace_back(player);
    for (const Ref<OtherEntourage>& mercenary : GetOtherEntourages(gameStage)) actors.emplace_back(mercenary);
    return actors;
}

// Targets and allies

Ref<SmartActor> GetAnotherSmartActor(const GameStage* gameStage, const SmartActor* old, Vector3 comparePos) {
    const SmartActor* self = MainPlayer();
    if (!self || !gameStage) return nullptr;
    const std::int32_t camp = self->Camp();
    const auto hostileNear = [&](const SmartActor& actor) {
        // The range is measured from `comparePos`, while the camp is the main player's; the two
        // need not belong to the same actor.
        return Relation(camp, actor) == RelationType::AUTOMATEDATTACKS && Within15(actor, comparePos);
    };
    std::vector<Ref<SmartActor>> candidates;
    for (const Ref<OtherPlayer>& player : Filter(GetOtherPlayers(gameStage), [&](const SmartActor& actor) {
             // Players pass fewer tests than the monsters below: being loaded and shown is asked
             // of monsters through Usable, but not here.
             return !actor.isDead() && !actor.IsActor() && hostileNear(actor);
         })) {
        candidates.emplace_back(player);
    }
    for (const Ref<Monster>& monster :
         Filter(GetMobs(gameStage), [&](const SmartActor& actor) { return Usable(actor) && hostileNear(actor); })) {
        candidates.emplace_back(monster);
    }
    return DrawAnother(candidates, old);
}

Ref<Monster> GetAnotherMob(const GameStage* gameStage, const SmartActor* old, Vector3 comparePos) {
    const SmartActor* self = MainPlayer();
    if (!self) return nullptr;
    const std::int32_t camp = self->Camp();
    // No test of the stage is needed, since GetMobs returns an empty list for a null one and
    // DrawAnother answers that with null.
    return DrawAnother(Filter(GetMobs(gameStage),
                              [&](const SmartActor& actor) {
                                  return Usable(actor) && Relation(camp, actor) == RelationType::AUTOMATEDATTACKS &&
                                         Within15(actor, comparePos);
                              }),
                       old);
}

Ref<Monster> GetClosestMob(const GameStage* gameStage, const SmartActor* player, float& distance) {
    if (!player) return nullptr;
    const std::int32_t camp = player->Camp();
    return ClosestByWalk(PositionOf(*player),
                         Filter(GetMobs(gameStage),
                                [&](const SmartActor& actor) {
                                    return Usable(actor) && Relation(camp, actor) == RelationType::AUTOMATEDATTACKS;
                                }),
                         distance);
}

Ref<Monster> GetClosestMob(const GameStage* gameStage, const SmartActor* player) {
    float discarded = 0;
    return GetClosestMob(gameStage, player, discarded);
}

namespace {

/// The nearest by walking of the candidates outside the team that are usable and of the relation.
template <class T>
Ref<T> ClosestOutsideTeam(const std::vector<Ref<T>>& candidates, const SmartActor* player,
                          const std::set<std::uint64_t>* teamDic, RelationType relationType, float& distance) {
    if (!player) return nullptr;
    const std::int32_t camp = player->Camp();
    return ClosestByWalk(PositionOf(*player),
                         Filter(candidates,
                                [&](const SmartActor& actor) {
                                    // A null `teamDic` excludes nobody; GetAllOtherEntourage
                                    // passes one for its fallback.
                                    return (!teamDic || !teamDic->contains(actor.id())) && Usable(actor) &&
                                           Relation(camp, actor) == relationType;
                                }),
                         distance);
}

}  // namespace

Ref<OtherPlayer> GetClosestPlayer(const GameStage* gameStage, const SmartActor* player,
                                  const std::set<std::uint64_t>* teamDic, RelationType relationType, float& distance) {
    return ClosestOutsideTeam(GetOtherPlayers(gameStage), player, teamDic, relationType, distance);
}

Ref<OtherEntourage> GetClosestEntourage(const GameStage* gameStage, const SmartActor* player,
                                        const std::set<std::uint64_t>* teamDic, RelationType relationType,
                                        float& distance) {
    return ClosestOutsideTeam(GetOtherEntourages(gameStage), player, teamDic, relationType, distance);
}

Ref<SmartActor> GetClosestSmartActor(const SmartActor* player, const std::vector<Ref<SmartActor>>& smartActors,
                                     RelationType relationType, float& distance) {
    // Written before anything can return, so here a failed search reads as -1. GetClosestMob,
    // GetClosestPlayer and GetClosestEntourage leave the caller's value alone instead.
    distance = -1;
    if (!player) return nullptr;
    const std::int32_t camp = player->Camp();
    return ClosestByWalk(PositionOf(*player),
                         Filter(smartActors,
                                [&](const SmartActor& actor) {
                                    // The actor camp, a mercenary's too.
                                    return !actor.isDead() && !actor.IsActor() &&
                                           RelationOfCamps(camp, actor.Camp()) == relationType;
                                }),
                         distance);
}

Ref<SmartActor> GetClosestSmartActor(const GameStage* gameStage, const SmartActor* player, RelationType relationType,
                                     float& distance) {
    return GetClosestSmartActor(player, GetSmartActors(gameStage), relationType, distance);
}

Ref<SmartActor> GetClosestSmartActorInFront(const GameStage* gameStage, const SmartActor* player,
                                            RelationType relationType, float& distance) {
    // This return and the one for an empty list leave `distance` unset; the -1 is written once
    // GetClosestSmartActor runs.
    if (!player) return nullptr;
    const std::vector<Ref<SmartActor>> actors = GetSmartActors(gameStage);
    if (actors.empty()) return nullptr;
    const Vector3 position = PositionOf(*player);
    const Vector3 forward = player->GetTransform().Forward();
    // A positive dot product is an angle below 90 degrees, without the arc cosine that rounding can make NaN.
    return GetClosestSmartActor(player,
                                Filter(actors,
                                       [&](const SmartActor& actor) {
                                           // With a forward of (0, 0, 1), an actor offset by (3,
                                           // 0, 4) gives 0.8 and stays, while one at (3, 0, -4)
                                           // gives -0.8 and is dropped. Exactly sideways gives 0
                                           // and is dropped too.
                                           return engine::Dot(forward,
                                                              engine::Normalized(PositionOf(actor) - position)) > 0;
                                       }),
                                relationType, distance);
}

namespace {

std::vector<Ref<SmartActor>> Allies(const GameStage* gameStage, const SmartActor& mySelf) {
    return Filter(GetSmartActor(gameStage), [&](const SmartActor& actor) {
        // Allies are actors of the same camp value. Relation is not used, so a mercenary counts by
        // its own Camp here, not by its EntourageCamp.
        return Usable(actor) && actor.Camp() == mySelf.Camp() && actor.Id() != mySelf.Id();
    });
}

}  // namespace

Ref<SmartActor> GetAllFriendSmartActor(const GameStage* gameStage, const SmartActor* mySelf) {
    if (!mySelf || mySelf->isDead()) return nullptr;
    float distance = 0;
    if (Ref<SmartActor> ally = ClosestByWalk(PositionOf(*mySelf), Allies(gameStage, *mySelf), distance)) return ally;
    // With no ally within reach the actor itself is the answer, so null means that it was missing
    // or dead. The cast is needed because the result refers to a non-const actor.
    return const_cast<SmartActor*>(mySelf);
}

int GetDistanceAllFriendSmartActor(const GameStage* gameStage, const SmartActor* mySelf, float dis) {
    if (!mySelf) return 0;
    // Only logged: the count goes on for a dead actor, where GetAllFriendSmartActor would answer
    // null.
    if (mySelf->isDead()) engine::Log::Error("主动者嗝屁了报错");
    const Vector3 position = PositionOf(*mySelf);
    int count = 0;
    for (const Ref<SmartActor>& ally : Allies(gameStage, *mySelf)) {
        const Vector3 at = PositionOf(*ally);
        // `dis` limits the straight line, not the walk. Testing it first spares the path search
        // for allies that are too far away; after that a path merely has to exist.
        if (engine::Distance(position, at) <= dis && StartPath(position, at, 24)) ++count;
    }
    return count;
}

Ref<Monster> GetAllCanAttackMob(const GameStage* gameStage, RelationType attackType, const SkillAiType& targetType,
                                const SmartActor* player) {
    if (!player) return nullptr;
    const std::int32_t camp = player->Camp();
    const std::vector<Ref<Monster>> kept = Filter(GetMobs(gameStage), [&](const Monster& monster) {
        // Monsters whose MonsterAnimCurState is true are left out of the rule's choice, though the
        // fallback below does not ask for it.
        return Usable(monster) && !monster.MonsterAnimCurState() && Relation(camp, monster) == attackType &&
               RuleKeeps(monster, targetType);
    });
    if (Ref<Monster> chosen = ChooseByRule(PositionOf(*player), kept, targetType)) return chosen;
    // The fallback drops the rule and `attackType` alike: it is the nearest monster whose relation
    // is AUTOMATEDATTACKS. A caller therefore cannot assume that the result matches what it asked
    // for.
    return GetClosestMob(gameStage, player);
}

Ref<OtherEntourage> GetAllOtherEntourage(const GameStage* gameStage, RelationType attackType,
                                         const SkillAiType& targetType, const SmartActor* player) {
    if (!player) return nullptr;
    const std::int32_t camp = player->Camp();
    const std::vector<Ref<OtherEntourage>> kept =
        Filter(GetOtherEntourages(gameStage), [&](const OtherEntourage& mercenary) {
            return Usable(mercenary) && Relation(camp, mercenary) == attackType && RuleKeeps(mercenary, targetType);
        });
    if (Ref<OtherEntourage> chosen = ChooseByRule(PositionOf(*player), kept, targetType)) return chosen;
    float discarded = 0;
    // As for monsters, the nearest mercenary of the AUTOMATEDATTACKS relation stands in when the
    // rule finds none, whatever `attackType` was.
    return GetClosestEntourage(gameStage, player, nullptr, RelationType::AUTOMATEDATTACKS, discarded);
}

int GetAllCanAttackNum(const GameStage* gameStage, bool isNeedAnimFinished) {
    const SmartActor* self = MainPlayer();
    if (!self || !gameStage) return 0;
    const std::vector<Ref<Monster>> monsters = GetMobs(gameStage);
    if (isNeedAnimFinished) {
        for (const Ref<Monster>& monster : monsters) {
            // One such monster of whatever camp, dead or hidden included, makes the whole answer
            // -1. Callers that pass true must tell this from 0, which means that nobody is left to
            // attack.
            if (monster->MonsterAnimCurState()) return -1;
        }
    }
    const std::int32_t camp = self->Camp();
    const auto attacked = [&](const SmartActor& actor) {
        return Usable(actor) && Relation(camp, actor) == RelationType::AUTOMATEDATTACKS;
    };
    // Three monsters and two mercenaries give 5. Other players are not counted, and no path is
    // required.
    return static_cast<int>(Filter(monsters, attacked).size() + Filter(GetOtherEntourages(gameStage), attacked).size());
}

// Tells whether no living hostile monster is still in another state than the Dead event. A stage
// without monsters gives true, but a missing player or stage gives false.
bool GetAllMonsterDeadStateNum(const GameStage* gameStage) {
    const SmartActor* self = MainPlayer();
    if (!self || !gameStage) return false;
    const std::int32_t camp = self->Camp();
    constexpr int kDead = static_cast<int>(ActorAnimFSM::EventType::Dead);
    for (const Ref<Monster>& monster : GetMobs(gameStage)) {
        // Monsters already dead and those of other relations cannot hold the answer back, so the
        // event type is asked just of hostile ones that isDead does not report yet.
        if (monster->isDead() || Relation(camp, *monster) != RelationType::AUTOMATEDATTACKS) continue;
        if (monster->MonsterAnimCurEventType() != kDead) return false;
    }
    return true;
}

}  // namespace GameStageUtility
