/*
 * Drives two scene modes as a state machine: the main line's round of waves, boss walk and boss,
 * and the unlimited scene's cycle of rest and fight. Loading a scene resets the state, and the
 * squad counts as ready once each hero's model was asked for. After that the client's reports, the
 * deaths passed to `Died` and timed steps move a mode on. State changes run under one mutex
 * through `Locked`, which holds back calls that add or remove world objects until the mutex is
 * free. Timed steps wait in `timed` for `Advance`, called from outside or by the thread that
 * `RunClock` starts.
 */
#include "sample_modes.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <utility>

#include "protocol/messages/pt_action_d002.h"
#include "protocol/messages/pt_action_int_d003.h"
#include "protocol/messages/pt_entourage_create_model_f03a.h"
#include "protocol/messages/pt_entourage_die_f023.h"
#include "protocol/messages/pt_entourage_revive_f024.h"
#include "protocol/messages/pt_item_detail_info_f143.h"
#include "protocol/messages/pt_load_scene_finish_b005.h"
#include "protocol/messages/pt_main_boss_info_f165.h"
#include "protocol/messages/pt_main_scene_monster_wave_f204.h"
#include "protocol/messages/pt_main_scene_reset_f203.h"
#include "protocol/messages/pt_main_scene_result_f086.h"
#include "protocol/messages/pt_main_scene_status_f085.h"
#include "protocol/messages/pt_on_battle_heros_f090.h"
#include "protocol/messages/pt_on_scene_heros_f134.h"
#include "protocol/messages/pt_req_entourage_create_model_f03b.h"
#include "protocol/messages/pt_req_fly_planes_d320.h"
#include "protocol/messages/pt_ret_guide_tag_point_e129.h"
#include "protocol/messages/pt_single_boss_result_f153.h"
#include "sample_world.h"

