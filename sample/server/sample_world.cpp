/*
 * Keeps one map of figures and one list of traps for all scenes, and tells the client only about
 * the scene it has entered. An order to load a scene clears `entered`, the client's load report
 * sets `scene`, and its entered action sends the whole view; from then on each change to a visible
 * figure is broadcast as it happens. Public methods take the one mutex themselves, while `Sees`,
 * `SendView`, `SendEntry` and `Order` expect the caller to hold it. The mutex is not recursive, so
 * code that holds it must not call a public method that locks. World messages go out under the
 * lock too, so their order matches the order of the changes.
 */
#include "sample_world.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "net/codec/big_endian.h"
#include "protocol/messages/pt_action_d002.h"
#include "protocol/messages/pt_chat_d208.h"
#include "protocol/messages/pt_load_scene_finish_b005.h"
#include "protocol/messages/pt_login_auth_succ_a110.h"
#include "protocol/messages/pt_login_ui_f182.h"
#include "protocol/messages/pt_req_chat_d209.h"
#include "protocol/messages/pt_req_load_scene_b104.h"
#include "protocol/messages/pt_scene_add_c002.h"
#include "protocol/messages/pt_scene_add_trap_c015.h"
#include "protocol/messages/pt_scene_dec_c003.h"
#include "protocol/messages/pt_scene_hide_c020.h"
#include "protocol/messages/pt_scene_info_b106.h"
#include "protocol/messages/pt_scene_move_c001.h"
#include "protocol/messages/pt_scene_skill_effect_c006.h"
#include "protocol/messages/pt_usr_info_b102.h"
#include "protocol/messages/pt_usr_list_a102.h"

