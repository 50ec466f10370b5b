#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "game_server.h"
#include "protocol/messages/pt_req_load_scene_b104.h"
#include "protocol/records/point3.h"
#include "protocol/records/scene_monster.h"
#include "protocol/records/scene_ply.h"
#include "protocol/records/scene_trap.h"
#include "sample_world.h"

namespace sample {

/// The sample game's world on the server side: the player's own record and scene, and the other players, monsters
/// and traps that stand in each scene. Once the client reports that it has entered a scene (action 11047), it sees
/// what stands there, and from then on every change as it happens. Tests drive it to put the client through the
/// server's scene messages; all members are safe on any thread.
class SampleWorld : public std::enable_shared_from_this<SampleWorld> {
public:
    /// The player's own character.
    static constexpr std::uint64_t kPlayerID = 1001;
    static constexpr std::uint32_t kCityScene = 1001;
    static constexpr std::uint32_t kDungeonScene = 2001;
    /// Reedmere, the field beyond the city: a ramp, a wall, crates, a pond and grass.
    static constexpr std::uint32_t kFieldScene = 1002;
    /// The skill of a greeting: it does nothing but make the caster say a word in a bubble.
    static constexpr std::uint32_t kHailSkill = 2101;
    /// The monster type of the field's guards, who wear the skin items.
    static constexpr std::uint32_t kGuardType = 101;

    /// Object kinds as the wire counts them.
    static constexpr std::uint32_t kPlayerSort = 1;
    static constexpr std::uint32_t kMonsterSort = 4;

    explicit SampleWorld(GameServer& server);

    /// A new figure in `scene`; the client sees it at once when it stands there.
    void AddPlayer(std::uint32_t scene, const qz::net::NetBase::scene_ply& player);
    void AddMonster(std::uint32_t scene, const qz::net::NetBase::scene_monster& monster);
    void AddTrap(std::uint32_t scene, const qz::net::NetBase::scene_trap& trap);

    /// Walks a player or monster along `path`, whose first point is where it stands, facing `dir` degrees; it ends at
    /// the last one.
    void Move(std::uint64_t id, const std::vector<qz::net::NetBase::point3>& path, float dir = 0);
    /// Takes a figure out of the client's view and brings it back; it stays in the world meanwhile.
    void Hide(std::uint64_t id);
    void Show(std::uint64_t id);
    /// Takes a figure out of the world.
    void Remove(std::uint64_t id);

    /// Orders the client into a scene, as the server does for a dungeon; `planes` keeps the client's stage.
    void OrderScene(std::uint32_t scene, bool planes = false);

    /// Makes a player or monster greet whoever passes: a cast of the hail skill, which puts its words in a bubble
    /// over the caster's head.
    void Hail(std::uint64_t id);

    /// Shows the client what stands in its scene now, as its report of having entered would.
    void Reveal();

    /// The field's cast, which `Populate` brings too: two guards in the skin items, one who walks round the wall and
    /// one who climbs to the terrace, and two walkers who cross the grass. `Wander` also takes each of them on along
    /// its round, on which they greet.
    void PopulateField();
    /// Gives a figure a round: on each call of `Wander` it walks the next path of `steps` or, for an empty one,
    /// greets. Each path begins where the one before ended, and the last ends where the first begins.
    void SetRound(std::uint64_t id, std::vector<std::vector<qz::net::NetBase::point3>> steps);

    /// The scene that the client has reported loading (0 before the first), and whether it has entered it.
    std::uint32_t Scene() const;
    bool Entered() const;

    /// The program's own cast: walkers in the city, beasts and a thorn patch in the dungeon.
    void Populate();
    /// Sends each walker of the city a few steps from where it stands, never far from the middle. `seed` picks the
    /// steps, so that the same seed walks the same way.
    void Wander(std::uint32_t seed);

    /// Where a figure stands and how it fares, as a fight needs to know.
    struct Standing {
        std::uint32_t scene = 0;
        std::uint32_t sort = 0;
        bool hidden = false;
        float x = 0;
        float z = 0;
        std::uint32_t hp = 0;
        std::uint32_t maxHp = 0;
    };
    std::optional<Standing> Find(std::uint64_t id) const;
    /// The figures of `scene`, by id.
    std::vector<std::pair<std::uint64_t, Standing>> In(std::uint32_t scene) const;
    /// Changes a figure's health as a hit or a heal leaves it; the client hears of it through the fight's messages.
    void SetHealth(std::uint64_t id, std::uint32_t hp);

    /// A standard figure: a player of profession 1, or a monster of type 1 of another camp, with full health.
    static qz::net::NetBase::scene_ply Player(std::uint64_t id, float x, float z);
    static qz::net::NetBase::scene_monster Monster(std::uint32_t id, float x, float z, std::uint32_t type = 1);

private:
    struct Figure {
        std::uint32_t scene = 0;
        std::uint32_t sort = 0;
        bool hidden = false;
        qz::net::NetBase::scene_ply player;
        qz::net::NetBase::scene_monster monster;
    };

    void Serve();
    /// What the client sees of `scene`: every figure that is not hidden, or only the one of `only`.
    void SendView(GameServer::Reply* reply, std::uint32_t scene, const std::uint64_t* only);
    /// The client has entered its scene: it sees what stands there and the traps.
    void SendEntry(GameServer::Reply* reply);
    bool Sees(std::uint32_t scene) const;
    /// The order to load `scene`, which the client has yet to enter.
    pt_req_load_scene_b104 Order(std::uint32_t scene, bool planes);
    friend std::shared_ptr<SampleWorld> AddSampleGame(GameServer& server);

    GameServer& server;
    mutable std::mutex mutex;
    std::map<std::uint64_t, Figure> figures;
    std::vector<std::pair<std::uint32_t, qz::net::NetBase::scene_trap>> traps;
    struct Round {
        std::vector<std::vector<qz::net::NetBase::point3>> steps;
        std::size_t next = 0;
    };
    std::map<std::uint64_t, Round> rounds;
    std::uint32_t ordered = 0;
    std::uint32_t scene = 0;
    bool entered = false;
};

/// Sets the answers of the sample's own game on `server` and answers the world that they share: the ping is echoed,
/// an account logs in with one character, entering the game sends the player's record and orders the city, and a
/// reconnecting client is put back where it was.
std::shared_ptr<SampleWorld> AddSampleGame(GameServer& server);

}  // namespace sample