namespace sample {

using namespace qz::net::NetBase;

namespace {

// What the client reports.
constexpr std::int32_t kEnteredAction = 11047;
constexpr std::int32_t kReportPoint = 20001;
constexpr std::int32_t kReportMonster = 20002;
constexpr std::int32_t kResetFlown = 20089;
constexpr std::int32_t kReviveAction = 20091;
constexpr std::int32_t kUnlimitedMonster = 20095;
constexpr std::int32_t kArtifactDetails = 12131;

struct Point {
    std::uint32_t x = 0;
    std::uint32_t z = 0;
};

// The main line's route as the scene's row lists it: the first point is where a new round starts, each wave has the
// next one, and the boss waits beyond the last.
constexpr Point kRoute[] = {{194, 194}, {197, 197}, {200, 200}, {203, 203}};
// `NextWave` caps its index with this, so wave 3 and later ones all lead to (203, 203).
constexpr std::uint32_t kRouteLength = std::size(kRoute);
// The monsters stand this far beyond a destination, along the route.
constexpr std::uint32_t kMonsterAhead = 2;
// The boss itself is placed `kMonsterAhead` further on, at (203, 203).
constexpr Point kBossPoint = {201, 201};
// The line-up kind of the unlimited scene (its row's `offensive_lineup`), and where its fights take the party, in
// turn, so that every fight lies apart from the last.
constexpr std::uint32_t kUnlimitedLineup = 2;
// Picked by `fights` modulo 2: an even count gives (197, 200), an odd one (203, 200).
constexpr Point kFightPoints[] = {{197, 200}, {203, 200}};
// Added to z alone, unlike `Ahead`: a fight at (197, 200) has its boss at (197, 204).
constexpr std::uint32_t kBossAhead = 4;

// Seconds that the server lets pass.
constexpr float kResultPause = 4;
constexpr float kRouteFlown = 0.5f;
// Rest and return add up: after a boss falls, 2 seconds pass until the camp rests and 6 more until
// the next fight, so 8 at the least.
constexpr float kCampRest = 6;
constexpr float kCampReturn = 2;

constexpr std::uint32_t kMercenaryHp = 300;
constexpr std::uint32_t kMercenaryMp = 100;

// Turns a malformed payload into false, upon which the handlers drop the message without an
// answer. `message` may be partly filled then and must not be used.
template <class Message>
bool Decode(const Received& received, Message& message) {
    try {
        message.fromBinary(received.payload);
        return true;
    } catch (const DecodeError&) {
        return false;
    }
}

// `x` and `z` are where the party walks, `mx` and `mz` where its monsters stand. `first` is true
// only for the walk back to the route's start.
pt_ret_guide_tag_point_e129 Destination(Point to, Point monsters, bool first) {
    pt_ret_guide_tag_point_e129 message;
    message.is_first = first ? 1 : 0;
    message.x = to.x;
    message.z = to.z;
    message.mx = monsters.x;
    message.mz = monsters.z;
    return message;
}

// Adds the same to both axes because the route runs diagonally: (197, 197) by 2 is (199, 199).
Point Ahead(Point from, std::uint32_t by) {
    return {from.x + by, from.z + by};
}

on_battle_data Lineup(std::uint32_t type, std::uint64_t artifact, const std::vector<SampleModes::Hero>& heroes) {
    on_battle_data lineup;
    lineup.type = type;
    lineup.shenqi_id = artifact;
    for (const SampleModes::Hero& hero : heroes) lineup.heros.push_back({hero.item, hero.type, hero.pos});
    return lineup;
}

}  // namespace

// Registers nothing yet: `Serve` and `RunClock` need the shared pointer that owns this object,
// which does not exist during construction.
SampleModes::SampleModes(GameServer& server, std::shared_ptr<SampleWorld> world)
    : server(server), world(std::move(world)) {}

// The stop request also wakes the clock out of its wait, so the join lasts no longer than a step
// in progress.
SampleModes::~SampleModes() {
    clock.request_stop();
    if (!clock.joinable()) return;
    // The clock's own thread may hold the last reference for a moment, and no thread can wait for itself.
    if (clock.get_id() == std::this_thread::get_id()) {
        // Once detached, the thread touches only its own locals and the stop state, and its loop
        // ends because the stop was already requested.
        clock.detach();
    } else {
        clock.join();
    }
}

// Runs `change` under the mutex, then the world calls that it queued, in order and without the
// mutex. Code inside `change` must queue such calls in `forWorld`, so that a world call leading
// back into this class does not meet a held lock.
template <class Change>
void SampleModes::Locked(Change change) {
    std::vector<std::function<void()>> pending;
    {
        const std::scoped_lock lock(mutex);
        change();
        // Emptied while still locked, so that two threads cannot both run the same entry.
        pending = std::exchange(forWorld, {});
    }
    for (const auto& run : pending) run();
}

// Replaces the scene's whole squad. An empty one makes `OnEntered` send no list.
void SampleModes::SetSquad(std::uint32_t squadScene, std::vector<Hero> heroes) {
    const std::scoped_lock lock(mutex);
    squads[squadScene] = std::move(heroes);
}

void SampleModes::Populate() {
    const std::vector<Hero> squad = {{101, 1, 1}, {102, 2, 2}, {103, 3, 3}};
    for (const std::uint32_t each : {SampleWorld::kDungeonScene, kMainLineScene, kUnlimitedScene}) {
        SetSquad(each, squad);
    }
}

SampleModes::MainLine SampleModes::MainLineState() const {
    const std::scoped_lock lock(mutex);
    return mainLine;
}

std::uint32_t SampleModes::Wave() const {
    const std::scoped_lock lock(mutex);
    return wave;
}

// A copy taken under the lock. A monster is listed from `Spawn` on, slightly before the world has
// it.
std::vector<std::uint64_t> SampleModes::Alive() const {
    const std::scoped_lock lock(mutex);
    return {alive.begin(), alive.end()};
}

// Counts over all visits; loading a scene does not set it back.
int SampleModes::MainResults() const {
    const std::scoped_lock lock(mutex);
    return mainResults;
}

int SampleModes::UnlimitedResults() const {
    const std::scoped_lock lock(mutex);
    return unlimitedResults;
}

// Mercenaries with a model; both a death and a revival take one out until its model is asked for
// again.
std::size_t SampleModes::Awake() const {
    const std::scoped_lock lock(mutex);
    return awake.size();
}

// Without a reply to answer, the message goes to everyone.
void SampleModes::Send(GameServer::Reply* reply, const Pt& message) {
    reply ? reply->Send(message) : server.Broadcast(message);
}

// The caller must hold the mutex. `run` is later called with it held too, so it calls the mode's
// methods directly and not through `Locked`.
void SampleModes::After(float seconds, std::function<void()> run) {
    timed.push_back({now + seconds, std::move(run)});
}

// The clock takes the whole step before anything runs, so follow-ups count from the new time. If a
// rest is due at 2 and one call moves the clock from 0 to 10, the fight after it is set for 16,
// not 8.
void SampleModes::Advance(float seconds) {
    Locked([&] {
        now += seconds;
        // What falls due may schedule more; that waits for a later call.
        std::vector<Timed> due;
        // Due steps are moved out first, since running them may append to `timed` and would upset
        // a loop over it.
        std::erase_if(timed, [&](Timed& each) {
            if (each.due > now) return false;
            due.push_back(std::move(each));
            return true;
        });
        // Steps due at the same time keep the order in which they were scheduled.
        std::stable_sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) { return a.due < b.due; });
        for (const Timed& each : due) each.run();
    });
}

