#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "game_server.h"
#include "sample_world.h"

namespace sample {

/// The sample game's fights on the server side. It answers every cast that the client asks for, the mercenaries'
/// requests (0xc005) with the same sequence number and the scripts' casts of the player's own skills (0xf11a) as an
/// announcement, with the skill's result (0xc006): the damage or healing on each target, knock-back points, a dash's
/// end point. It adds the skill's buffs (0xc008) and takes them off when their time is up (0xc009), flies the skill's
/// projectiles (0xc014, then 0xc016 when they arrive), and takes a killed figure out of the world once its corpse has
/// lain for a while. A beast that is hit strikes back at whoever hit it, every few seconds, until it dies. When the
/// last beast of the client's scene falls, the mercenaries' cooldowns are reset.
///
/// Time is the fight's own: `Advance` moves it on, so that tests decide when buffs end and beasts strike. All members
/// are safe on any thread; the hooks run on the thread that causes the death, outside the fight's lock.
class SampleFight : public std::enable_shared_from_this<SampleFight> {
public:
    /// The id range of the player's own mercenaries as scene objects.
    static constexpr std::uint64_t kEntourageBase = 1'000'000'000'000;
    static constexpr std::uint32_t kEntourageSort = 7;
    /// The player's health as the fight starts.
    static constexpr std::uint32_t kPlayerHealth = 500;
    /// The beasts' own skill.
    static constexpr std::uint32_t kBeastSkill = 2001;
    /// Seconds between a beast's strikes, and before the first one after it was hit.
    static constexpr float kStrikeEvery = 4;
    static constexpr float kFirstStrike = 1.5f;
    /// How long a killed figure lies before it leaves the world.
    static constexpr float kCorpseSeconds = 3;

    SampleFight(GameServer& server, std::shared_ptr<SampleWorld> world);

    /// Called with the id of every figure that a hit brings to 0 health, the player and his mercenaries included.
    void OnDeath(std::function<void(std::uint64_t id)> hook);

    /// A hit of `amount` on a figure: on a beast as the player's first skill, on the player's side as a beast's slam
    /// by nobody in particular. A hit to 0 health kills.
    void Damage(std::uint64_t id, std::uint32_t amount);
    void Kill(std::uint64_t id);
    /// A cast of `skill` by a figure of the player's side that the client did not ask for, such as another player's:
    /// the server works it out as it does the client's casts and announces the result. `target` 0 lets it choose.
    void CastBy(std::uint64_t caster, std::uint32_t skill, std::uint64_t target = 0);
    /// Resets the cooldowns of the player's mercenaries (0xc00a), as the server does when a scene's last beast falls.
    void ClearCooldowns();
    /// The health that the fight knows a figure to have; 0 for one it does not know.
    std::uint32_t Health(std::uint64_t id) const;

    /// Moves the fight's clock on: what is due by then is sent, in order.
    void Advance(float seconds);
    /// Where the player stands, as his last reported move ends.
    std::pair<float, float> PlayerPosition() const;

private:
    struct Target {
        std::uint64_t id = 0;
        std::uint32_t sort = 0;
        float x = 0;
        float z = 0;
    };
    struct Cast {
        std::uint32_t skill = 0;
        std::uint32_t seq = 0;
        Target caster;
        /// The target that the client chose, 0 for none.
        std::uint64_t target = 0;
        float targetX = 0;
        float targetZ = 0;
        float dir = 0;
    };

    void Serve();
    /// A cast that the server announces: the caster where it stands, facing its point or else the nearest foe. None
    /// for a caster that is not of the player's side or not alive.
    std::optional<Cast> Announced(std::uint64_t caster, std::uint32_t skill, std::uint64_t target, float targetX,
                                  float targetZ) const;
    friend std::shared_ptr<SampleFight> AddSampleFight(GameServer& server, std::shared_ptr<SampleWorld> world);
    /// Works a cast out and sends its result; a skill that the sample does not know is refused.
    void Answer(const Cast& cast, GameServer::Reply* reply);
    /// The living enemies of the player's side in his scene, nearest to (x, z) first, at most `count` within `range`.
    std::vector<Target> Foes(float x, float z, float range, std::size_t count) const;
    /// Health as the fight sees it; the player's and his mercenaries' are the fight's own.
    std::uint32_t HealthOf(std::uint64_t id) const;
    std::uint32_t MaxHealthOf(std::uint64_t id) const;
    /// Lowers a figure's health; true when this hit killed it.
    bool Hurt(std::uint64_t id, std::uint32_t amount, std::uint32_t& left);
    void Heal(std::uint64_t id, std::uint32_t amount, std::uint32_t& now);
    /// A beast hit by `attacker` strikes back from now on.
    void Provoke(std::uint64_t beast, const Target& attacker);
    void Strike(std::uint64_t beast);
    void Died(std::uint64_t id);
    /// Tells the hooks of the deaths so far; called outside the lock, since a hook may call back.
    void FlushDeaths();
    /// Runs `what` once the fight's clock has reached `at`.
    void At(float at, std::function<void()> what);
    void Send(const GameServer::Pt& message, GameServer::Reply* reply);
    /// The kind of object that an id names on the wire.
    std::uint32_t SortOf(std::uint64_t id) const;
    std::uint32_t SceneOf() const;

    GameServer& server;
    std::shared_ptr<SampleWorld> world;
    mutable std::recursive_mutex mutex;
    float now = 0;
    std::multimap<float, std::function<void()>> due;
    std::vector<std::function<void(std::uint64_t)>> deathHooks;
    std::vector<std::uint64_t> deaths;
    /// The player's and his mercenaries' health, which the world does not keep.
    std::map<std::uint64_t, std::uint32_t> ownHealth;
    /// The beasts that strike back, and at whom.
    std::map<std::uint64_t, Target> provoked;
    /// Until when each stunned figure stands still.
    std::map<std::uint64_t, float> stunnedUntil;
    float playerX = 200;
    float playerZ = 200;
    std::uint32_t nextArrow = 1;
};

/// Sets the fight's answers on `server`, over the sample game's world.
std::shared_ptr<SampleFight> AddSampleFight(GameServer& server, std::shared_ptr<SampleWorld> world);

}  // namespace sample
