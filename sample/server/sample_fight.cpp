#include "sample_fight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "net/codec/bytes.h"
#include "protocol/messages/pt_cast_shenqi_skill_f11a.h"
#include "protocol/messages/pt_clear_skill_cd_c00a.h"
#include "protocol/messages/pt_scene_add_arrow_c014.h"
#include "protocol/messages/pt_scene_chg_buff_c008.h"
#include "protocol/messages/pt_scene_delete_arrow_c016.h"
#include "protocol/messages/pt_scene_move_c001.h"
#include "protocol/messages/pt_scene_remove_buff_c009.h"
#include "protocol/messages/pt_scene_skill_c005.h"
#include "protocol/messages/pt_scene_skill_effect_c006.h"

namespace sample {

using namespace qz::net::NetBase;

namespace {

// How a skill picks what it hits.
enum class Aim {
    Foe,     // the chosen foe, or the nearest; with more targets, those nearest to it
    Around,  // every foe about the caster
    Self,    // the caster, healed
    Path,    // nobody: the caster rushes ahead
};

struct Buff {
    std::uint32_t id = 0;
    std::uint32_t sort = 0;
    float seconds = 0;
    std::uint32_t power = 0;
};

// The server's side of the sample's skill rows: what each skill does, where the client only shows it.
struct Skill {
    std::uint32_t id = 0;
    Aim aim = Aim::Foe;
    // Damage on each target, or the healing of a heal.
    std::uint32_t amount = 0;
    std::size_t targets = 1;
    float range = 0;
    // The projectile's row and its speed, 0 for a skill without one.
    std::uint32_t arrow = 0;
    float arrowSpeed = 0;
    std::uint32_t defSort = 0;
    // How far a hit pushes each victim away from the caster, and how far a rush goes.
    float knock = 0;
    float rush = 0;
    // Whether the server casts it by itself: the client then launches its projectiles at once.
    bool passive = false;
    Buff onTarget;
    Buff onSelf;
};

constexpr std::uint32_t kTreat = 1;     // a heal
constexpr std::uint32_t kKickDown = 4;  // a knock-down toward the effect point
constexpr std::uint32_t kStunSort = 25;
constexpr std::uint32_t kAttributePerSort = 2;

const Skill kSkills[] = {
    {.id = 1001, .amount = 24, .range = 2.5f},
    {.id = 1002, .amount = 30, .range = 12, .arrow = 1, .arrowSpeed = 12},
    {.id = 1003, .amount = 20, .targets = 3, .range = 12, .arrow = 2, .arrowSpeed = 10, .passive = true},
    {.id = 1004, .aim = Aim::Around, .amount = 20, .targets = 8, .range = 4, .defSort = kKickDown, .knock = 4},
    {.id = 1005, .aim = Aim::Path, .rush = 6},
    {.id = 1006, .aim = Aim::Self, .amount = 120, .defSort = kTreat},
    {.id = 1007, .amount = 22, .targets = 3, .range = 8},
    {.id = 1008,
     .amount = 15,
     .range = 2.5f,
     .onTarget = {101, kStunSort, 2, 0},
     .onSelf = {102, kAttributePerSort, 5, 5000}},
    {.id = SampleFight::kBeastSkill, .amount = 8, .range = 3},
};

// The sample's player does not walk up to his foes, so a cast reaches this much further than its row says.
constexpr float kReachSlack = 6;
// What a mercenary has before the fight has hurt it.
constexpr std::uint32_t kEntourageHealth = 300;
constexpr std::uint32_t kMonsterSort = SampleWorld::kMonsterSort;
constexpr std::uint32_t kPlayerSort = SampleWorld::kPlayerSort;
// The result code of a cast that the server refuses.
constexpr std::uint32_t kRefused = 1;
// What the casters have left of their mana, which the sample does not spend.
constexpr std::uint32_t kMana = 100;
// The projectiles start at this height above the ground.
constexpr float kShotHeight = 1;

const Skill* Find(std::uint32_t id) {
    for (const Skill& skill : kSkills) {
        if (skill.id == id) return &skill;
    }
    return nullptr;
}

template <class Message>
bool Decode(const Received& received, Message& message) {
    try {
        message.fromBinary(received.payload);
        return true;
    } catch (const DecodeError&) {
        return false;
    }
}

float Distance(float x0, float z0, float x1, float z1) {
    return std::hypot(x1 - x0, z1 - z0);
}

// The heading from one point to another, in degrees, as the client reads yaws.
float Heading(float x0, float z0, float x1, float z1) {
    if (x0 == x1 && z0 == z1) return 0;
    const float degrees = std::atan2(x1 - x0, z1 - z0) * 180 / std::numbers::pi_v<float>;
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

SampleFight::SampleFight(GameServer& server, std::shared_ptr<SampleWorld> world)
    : server(server), world(std::move(world)) {}

void SampleFight::OnDeath(std::function<void(std::uint64_t id)> hook) {
    const std::scoped_lock lock(mutex);
    deathHooks.push_back(std::move(hook));
}

std::uint32_t SampleFight::SortOf(std::uint64_t id) const {
    if (id == SampleWorld::kPlayerID) return kPlayerSort;
    if (id >= kEntourageBase) return kEntourageSort;
    const auto standing = world->Find(id);
    return standing ? standing->sort : 0;
}

std::uint32_t SampleFight::SceneOf() const {
    return world->Scene();
}

std::uint32_t SampleFight::HealthOf(std::uint64_t id) const {
    if (const auto own = ownHealth.find(id); own != ownHealth.end()) return own->second;
    if (id == SampleWorld::kPlayerID || id >= kEntourageBase) return MaxHealthOf(id);
    const auto standing = world->Find(id);
    return standing ? standing->hp : 0;
}

std::uint32_t SampleFight::MaxHealthOf(std::uint64_t id) const {
    if (id == SampleWorld::kPlayerID) return kPlayerHealth;
    if (id >= kEntourageBase) return kEntourageHealth;
    const auto standing = world->Find(id);
    return standing ? standing->maxHp : 0;
}

std::uint32_t SampleFight::Health(std::uint64_t id) const {
    const std::scoped_lock lock(mutex);
    return HealthOf(id);
}

std::pair<float, float> SampleFight::PlayerPosition() const {
    const std::scoped_lock lock(mutex);
    return {playerX, playerZ};
}

bool SampleFight::Hurt(std::uint64_t id, std::uint32_t amount, std::uint32_t& left) {
    const std::uint32_t before = HealthOf(id);
    left = before > amount ? before - amount : 0;
    if (id == SampleWorld::kPlayerID || id >= kEntourageBase) {
        ownHealth[id] = left;
    } else {
        world->SetHealth(id, left);
    }
    if (before == 0 || left > 0) return false;
    Died(id);
    return true;
}

void SampleFight::Heal(std::uint64_t id, std::uint32_t amount, std::uint32_t& now_) {
    now_ = std::min(HealthOf(id) + amount, MaxHealthOf(id));
    if (id == SampleWorld::kPlayerID || id >= kEntourageBase) {
        ownHealth[id] = now_;
    } else {
        world->SetHealth(id, now_);
    }
}

void SampleFight::Died(std::uint64_t id) {
    provoked.erase(id);
    deaths.push_back(id);
    // The corpse lies for a while, then leaves the client's view; the player and his mercenaries stay.
    if (SortOf(id) != kMonsterSort) return;
    At(now + kCorpseSeconds, [this, id] { world->Remove(id); });
    const auto standing = world->In(SceneOf());
    if (std::none_of(standing.begin(), standing.end(),
                     [](const auto& figure) { return figure.second.sort == kMonsterSort && figure.second.hp > 0; })) {
        ClearCooldowns();
    }
}

void SampleFight::ClearCooldowns() {
    pt_clear_skill_cd_c00a cleared;
    cleared.sort = kEntourageSort;
    server.Broadcast(cleared);
}

std::vector<SampleFight::Target> SampleFight::Foes(float x, float z, float range, std::size_t count) const {
    std::vector<std::pair<float, Target>> found;
    for (const auto& [id, standing] : world->In(SceneOf())) {
        if (standing.sort != kMonsterSort || standing.hidden || standing.hp == 0) continue;
        const float distance = Distance(x, z, standing.x, standing.z);
        if (distance <= range + kReachSlack) found.push_back({distance, {id, kMonsterSort, standing.x, standing.z}});
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Target> foes;
    for (std::size_t i = 0; i < found.size() && i < count; ++i) foes.push_back(found[i].second);
    return foes;
}

void SampleFight::Send(const GameServer::Pt& message, GameServer::Reply* reply) {
    reply ? reply->Send(message) : server.Broadcast(message);
}

void SampleFight::At(float at, std::function<void()> what) {
    due.emplace(at, std::move(what));
}

void SampleFight::Answer(const Cast& cast, GameServer::Reply* reply) {
    pt_scene_skill_effect_c006 result;
    result.seq = cast.seq;
    result.oid = cast.caster.id;
    result.obj_sort = cast.caster.sort;
    result.skill = cast.skill;
    result.lev = 1;
    result.cur_mp = kMana;
    result.x = cast.caster.x;
    result.z = cast.caster.z;
    result.dir = cast.dir;
    result.target_x = cast.targetX;
    result.target_z = cast.targetZ;

    const Skill* skill = Find(cast.skill);
    std::vector<Target> targets;
    if (skill) {
        switch (skill->aim) {
            case Aim::Foe: {
                // The chosen foe first, when it is one; the others are those nearest to it.
                float fromX = cast.caster.x;
                float fromZ = cast.caster.z;
                if (const auto chosen = cast.target ? world->Find(cast.target) : std::nullopt;
                    chosen && chosen->sort == kMonsterSort && chosen->hp > 0) {
                    fromX = chosen->x;
                    fromZ = chosen->z;
                }
                targets = Foes(fromX, fromZ, skill->range, skill->targets);
                // A chain or a scatter starts at the chosen foe but need not stay in the caster's reach.
                if (!targets.empty() && Distance(cast.caster.x, cast.caster.z, targets.front().x, targets.front().z) >
                                            skill->range + kReachSlack) {
                    targets.clear();
                }
                break;
            }
            case Aim::Around:
                targets = Foes(cast.caster.x, cast.caster.z, skill->range, skill->targets);
                break;
            case Aim::Self:
                targets.push_back(cast.caster);
                break;
            case Aim::Path:
                break;
        }
    }
    const bool needsFoe = skill && (skill->aim == Aim::Foe);
    if (!skill || (needsFoe && targets.empty())) {
        // Refused: the client shows no hit, but starts the skill's cooldown.
        result.error_code = kRefused;
        Send(result, reply);
        return;
    }

    result.cast_type = skill->passive ? 1 : 0;
    // A skill about the caster names no target, so that each victim is pushed along a line of its own.
    if (!targets.empty() && skill->aim != Aim::Around) {
        result.target_id = targets.front().id;
        result.target_x = targets.front().x;
        result.target_z = targets.front().z;
        if (skill->aim == Aim::Foe) {
            result.dir = Heading(cast.caster.x, cast.caster.z, targets.front().x, targets.front().z);
        }
    }
    if (skill->aim == Aim::Path) {
        const float radians = cast.dir * std::numbers::pi_v<float> / 180;
        result.shift_x = cast.caster.x + skill->rush * std::sin(radians);
        result.shift_z = cast.caster.z + skill->rush * std::cos(radians);
        if (cast.caster.id == SampleWorld::kPlayerID) {
            playerX = result.shift_x;
            playerZ = result.shift_z;
        }
    }
    for (const Target& target : targets) {
        skill_effect& effect = result.effect_list.emplace_back();
        effect.target_id = target.id;
        effect.target_sort = target.sort;
        effect.def_sort = skill->defSort;
        effect.demage = skill->amount;
        effect.cur_mp = kMana;
        if (skill->defSort == kTreat) {
            Heal(target.id, skill->amount, effect.cur_hp);
            continue;
        }
        Hurt(target.id, skill->amount, effect.cur_hp);
        if (skill->knock > 0) {
            const float distance = Distance(cast.caster.x, cast.caster.z, target.x, target.z);
            const float dx = distance > 0 ? (target.x - cast.caster.x) / distance : 0;
            const float dz = distance > 0 ? (target.z - cast.caster.z) / distance : 1;
            effect.effect_x = target.x + skill->knock * dx;
            effect.effect_z = target.z + skill->knock * dz;
        }
        if (target.sort == kMonsterSort && effect.cur_hp > 0) Provoke(target.id, cast.caster);
    }
    Send(result, reply);

    // The projectiles fly from the caster to each target and are gone when they arrive.
    if (skill->arrow != 0 && !targets.empty()) {
        pt_scene_add_arrow_c014 arrows;
        for (const Target& target : targets) {
            scene_arrow& arrow = arrows.list.emplace_back();
            arrow.owner_id = cast.caster.id;
            arrow.owner_sort = cast.caster.sort;
            arrow.aid = nextArrow++;
            arrow.type = skill->arrow;
            arrow.dir = Heading(cast.caster.x, cast.caster.z, target.x, target.z);
            arrow.x = cast.caster.x;
            arrow.y = kShotHeight;
            arrow.z = cast.caster.z;
            const float flight = Distance(cast.caster.x, cast.caster.z, target.x, target.z) / skill->arrowSpeed;
            At(now + flight, [this, aid = arrow.aid] {
                pt_scene_delete_arrow_c016 gone;
                gone.aid = aid;
                server.Broadcast(gone);
            });
        }
        Send(arrows, reply);
    }

    // The buffs: on the first target that the hit left alive, and on the caster.
    const auto addBuff = [&](const Buff& buff, const Target& carrier) {
        if (buff.id == 0) return;
        pt_scene_chg_buff_c008 added;
        added.oid = carrier.id;
        added.obj_sort = carrier.sort;
        added.adder_oid = static_cast<std::uint32_t>(cast.caster.id);
        added.adder_obj_sort = cast.caster.sort;
        added.buff_type = buff.id;
        added.buff_sort = buff.sort;
        added.buff_power = buff.power;
        added.buff_mix_lev = 1;
        added.buff_len = static_cast<std::uint32_t>(buff.seconds * 1000);
        Send(added, reply);
        if (buff.sort == kStunSort) stunnedUntil[carrier.id] = now + buff.seconds;
        At(now + buff.seconds, [this, buff, carrier] {
            // A carrier that has died meanwhile has lost its buffs with its record.
            if (HealthOf(carrier.id) == 0) return;
            pt_scene_remove_buff_c009 removed;
            removed.oid = carrier.id;
            removed.obj_sort = carrier.sort;
            removed.buff_type = buff.id;
            server.Broadcast(removed);
        });
    };
    if (!targets.empty() && HealthOf(targets.front().id) > 0) addBuff(skill->onTarget, targets.front());
    addBuff(skill->onSelf, cast.caster);
}

void SampleFight::Provoke(std::uint64_t beast, const Target& attacker) {
    const bool calm = !provoked.contains(beast);
    provoked[beast] = attacker;
    if (calm) At(now + kFirstStrike, [this, beast] { Strike(beast); });
}

void SampleFight::Strike(std::uint64_t beast) {
    const auto found = provoked.find(beast);
    const auto standing = world->Find(beast);
    if (found == provoked.end() || !standing || standing->hp == 0) return;
    // The beasts fight only where the client is, and rest while the client is elsewhere.
    if (!world->Entered() || standing->scene != SceneOf() || HealthOf(found->second.id) == 0) {
        provoked.erase(found);
        return;
    }
    if (const auto stun = stunnedUntil.find(beast); stun != stunnedUntil.end() && stun->second > now) {
        At(stun->second, [this, beast] { Strike(beast); });
        return;
    }
    Target target = found->second;
    if (target.id == SampleWorld::kPlayerID) {
        target.x = playerX;
        target.z = playerZ;
    }
    Cast cast;
    cast.skill = kBeastSkill;
    cast.caster = {beast, kMonsterSort, standing->x, standing->z};
    cast.target = target.id;
    cast.targetX = target.x;
    cast.targetZ = target.z;
    cast.dir = Heading(standing->x, standing->z, target.x, target.z);

    // The beasts' slam needs no foe of the player's side to be near: it lands on whoever provoked it.
    pt_scene_skill_effect_c006 result;
    result.oid = beast;
    result.obj_sort = kMonsterSort;
    result.skill = kBeastSkill;
    result.lev = 1;
    result.cur_mp = kMana;
    result.x = cast.caster.x;
    result.z = cast.caster.z;
    result.dir = cast.dir;
    result.target_id = target.id;
    result.target_x = target.x;
    result.target_z = target.z;
    skill_effect& effect = result.effect_list.emplace_back();
    effect.target_id = target.id;
    effect.target_sort = target.sort;
    effect.demage = Find(kBeastSkill)->amount;
    effect.cur_mp = kMana;
    const bool killed = Hurt(target.id, effect.demage, effect.cur_hp);
    server.Broadcast(result);
    if (killed) {
        provoked.erase(beast);
        return;
    }
    At(now + kStrikeEvery, [this, beast] { Strike(beast); });
}

void SampleFight::Damage(std::uint64_t id, std::uint32_t amount) {
    {
        const std::scoped_lock lock(mutex);
        const std::uint32_t sort = SortOf(id);
        if (sort == 0 || HealthOf(id) == 0) return;
        // A hit on the player's side comes from a beast's slam, one on anybody else from the player's first skill.
        const bool own = sort != kMonsterSort;
        pt_scene_skill_effect_c006 result;
        result.oid = own ? 0 : SampleWorld::kPlayerID;
        result.obj_sort = own ? kMonsterSort : kPlayerSort;
        result.skill = own ? kBeastSkill : kSkills[0].id;
        result.lev = 1;
        result.cur_mp = kMana;
        result.x = playerX;
        result.z = playerZ;
        result.target_id = id;
        skill_effect& effect = result.effect_list.emplace_back();
        effect.target_id = id;
        effect.target_sort = sort;
        effect.demage = amount;
        effect.cur_mp = kMana;
        Hurt(id, amount, effect.cur_hp);
        server.Broadcast(result);
    }
    FlushDeaths();
}

std::optional<SampleFight::Cast> SampleFight::Announced(std::uint64_t caster, std::uint32_t skill, std::uint64_t target,
                                                        float targetX, float targetZ) const {
    Cast cast;
    cast.skill = skill;
    cast.target = target;
    cast.targetX = targetX;
    cast.targetZ = targetZ;
    cast.caster = {caster, SortOf(caster), playerX, playerZ};
    if (caster != SampleWorld::kPlayerID && caster < kEntourageBase) {
        const auto standing = world->Find(caster);
        if (!standing || standing->sort != kPlayerSort || standing->hp == 0) return std::nullopt;
        cast.caster.x = standing->x;
        cast.caster.z = standing->z;
    }
    // Without a point of its own the caster faces the foe nearest to it.
    if (targetX != 0 || targetZ != 0) {
        cast.dir = Heading(cast.caster.x, cast.caster.z, targetX, targetZ);
    } else if (const auto foes = Foes(cast.caster.x, cast.caster.z, 0, 1); !foes.empty()) {
        cast.dir = Heading(cast.caster.x, cast.caster.z, foes.front().x, foes.front().z);
    }
    return cast;
}

void SampleFight::CastBy(std::uint64_t caster, std::uint32_t skill, std::uint64_t target) {
    {
        const std::scoped_lock lock(mutex);
        if (const auto cast = Announced(caster, skill, target, 0, 0)) Answer(*cast, nullptr);
    }
    FlushDeaths();
}

void SampleFight::Kill(std::uint64_t id) {
    std::uint32_t health = 0;
    {
        const std::scoped_lock lock(mutex);
        health = HealthOf(id);
    }
    if (health > 0) Damage(id, health);
}

void SampleFight::Advance(float seconds) {
    {
        const std::scoped_lock lock(mutex);
        now += std::max(seconds, 0.0f);
        // What runs may schedule more, also for now.
        while (!due.empty() && due.begin()->first <= now) {
            auto what = std::move(due.begin()->second);
            due.erase(due.begin());
            what();
        }
    }
    FlushDeaths();
}

void SampleFight::FlushDeaths() {
    std::vector<std::uint64_t> dead;
    std::vector<std::function<void(std::uint64_t)>> hooks;
    {
        const std::scoped_lock lock(mutex);
        dead.swap(deaths);
        hooks = deathHooks;
    }
    for (const std::uint64_t id : dead) {
        for (const auto& hook : hooks) hook(id);
    }
}

void SampleFight::Serve() {
    // A mercenary's cast: answered with its own sequence number.
    server.Handle(0xc005, [this, self = shared_from_this()](const Received& received, GameServer::Reply& reply) {
        pt_scene_skill_c005 request;
        if (!Decode(received, request)) return;
        {
            const std::scoped_lock lock(mutex);
            Cast cast;
            cast.skill = request.skill;
            cast.seq = received.seq;
            cast.caster = {request.oid, SortOf(request.oid), request.x, request.z};
            cast.target = request.target_id;
            cast.targetX = request.target_x;
            cast.targetZ = request.target_z;
            cast.dir = request.dir;
            Answer(cast, &reply);
        }
        FlushDeaths();
    });

    // The scripts cast the player's own skills; the result is announced, since the client filed no request for it.
    server.Handle(0xf11a, [this, self = shared_from_this()](const Received& received, GameServer::Reply& reply) {
        pt_cast_shenqi_skill_f11a request;
        if (!Decode(received, request)) return;
        {
            const std::scoped_lock lock(mutex);
            const auto skill = static_cast<std::uint32_t>(std::min<std::uint64_t>(request.skill, UINT32_MAX));
            const auto cast =
                Announced(SampleWorld::kPlayerID, skill, request.target_id, request.target_x, request.target_z);
            Answer(*cast, &reply);
        }
        FlushDeaths();
    });

    // The player's own moves tell where he stands; they are not echoed.
    server.Handle(0xc001, [this, self = shared_from_this()](const Received& received, GameServer::Reply&) {
        pt_scene_move_c001 move;
        if (!Decode(received, move) || move.oid != SampleWorld::kPlayerID || move.point_list.empty()) return;
        const std::scoped_lock lock(mutex);
        playerX = move.point_list.back().x;
        playerZ = move.point_list.back().z;
    });
}

std::shared_ptr<SampleFight> AddSampleFight(GameServer& server, std::shared_ptr<SampleWorld> world) {
    auto fight = std::make_shared<SampleFight>(server, std::move(world));
    fight->Serve();
    return fight;
}

}  // namespace sample