// The thread holds only a weak pointer, so it does not keep the modes alive. The object must
// already be owned by a shared pointer, or the thread never finds it.
void SampleModes::RunClock() {
    clock = std::jthread([self = weak_from_this()](std::stop_token stop) {
        constexpr auto kTick = std::chrono::milliseconds(100);
        std::mutex sleeping;
        std::condition_variable_any wake;
        while (!stop.stop_requested()) {
            std::unique_lock lock(sleeping);
            // The predicate never holds, so a wait lasts a full tick unless a stop request cuts it
            // short.
            if (wake.wait_for(lock, stop, kTick, [] { return false; })) break;
            // Must match `kTick`. The time spent in `Advance` itself is not counted, so this clock
            // runs slightly behind real time.
            if (const auto modes = self.lock()) modes->Advance(0.1f);
        }
    });
}

void SampleModes::Spawn(const std::vector<scene_monster>& monsters) {
    // Copied now, because the queued calls run after the mutex is released, when another thread
    // may have changed `scene`.
    const std::uint32_t at = scene;
    for (const scene_monster& monster : monsters) {
        alive.insert(monster.mid);
        // Unlike `alive`, this keeps the dead as well, until the next scene load has them all
        // removed.
        spawned.push_back(monster.mid);
        forWorld.push_back([world = world, at, monster] { world->AddMonster(at, monster); });
    }
}

// The squad.

void SampleModes::OnSceneLoaded(std::uint32_t loaded) {
    // Loading the same scene again resets it just the same. `fights`, `nextMonster` and the result
    // counts carry on.
    scene = loaded;
    awake.clear();
    squadReady = false;
    mainLine = MainLine::Idle;
    wave = 0;
    alive.clear();
    artifactAsked = false;
    unlimitedFighting = false;
    // Steps left from the last visit would act on the new one: `ResetRoute`, for one, does not
    // check the scene.
    timed.clear();
    // What the last visit left standing is gone; the client has not entered yet, so it hears nothing of it.
    for (const std::uint64_t id : std::exchange(spawned, {})) {
        forWorld.push_back([world = world, id] { world->Remove(id); });
    }
}

void SampleModes::OnEntered(GameServer::Reply& reply) {
    const auto squad = squads.find(scene);
    if (squad == squads.end() || squad->second.empty()) return;
    pt_on_scene_heros_f134 list;
    list.list.push_back(Lineup(1, 0, squad->second));
    reply.Send(list);
}

// An item that is not in this scene's squad gets no answer.
void SampleModes::OnCreateModel(std::uint64_t item, GameServer::Reply& reply) {
    const auto squad = squads.find(scene);
    if (squad == squads.end()) return;
    const auto hero = std::ranges::find(squad->second, item, &Hero::item);
    if (hero == squad->second.end()) return;
    pt_entourage_create_model_f03a created;
    // `Died` subtracts the same base to get back from the object to the item: base + 101 is item
    // 101.
    created.oid = kSceneIdBase + item;
    created.item_id = item;
    created.cur_hp = created.hp = kMercenaryHp;
    created.cur_mp = 0;
    created.mp = kMercenaryMp;
    created.star = 5;
    created.played_state = 1;
    reply.Send(created);
    awake.insert(item);
    // With a squad of three, the third model gets here. `squadReady` then stays set until the next
    // load, so a revived mercenary's new model does not start the mode again.
    if (!squadReady && awake.size() == squad->second.size()) {
        squadReady = true;
        OnSquadAwake(reply);
    }
}