namespace sample {

using namespace qz::net::NetBase;

namespace {

// Bytes that the ping's id and sequence number take at the front of an answer's body.
constexpr std::size_t kHead = 6;
// The client reports with this action that it has entered the scene and asks for its squad.
constexpr std::int32_t kEnteredAction = 11047;
// Where the player starts in every scene: the middle of its ground.
constexpr float kStartX = 200;
// The client is ordered to this point, and the cast below is placed by offsets from it.
constexpr float kStartZ = 200;
// The property that carries a figure's maximum health.
constexpr std::uint16_t kMaxHealth = 10002;

// Turns a payload that cannot be decoded into false, on which the handlers return without an
// answer; an exception of another kind still passes through.
template <class Message>
bool Decode(const Received& received, Message& message) {
    try {
        message.fromBinary(received.payload);
        return true;
    } catch (const DecodeError&) {
        return false;
    }
}

// The id and the name match those of the character list and the chat line, so that the client
// meets one character throughout.
pt_usr_info_b102 OwnRecord() {
    pt_usr_info_b102 info;
    info.use_lua = 1;
    info.id = SampleWorld::kPlayerID;
    info.name = "Mirel";
    info.level = 1;
    info.camp = 1;
    info.scene_lev = 1;
    // Not the first login: a first login keeps the world camera off for the opening scenes.
    info.is_first = 0;
    return info;
}

}  // namespace

// Sets no handlers: they need `shared_from_this`, which works only once a shared pointer owns the
// world. `AddSampleGame` therefore calls `Serve` afterwards. The server is held by reference and
// must outlive the world.
SampleWorld::SampleWorld(GameServer& server) : server(server) {}

scene_ply SampleWorld::Player(std::uint64_t id, float x, float z) {
    scene_ply player;
    player.pid = id;
    player.name = "Walker " + std::to_string(id);
    player.level = 1;
    player.prof = 1;
    player.x = x;
    player.z = z;
    player.camp = 1;
    player.hp = player.max_hp = 100;
    player.mp = player.max_mp = 50;
    return player;
}

// Camp 2 sets the monster against the players, who are in camp 1. Whoever changes `hp` on the
// result must renew the maximum health property as well, since it was filled from the first value.
scene_monster SampleWorld::Monster(std::uint32_t id, float x, float z, std::uint32_t type) {
    scene_monster monster;
    monster.mid = id;
    monster.type = type;
    monster.level = 1;
    monster.x = x;
    monster.z = z;
    monster.camp = 2;
    monster.hp = 60;
    monster.scale = 1;
    // A monster that arrives at full health is born: its maximum health is its health.
    monster.property_list.push_back({kMaxHealth, monster.hp});
    return monster;
}

// False from an order until the client reports that it has entered, even for the scene it is
// leaving. A change made meanwhile is still stored, and the entry view brings it.
bool SampleWorld::Sees(std::uint32_t figureScene) const {
    return entered && scene == figureScene;
}

// Players and monsters share one map, so an id already in use is replaced, whatever its kind, and
// the new figure is not hidden.
void SampleWorld::AddPlayer(std::uint32_t figureScene, const scene_ply& player) {
    const std::scoped_lock lock(mutex);
    figures[player.pid] = Figure{figureScene, kPlayerSort, false, player, {}};
    if (Sees(figureScene)) SendView(nullptr, figureScene, &player.pid);
}

void SampleWorld::AddMonster(std::uint32_t figureScene, const scene_monster& monster) {
    const std::scoped_lock lock(mutex);
    // `SendView` takes a pointer to a 64-bit id, so the monster's id needs a variable of that
    // type.
    const std::uint64_t id = monster.mid;
    figures[id] = Figure{figureScene, kMonsterSort, false, {}, monster};
    if (Sees(figureScene)) SendView(nullptr, figureScene, &id);
}

// Traps are kept in a plain list: they have no key here, so adding the same one twice keeps both.
void SampleWorld::AddTrap(std::uint32_t figureScene, const scene_trap& trap) {
    const std::scoped_lock lock(mutex);
    traps.emplace_back(figureScene, trap);
    if (!Sees(figureScene)) return;
    pt_scene_add_trap_c015 message;
    message.list.push_back(trap);
    server.Broadcast(message);
}

// The stored place jumps to the end of the path at once, while the client still shows the walk.
// `Find` thus gives the destination from the start. A figure that is hidden or in another scene
// moves without a message, and the next view shows it at its new place. An unknown id or an empty
// path changes nothing.
void SampleWorld::Move(std::uint64_t id, const std::vector<point3>& path, float dir) {
    const std::scoped_lock lock(mutex);
    const auto found = figures.find(id);
    if (found == figures.end() || path.empty()) return;
    Figure& figure = found->second;
    const point3& end = path.back();
    if (figure.sort == kPlayerSort) {
        figure.player.x = end.x;
        figure.player.z = end.z;
        figure.player.dir = dir;
    } else {
        figure.monster.x = end.x;
        figure.monster.z = end.z;
        figure.monster.dir = dir;
    }
    if (!Sees(figure.scene) || figure.hidden) return;
    pt_scene_move_c001 move;
    move.oid = id;
    move.obj_sort = figure.sort;
    move.dir = dir;
    move.is_path_move = 1;
    move.point_list = path;
    server.Broadcast(move);
}

// Hiding twice sends one message, and the figure goes on moving and keeping its health while
// hidden.
void SampleWorld::Hide(std::uint64_t id) {
    const std::scoped_lock lock(mutex);
    const auto found = figures.find(id);
    if (found == figures.end() || found->second.hidden) return;
    found->second.hidden = true;
    if (!Sees(found->second.scene)) return;
    pt_scene_hide_c020 hide;
    hide.hide_list.push_back({found->second.sort, id});
    server.Broadcast(hide);
}

void SampleWorld::Show(std::uint64_t id) {
    const std::scoped_lock lock(mutex);
    const auto found = figures.find(id);
    if (found == figures.end() || !found->second.hidden) return;
    // The flag must be cleared first, because `SendView` leaves out hidden figures.
    found->second.hidden = false;
    if (Sees(found->second.scene)) SendView(nullptr, found->second.scene, &id);
}

void SampleWorld::Remove(std::uint64_t id) {
    const std::scoped_lock lock(mutex);
    const auto found = figures.find(id);
    if (found == figures.end()) return;
    // Worked out before the erase, which ends the life of `found`. A hidden figure has already
    // left the client's view, so its removal needs no message. Its round stays in `rounds`, where
    // `Wander` passes over it.
    const bool seen = Sees(found->second.scene) && !found->second.hidden;
    figures.erase(found);
    if (!seen) return;
    pt_scene_dec_c003 gone;
    gone.oid = id;
    server.Broadcast(gone);
}

std::optional<SampleWorld::Standing> SampleWorld::Find(std::uint64_t id) const {
    const std::scoped_lock lock(mutex);
    const auto found = figures.find(id);
    if (found == figures.end()) return std::nullopt;
    const Figure& figure = found->second;
    Standing standing{figure.scene, figure.sort, figure.hidden};
    if (figure.sort == kPlayerSort) {
        standing.x = figure.player.x;
        standing.z = figure.player.z;
        standing.hp = figure.player.hp;
        standing.maxHp = figure.player.max_hp;
        return standing;
    }
    standing.x = figure.monster.x;
    standing.z = figure.monster.z;
    // Health stands in for the maximum when no property gives one. A standard monster brought down
    // to 20 by `SetHealth` reads as 20 of 60, since its property still says 60.
    standing.hp = standing.maxHp = figure.monster.hp;
    for (const auto& property : figure.monster.property_list) {
        if (property.attr == kMaxHealth) standing.maxHp = property.val;
    }
    return standing;
}

// The lock covers only the gathering of ids and is released before `Find`, which takes it again.
// Each figure is therefore read at its own moment, and one removed in between is left out. The
// result is in ascending order of id.
std::vector<std::pair<std::uint64_t, SampleWorld::Standing>> SampleWorld::In(std::uint32_t figureScene) const {
    std::vector<std::uint64_t> ids;
    {
        const std::scoped_lock lock(mutex);
        for (const auto& [id, figure] : figures) {
            if (figure.scene == figureScene) ids.push_back(id);
        }
    }
    std::vector<std::pair<std::uint64_t, Standing>> standing;
    for (const std::uint64_t id : ids) {
        if (const auto found = Find(id)) standing.emplace_back(id, *found);
    }
    return standing;
}

// The value is stored as given, without a check against the maximum, and the maximum stays as it
// was. A figure at zero stays in the world until `Remove`.
void SampleWorld::SetHealth(std::uint64_t id, std::uint32_t hp) {
    const std::scoped_lock lock(mutex);
    const auto found = figures.find(id);
    if (found == figures.end()) return;
    (found->second.sort == kPlayerSort ? found->second.player.hp : found->second.monster.hp) = hp;
}

// From here on the client is told of no change until it has loaded the scene and reported entering
// it.
void SampleWorld::OrderScene(std::uint32_t target, bool planes) {
    const std::scoped_lock lock(mutex);
    server.Broadcast(Order(target, planes));
}

void SampleWorld::Populate() {
    static const char* const kNames[] = {"Ash", "Brin", "Cato", "Dell", "Eun", "Fia"};
    // Six walkers stand on an ellipse about (200, 204), 5 wide and 4 deep to each side. Steps of
    // 1.05 radians, close to 60 degrees, take them once round. The first, at 0.6 radians, stands
    // near (204.1, 206.3). All of them start within the bounds that `Wander` keeps.
    for (int i = 0; i < 6; ++i) {
        const float angle = 0.6f + 1.05f * static_cast<float>(i);
        scene_ply walker = Player(2001 + i, kStartX + 5 * std::cos(angle), kStartZ + 4 + 4 * std::sin(angle));
        walker.name = kNames[i];
        walker.level = 3 + 2 * static_cast<std::uint32_t>(i);
        walker.dir = static_cast<float>((i * 61) % 360);
        AddPlayer(kCityScene, walker);
    }
    // Three beasts in a row, at x 196, 200 and 204.
    for (std::uint32_t i = 0; i < 3; ++i) {
        AddMonster(kDungeonScene, Monster(301 + i, kStartX - 4 + 4.0f * static_cast<float>(i), kStartZ + 6));
    }
    scene_monster elder = Monster(310, kStartX, kStartZ + 10, 2);
    elder.hp = 400;
    // Replaces the property that `Monster` filled with 60; otherwise `Find` would report 400 of
    // 60.
    elder.property_list = {{kMaxHealth, elder.hp}};
    AddMonster(kDungeonScene, elder);
    AddTrap(kDungeonScene, {0, 4, 401, 1, 0, kStartX + 3, 0, kStartZ + 3});
    PopulateField();
}

// The first path of each figure must not be empty, because its first point is where the figure is
// placed.
void SampleWorld::PopulateField() {
    // Each round is a list of paths in the field's own terms, about the middle; an empty path is a greeting. The
    // legs are short enough to end within the two seconds between rounds.
    struct Walker {
        std::uint64_t id;
        const char* name;
        bool guard;
        std::vector<std::vector<point3>> steps;
    };
    // Turns an offset from the middle into a place in the scene: (-6, -5.5) becomes x 194, z
    // 194.5.
    const auto at = [](float x, float z) { return point3{kStartX + x, 0, kStartZ + z}; };
    // One guard walks round the east end of the long wall and back; the other goes up the ramp onto the terrace.
    const point3 south = at(-6, -5.5), east = at(0.2, -4.8), north = at(0.2, -2.4), west = at(-6, -2.3);
    const point3 foot = at(4, 2), top = at(4, 8.6), terrace = at(6.5, 10);
    // Two walkers cross the grass.
    const point3 reeds = at(-4.5, 6.5), lawn = at(-0.5, 2.5), meadow = at(-2, -7), crates = at(4, -5);
    // Each round closes on itself, greetings aside: a path starts where the last walked one ended.
    // The warden walks three legs, greets, walks them back and greets again, so he is at his first
    // corner after eight calls of `Wander`.
    const std::vector<Walker> cast = {
        {501,
         "Warden",
         true,
         {{south, east}, {east, north}, {north, west}, {}, {west, north}, {north, east}, {east, south}, {}}},
        {502, "Sentry", true, {{foot, top}, {top, terrace}, {}, {terrace, top}, {top, foot}, {}}},
        {2201, "Gale", false, {{reeds, lawn}, {}, {lawn, reeds}, {}}},
        {2202, "Lark", false, {{meadow, crates}, {}, {crates, meadow}}},
    };
    for (const Walker& walker : cast) {
        const point3& start = walker.steps.front().front();
        if (walker.guard) {
            scene_monster guard = Monster(static_cast<std::uint32_t>(walker.id), start.x, start.z, kGuardType);
            guard.name = walker.name;
            AddMonster(kFieldScene, guard);
        } else {
            scene_ply player = Player(walker.id, start.x, start.z);
            player.name = walker.name;
            AddPlayer(kFieldScene, player);
        }
        SetRound(walker.id, walker.steps);
    }
}

// Chooses all the walks under the lock and sends them after it is released, since `Move` and
// `Hail` lock for themselves. The map is walked in order of id, so the same seed gives each walker
// the same step as long as the cast and its places are the same.
void SampleWorld::Wander(std::uint32_t seed) {
    std::vector<std::pair<std::uint64_t, std::vector<point3>>> walks;
    {
        const std::scoped_lock lock(mutex);
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> step(-2.5f, 2.5f);
        for (const auto& [id, figure] : figures) {
            if (figure.scene != kCityScene || figure.sort != kPlayerSort) continue;
            const point3 from{figure.player.x, 0, figure.player.z};
            // A step away from the middle is pulled back toward it.
            const float x = std::clamp(from.x + step(rng), kStartX - 7, kStartX + 7);
            const float z = std::clamp(from.z + step(rng), kStartZ - 4, kStartZ + 9);
            walks.push_back({id, {from, {x, 0, z}}});
        }
        for (auto& [id, round] : rounds) {
            // A round without steps would make the index and the remainder below invalid. A round
            // whose figure is gone, or not yet added, waits without moving on.
            if (round.steps.empty() || !figures.contains(id)) continue;
            walks.push_back({id, round.steps[round.next]});
            // Goes on whether or not the client sees the figure, and so does the stored place, so
            // the next path still begins where the figure stands. With eight steps, 7 is followed
            // by 0.
            round.next = (round.next + 1) % round.steps.size();
        }
    }
    // A figure removed since the lock was released does no harm: both calls look the id up again
    // and return.
    for (const auto& [id, path] : walks) path.empty() ? Hail(id) : Move(id, path);
}

// Changes nothing in the world: the cast is only shown, and the mana sent is what the figure
// already has. After a `Move` the greeting comes from the end of the path, where the figure is
// stored.
void SampleWorld::Hail(std::uint64_t id) {
    const std::scoped_lock lock(mutex);
    const auto found = figures.find(id);
    if (found == figures.end()) return;
    const Figure& figure = found->second;
    if (!Sees(figure.scene) || figure.hidden) return;
    const bool player = figure.sort == kPlayerSort;
    pt_scene_skill_effect_c006 cast;
    cast.oid = id;
    cast.obj_sort = figure.sort;
    cast.skill = kHailSkill;
    cast.lev = 1;
    cast.x = player ? figure.player.x : figure.monster.x;
    cast.z = player ? figure.player.z : figure.monster.z;
    cast.dir = player ? figure.player.dir : figure.monster.dir;
    cast.cur_mp = player ? figure.player.mp : figure.monster.mp;
    cast.shift_x = cast.x;
    cast.shift_z = cast.z;
    server.Broadcast(cast);
}

// Replaces an earlier round and starts from the first path. The figure may be added later.
void SampleWorld::SetRound(std::uint64_t id, std::vector<std::vector<point3>> steps) {
    const std::scoped_lock lock(mutex);
    rounds[id] = Round{std::move(steps), 0};
}

void SampleWorld::Reveal() {
    const std::scoped_lock lock(mutex);
    // Scene 0 means that no load has been reported yet, so there is nothing to show. Otherwise
    // this marks the scene as entered, just as the client's own report does.
    if (scene != 0) SendEntry(nullptr);
}

// The caller holds the lock, so a figure added by another thread is either in this view or
// broadcast after it, never lost between the two. With no `reply` the messages go to every
// connection.
void SampleWorld::SendEntry(GameServer::Reply* reply) {
    entered = true;
    SendView(reply, scene, nullptr);
    pt_scene_add_trap_c015 trapList;
    for (const auto& [trapScene, trap] : traps) {
        if (trapScene == scene) trapList.list.push_back(trap);
    }
    if (trapList.list.empty()) return;
    reply ? reply->Send(trapList) : server.Broadcast(trapList);
}

// Keeps the old scene after an order, until the client reports the new load; `Entered` turns false
// with the order itself.
std::uint32_t SampleWorld::Scene() const {
    const std::scoped_lock lock(mutex);
    return scene;
}

bool SampleWorld::Entered() const {
    const std::scoped_lock lock(mutex);
    return entered;
}

// A null `only` stands for every figure of the scene. Hidden figures are left out even when asked
// for by id, and a view with nobody in it is not sent.
void SampleWorld::SendView(GameServer::Reply* reply, std::uint32_t viewScene, const std::uint64_t* only) {
    pt_scene_add_c002 view;
    for (const auto& [id, figure] : figures) {
        if (figure.scene != viewScene || figure.hidden || (only && *only != id)) continue;
        if (figure.sort == kPlayerSort) {
            view.ply_list.push_back(figure.player);
        } else {
            view.monster_list.push_back(figure.monster);
        }
    }
    if (view.ply_list.empty() && view.monster_list.empty()) return;
    reply ? reply->Send(view) : server.Broadcast(view);
}

// Besides building the message, this changes the state, so it must be called under the lock and
// its result sent. `ordered` runs ahead of `scene` until the load is reported: on the way from the
// city to the dungeon they are 2001 and 1001, which is how a reconnection tells that the city no
// longer stands.
pt_req_load_scene_b104 SampleWorld::Order(std::uint32_t target, bool planes) {
    entered = false;
    ordered = target;
    pt_req_load_scene_b104 order;
    order.use_lua = 1;
    order.scene = target;
    order.is_planes = planes ? 1.0f : 0.0f;
    order.x = kStartX;
    order.z = kStartZ;
    return order;
}

// The handlers that use the world's state hold a shared pointer to it, so the world lives as long
// as the server keeps them.
void SampleWorld::Serve() {
    // The client's watchdog counts the answers, so the ping comes back exactly as it went.
    server.Handle(0xa10a, [](const Received& ping, GameServer::Reply& reply) {
        GameServer::Bytes body(kHead);
        // The inner call writes the id and returns the place just after it, where the sequence
        // number goes.
        StoreBigEndian(StoreBigEndian(body.data(), ping.id), ping.seq);
        body.insert(body.end(), ping.payload.begin(), ping.payload.end());
        reply.SendBody(std::move(body));
    });

    // Any account may sign in; it has one character.
    server.Handle(0xa001, [](const Received&, GameServer::Reply& reply) {
        pt_usr_list_a102 list;
        list.use_lua = 1;
        list.is_version_matched = 1;
        auto& hero = list.usr_list.emplace_back();
        hero.id = kPlayerID;
        hero.name = "Mirel";
        hero.level = 1;
        hero.prof = 1;
        reply.Send(list);
    });

    // Entering the game: the record comes before the first-login flag and the scene, which need it. The city is
    // ordered as any scene is; the scripts then move into it.
    server.Handle(0xb001, [this, self = shared_from_this()](const Received&, GameServer::Reply& reply) {
        reply.Send(OwnRecord());
        pt_login_ui_f182 first;
        first.use_lua = 1;
        first.is_first = 0;
        reply.Send(first);
        // The record and the flag touch no shared state; the order does, and sending it under the
        // lock keeps the world's broadcasts from coming between the change and the message.
        const std::scoped_lock lock(mutex);
        reply.Send(Order(kCityScene, false));
    });

    // The client has loaded a scene: it is in it now.
    server.Handle(0xb005, [this, self = shared_from_this()](const Received& received, GameServer::Reply& reply) {
        pt_load_scene_finish_b005 loaded;
        if (!Decode(received, loaded)) return;
        const std::scoped_lock lock(mutex);
        scene = loaded.scene;
        // Loading is not yet entering: figures added now are only stored, and reach the client
        // once, with the entry view.
        entered = false;
        pt_scene_info_b106 info;
        info.camp = 1;
        info.scene = loaded.scene;
        reply.Send(info);
    });

    // Having entered, the client sees what stands in the scene.
    server.Handle(0xd002, [this, self = shared_from_this()](const Received& received, GameServer::Reply& reply) {
        pt_action_d002 action;
        if (!Decode(received, action) || action.action != kEnteredAction) return;
        const std::scoped_lock lock(mutex);
        // Without a reported load there is no scene to show. A repeated report is answered with
        // the full view again.
        if (scene == 0) return;
        SendEntry(&reply);
    });

    // A reconnected client asks to be put back. In the city its stage still stands, so only the sign-in is
    // confirmed; a new record would reset its scene and an order would replace its stage. A dungeon, or a scene whose
    // load the loss cut short, is ordered anew.
    server.Handle(0xa003, [this, self = shared_from_this()](const Received&, GameServer::Reply& reply) {
        const std::scoped_lock lock(mutex);
        // The city stands only when it has been loaded and nothing else has been ordered since.
        if (scene == kCityScene && ordered == kCityScene) {
            pt_login_auth_succ_a110 confirmed;
            confirmed.use_lua = 1;
            reply.Send(confirmed);
            return;
        }
        reply.Send(OwnRecord());
        // If the connection was lost between an order for 2001 and its load, `scene` still says
        // 1001, and the client is sent to 2001.
        reply.Send(Order(ordered, false));
    });

    // What a player says comes back to him as a chat line of his own character.
    server.Handle(0xd209, [](const Received& said, GameServer::Reply& reply) {
        pt_req_chat_d209 request;
        if (!Decode(said, request)) return;
        pt_chat_d208 line;
        line.use_lua = 1;
        line.pid = kPlayerID;
        line.name = "Mirel";
        line.lev = 1;
        line.channel = request.channel;
        line.content = {request.content};
        reply.Send(line);
    });
    // The player's own moves (0xc001) are only recorded: the server never echoes them.
}

std::shared_ptr<SampleWorld> AddSampleGame(GameServer& server) {
    auto world = std::make_shared<SampleWorld>(server);
    // Must follow `make_shared`, because `Serve` calls `shared_from_this`. The handlers then keep
    // the world alive even if the caller drops the result.
    world->Serve();
    return world;
}

}  // namespace sample
