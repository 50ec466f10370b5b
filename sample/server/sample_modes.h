#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "game_server.h"
#include "protocol/records/scene_monster.h"

namespace sample {

class SampleWorld;

/// The server's side of the stage modes. The player's squad of mercenaries stands beside him in the scenes that have
/// one: the server lists it when the client has entered, and awakens each mercenary once its model has loaded. In the
/// main line (scene 3001) the server leads the party along the scene's route: each report of standing still brings
/// the next wave of monsters at the next destination, and after the last wave a boss, whose death ends the stage with
/// a result; the route then starts again. In the unlimited mode (scene 3002) the party rests at camp with its
/// artifact's pet, until the server sends it to a boss; the boss's death brings a result and the next rest.
///
/// Monsters die in the fight, which reports each death through `Died`. Time passes only through `Advance`, so that
/// tests step the server with the client's clock; the program runs `RunClock`. All members are safe on any thread.
class SampleModes : public std::enable_shared_from_this<SampleModes> {
public:
    static constexpr std::uint32_t kMainLineScene = 3001;
    static constexpr std::uint32_t kUnlimitedScene = 3002;
    /// A mercenary's scene object id is this plus its item id.
    static constexpr std::uint64_t kSceneIdBase = 1'000'000'000'000;
    /// Plain waves of the main line, as the dungeon row of the player's `scene_lev` counts them; the boss comes after.
    static constexpr std::uint32_t kWaves = 3;
    /// The artifact of the squad's line-up and its row.
    static constexpr std::uint64_t kArtifactItem = 9001;
    static constexpr std::uint32_t kArtifactType = 7001;
    static constexpr std::uint32_t kArtifactStar = 7;
    /// Monster rows: the beast of the waves and the bosses.
    static constexpr std::uint32_t kWaveMonster = 1;
    static constexpr std::uint32_t kBossMonster = 3;

    /// One mercenary of a squad: its item id, its row in "Config/Entourage" and its slot, 1 to 5.
    struct Hero {
        std::uint64_t item = 0;
        std::uint32_t type = 0;
        std::uint8_t pos = 0;
    };

    /// Where the main line stands.
    enum class MainLine { Idle, Wave, BossWalk, Boss, Result };

    SampleModes(GameServer& server, std::shared_ptr<SampleWorld> world);
    ~SampleModes();
    SampleModes(const SampleModes&) = delete;

    /// The squad that stands beside the player in `scene`; none by default.
    void SetSquad(std::uint32_t scene, std::vector<Hero> heroes);
    /// The program's squads: three mercenaries in the dungeon, the main line and the unlimited mode.
    void Populate();

    /// A monster or one of the squad has died; the fight calls it right after the message that killed it.
    void Died(std::uint64_t id);
    /// Lets `seconds` pass: what is due by then is sent.
    void Advance(float seconds);
    /// Advances in real time on a thread of its own until this object goes.
    void RunClock();

    /// What the tests read.
    MainLine MainLineState() const;
    std::uint32_t Wave() const;
    /// The monsters of the current wave, or the boss, that are alive.
    std::vector<std::uint64_t> Alive() const;
    /// Results sent so far: the main line's and the unlimited mode's.
    int MainResults() const;
    int UnlimitedResults() const;
    /// Mercenaries awakened in the current scene.
    std::size_t Awake() const;

private:
    struct Timed {
        float due = 0;
        std::function<void()> run;
    };

    void Serve();
    /// Resets what belongs to a scene when the client loads another.
    void OnSceneLoaded(std::uint32_t scene);
    void OnEntered(GameServer::Reply& reply);
    void OnAction(std::int32_t action, std::uint64_t data, GameServer::Reply* reply);
    void OnCreateModel(std::uint64_t item, GameServer::Reply& reply);
    /// The whole squad of this scene is awake: the mode begins.
    void OnSquadAwake(GameServer::Reply& reply);

    void NextWave();
    void WalkToBoss();
    void BringBoss();
    void ResetRoute();
    void RestAtCamp();
    void FightAtCamp();
    void BringUnlimitedBoss();

    /// Sends through the connection that asked, or to every connection when nobody asked.
    void Send(GameServer::Reply* reply, const qz::net::NetBase::Pt& message);
    void After(float seconds, std::function<void()> run);
    /// Adds monsters to the scene as the current wave.
    void Spawn(const std::vector<qz::net::NetBase::scene_monster>& monsters);
    /// Runs `change` under the lock, then what it left for the world, which has a lock of its own.
    template <class Change>
    void Locked(Change change);
    friend std::shared_ptr<SampleModes> AddSampleModes(GameServer& server, std::shared_ptr<SampleWorld> world);

    GameServer& server;
    std::shared_ptr<SampleWorld> world;
    mutable std::mutex mutex;
    std::map<std::uint32_t, std::vector<Hero>> squads;
    std::uint32_t scene = 0;
    std::set<std::uint64_t> awake;
    bool squadReady = false;
    // The main line.
    MainLine mainLine = MainLine::Idle;
    std::uint32_t wave = 0;
    int mainResults = 0;
    // The unlimited mode.
    bool artifactAsked = false;
    int fights = 0;
    int unlimitedResults = 0;
    bool unlimitedFighting = false;
    // Monsters.
    std::set<std::uint64_t> alive;
    std::vector<std::uint64_t> spawned;
    std::vector<std::function<void()>> forWorld;
    std::uint32_t nextMonster = 5001;
    // Time.
    float now = 0;
    std::vector<Timed> timed;
    std::jthread clock;
};

/// Adds the stage modes to the sample's game on `server`: they answer the squad's and the modes' messages after the
/// world has answered its own.
std::shared_ptr<SampleModes> AddSampleModes(GameServer& server, std::shared_ptr<SampleWorld> world);

}  // namespace sample