// The main line needs nothing here, as its first wave waits for the client's report. In the
// unlimited scene this line-up leads to `kArtifactDetails`, which starts the camp.
void SampleModes::OnSquadAwake(GameServer::Reply& reply) {
    if (scene != kUnlimitedScene) return;
    // The line-up names its artifact; the client asks for its details before the camp can show its pet.
    pt_on_battle_heros_f090 lineups;
    lineups.list.push_back(Lineup(kUnlimitedLineup, kArtifactItem, squads[scene]));
    reply.Send(lineups);
}

// Reports.

void SampleModes::OnAction(std::int32_t action, std::uint64_t data, GameServer::Reply* reply) {
    // Runs with the mutex held. Actions from 0xd002 carry no number and come with `data` 0.
    switch (action) {
        case kReportPoint:
            if (scene != kMainLineScene || !squadReady || !alive.empty()) return;  // it repeats while a wave lives
            // These stages move on by other means: the monster report, the boss's death and the
            // pause after the result.
            if (mainLine == MainLine::BossWalk || mainLine == MainLine::Boss || mainLine == MainLine::Result) return;
            // `Died` raises `wave` past `kWaves` when the last plain wave falls, so the next
            // report lands here and not in another wave.
            if (wave > kWaves) {
                // The scripts chose the boss; without that choice the round starts again.
                data == 1 ? WalkToBoss() : ResetRoute();
                return;
            }
            NextWave();
            return;
        case kReportMonster:
            // Only the walk to the boss ends in this report; a walk that a boss wave cut short sends it too.
            if (scene == kMainLineScene && mainLine == MainLine::BossWalk) BringBoss();
            return;
        case kResetFlown:
            if (scene != kMainLineScene) return;
            Send(reply, [] {
                pt_main_scene_reset_f203 reset;
                reset.x = kRoute[0].x;
                reset.z = kRoute[0].z;
                return reset;
            }());
            // The next destination must come in a later frame than the reset, or it starts no walk.
            After(kRouteFlown, [this] { NextWave(); });
            return;
        case kUnlimitedMonster:
            // Reports sent while the boss lives, or between fights, bring no second one.
            if (scene == kUnlimitedScene && unlimitedFighting && alive.empty()) BringUnlimitedBoss();
            return;
        case kArtifactDetails: {
            if (scene != kUnlimitedScene || data != kArtifactItem) return;
            pt_item_detail_info_f143 items;
            item_des artifact;
            artifact.id = kArtifactItem;
            artifact.type = kArtifactType;
            artifact.num = 1;
            artifact.star = kArtifactStar;
            items.items.push_back(artifact);
            Send(reply, items);
            // Each request gets its answer, but only the first after a load starts the camp;
            // another start would run two cycles side by side.
            if (!std::exchange(artifactAsked, true)) RestAtCamp();
            return;
        }
        case kReviveAction: {
            const auto squad = squads.find(scene);
            if (squad == squads.end()) return;
            const auto hero = std::ranges::find(squad->second, data, &Hero::item);
            if (hero == squad->second.end()) return;
            // Out of the set until `OnCreateModel` puts it back.
            awake.erase(hero->item);
            pt_entourage_revive_f024 revived;
            revived.item_id = hero->item;
            revived.type = hero->type;
            revived.pos = hero->pos;
            Send(reply, revived);
            return;
        }
        default:
            return;
    }
}

// The main line.

void SampleModes::NextWave() {
    if (scene != kMainLineScene) return;
    // Raised before use: the first wave is 1 and leads to (197, 197), with its monsters around
    // (199, 199).
    ++wave;
    mainLine = MainLine::Wave;
    pt_main_scene_monster_wave_f204 number;
    number.wave = wave;
    server.Broadcast(number);
    const Point to = kRoute[std::min(wave, kRouteLength - 1)];
    const Point monsters = Ahead(to, kMonsterAhead);
    server.Broadcast(Destination(to, monsters, false));
    std::vector<scene_monster> pack;
    // One more monster each wave, up to three, side by side across the route.
    const int count = static_cast<int>(std::min(1 + wave, 3u));
    for (int i = 0; i < count; ++i) {
        // Centres the row on the monsters' point: two stand at -0.6 and 0.6, three at -1.2, 0 and
        // 1.2. Adding it to x and taking it from z turns the row across the diagonal, so wave 1
        // stands at (198.4, 199.6) and (199.6, 198.4).
        const float spread = 1.2f * static_cast<float>(i) - 0.6f * static_cast<float>(count - 1);
        pack.push_back(SampleWorld::Monster(nextMonster++, static_cast<float>(monsters.x) + spread,
                                            static_cast<float>(monsters.z) - spread, kWaveMonster));
    }
    Spawn(pack);
}

// Only sends the party off. The boss is made by `BringBoss` when the client reports its arrival,
// and the state set here is what lets that report through.
void SampleModes::WalkToBoss() {
    mainLine = MainLine::BossWalk;
    server.Broadcast(Destination(kBossPoint, Ahead(kBossPoint, kMonsterAhead), false));
}

void SampleModes::BringBoss() {
    mainLine = MainLine::Boss;
    const scene_monster boss = [this] {
        const Point at = Ahead(kBossPoint, kMonsterAhead);
        scene_monster monster =
            SampleWorld::Monster(nextMonster++, static_cast<float>(at.x), static_cast<float>(at.z), kBossMonster);
        monster.hp = 240;
        monster.scale = 1;
        // Repeats the health set above, so the two must change together.
        monster.property_list = {{10002, monster.hp}};
        return monster;
    }();
    pt_main_boss_info_f165 info;
    info.boss_id = kBossMonster;
    info.boss_time = 90;
    // Goes out before the boss appears, since `Spawn` only queues the world's call until the mutex
    // is released.
    server.Broadcast(info);
    Spawn({boss});
}

void SampleModes::ResetRoute() {
    mainLine = MainLine::Idle;
    // The next `NextWave` makes this 1 again.
    wave = 0;
    // The client answers by asking to fly to the route's start.
    server.Broadcast(Destination(kRoute[0], Ahead(kRoute[0], kMonsterAhead), true));
}

// Takes any figure's death. An id that is neither an awake mercenary nor a living monster of the
// mode changes nothing.
void SampleModes::Died(std::uint64_t id) {
    Locked([&] {
        // The comparison comes first because the subtraction is unsigned and would wrap for
        // smaller ids.
        if (id > kSceneIdBase && awake.erase(id - kSceneIdBase)) {
            // A mercenary's death is told apart from its last hit; it waits to be revived.
            pt_entourage_die_f023 dead;
            dead.id = id;
            server.Broadcast(dead);
            return;
        }
        // Only the last monster's death goes on; a death reported twice stops here, as its id is
        // already gone.
        if (!alive.erase(id) || !alive.empty()) return;
        if (scene == kMainLineScene) {
            if (mainLine == MainLine::Boss) {
                // Keeps the client's reports from starting a wave during the pause before the new
                // round.
                mainLine = MainLine::Result;
                ++mainResults;
                pt_main_scene_result_f086 result;
                result.use_lua = 1;
                result.result = 1;
                result.scene_lev = 1;
                result.is_timer = 0;
                result.x = static_cast<float>(kBossPoint.x);
                result.z = static_cast<float>(kBossPoint.z);
                result.rewards.push_back({20001, 1, 0});
                server.Broadcast(result);
                // The client reports nothing after a result: a new round starts from the route's beginning.
                After(kResultPause, [this] { ResetRoute(); });
            } else if (mainLine == MainLine::Wave && wave == kWaves) {
                // The last plain wave is through: the boss wave is announced before the party reports.
                pt_main_scene_monster_wave_f204 number;
                number.wave = ++wave;
                server.Broadcast(number);
            }
        } else if (scene == kUnlimitedScene && unlimitedFighting) {
            // Cleared at once, so that a late monster report cannot bring another boss before the
            // next fight.
            unlimitedFighting = false;
            ++unlimitedResults;
            // `FightAtCamp` has already counted this fight, so its own point is one back.
            const Point at = kFightPoints[(fights - 1) % std::size(kFightPoints)];
            pt_single_boss_result_f153 result;
            result.use_lua = 1;
            result.result = 1;
            result.is_timer = 0;
            result.x = static_cast<float>(at.x);
            result.z = static_cast<float>(at.z);
            server.Broadcast(result);
            After(kCampReturn, [this] { RestAtCamp(); });
        }
    });
}

// The unlimited mode.

void SampleModes::RestAtCamp() {
    // First step of the cycle: rest, fight, the boss on the client's report, its death, and back
    // here.
    if (scene != kUnlimitedScene) return;
    pt_main_scene_status_f085 status;
    status.status = 0;
    server.Broadcast(status);
    After(kCampRest, [this] { FightAtCamp(); });
}

void SampleModes::FightAtCamp() {
    if (scene != kUnlimitedScene) return;
    unlimitedFighting = true;
    // Takes the point first and counts after, which is why later readers use `fights - 1`.
    const Point at = kFightPoints[fights++ % std::size(kFightPoints)];
    pt_main_scene_status_f085 status;
    status.status = 1;
    server.Broadcast(status);
    server.Broadcast(Destination(at, {at.x, at.z + kBossAhead}, false));
}

// Stands exactly where `FightAtCamp` announced it, so both must use the same point and
// `kBossAhead`.
void SampleModes::BringUnlimitedBoss() {
    const Point at = kFightPoints[(fights - 1) % std::size(kFightPoints)];
    scene_monster boss = SampleWorld::Monster(nextMonster++, static_cast<float>(at.x),
                                              static_cast<float>(at.z + kBossAhead), kBossMonster);
    boss.hp = 240;
    boss.property_list = {{10002, boss.hp}};
    Spawn({boss});
}

// The messages.

void SampleModes::Serve() {
    // Held by each handler, so the modes live at least as long as the handlers do.
    const auto self = shared_from_this();
    server.Also(0xb005, [this, self](const Received& received, GameServer::Reply&) {
        pt_load_scene_finish_b005 loaded;
        if (!Decode(received, loaded)) return;
        Locked([&] { OnSceneLoaded(loaded.scene); });
    });
    server.Also(0xd002, [this, self](const Received& received, GameServer::Reply& reply) {
        pt_action_d002 action;
        if (!Decode(received, action)) return;
        Locked([&] {
            // Handled apart from the other actions because the squad's list goes to the client
            // that entered, through its reply.
            if (action.action == kEnteredAction) {
                OnEntered(reply);
            } else {
                OnAction(action.action, 0, &reply);
            }
        });
    });
    server.Also(0xd003, [this, self](const Received& received, GameServer::Reply& reply) {
        pt_action_int_d003 action;
        if (!Decode(received, action)) return;
        Locked([&] { OnAction(action.action, action.data, &reply); });
    });
    // The scripts ask for a mode's scene, or for the city or the dungeon; the server orders it as it orders any.
    server.Also(0xd320, [this, self](const Received& received, GameServer::Reply&) {
        pt_req_fly_planes_d320 request;
        if (!Decode(received, request)) return;
        constexpr std::uint32_t kOpen[] = {SampleWorld::kCityScene, SampleWorld::kDungeonScene, kMainLineScene,
                                           kUnlimitedScene};
        const auto target = static_cast<std::uint32_t>(request.id);
        // Needs no `Locked`, as it touches none of the modes' state; that changes when the client
        // reports the scene loaded. Other scene ids are ignored.
        if (std::ranges::find(kOpen, target) != std::end(kOpen)) world->OrderScene(target);
    });
    server.Also(0xf03b, [this, self](const Received& received, GameServer::Reply& reply) {
        pt_req_entourage_create_model_f03b request;
        if (!Decode(received, request)) return;
        Locked([&] { OnCreateModel(request.id, reply); });
    });
}

// Registers the handlers only once the shared pointer exists. It sets no squads and starts no
// clock: without `SetSquad` or `Populate` no squad gets ready, and without `RunClock` or calls to
// `Advance` no timed step runs.
std::shared_ptr<SampleModes> AddSampleModes(GameServer& server, std::shared_ptr<SampleWorld> world) {
    auto modes = std::make_shared<SampleModes>(server, std::move(world));
    modes->Serve();
    return modes;
}

}  // namespace sample
