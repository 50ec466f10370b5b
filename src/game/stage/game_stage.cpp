/*
 * Keeps two views of a scene's objects in step: a map by kind and id, and a grid of sectors by
 * position. Adding or placing an object ends in OnPositionChanged, which moves it between sectors
 * and tells it so; removal clears both views. Until InitSector has run, no position resolves to a
 * sector, so objects are registered but stand in none. Teardown gathers the objects before
 * destroying them and spares those that move on with the player. The reconnect handlers at the end
 * are timers, polled once a frame, that prompt the scripts.
 */
#include "game/stage/game_stage.h"

#include <fmt/format.h>
#include <cmath>

#include "behaviour/ability/ability_mng.h"
#include "config/config_mng.h"
#include "config/rows/scene_rows.h"
#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "foundation/debug/ex_debug_helper.h"
#include "foundation/utils/utils.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/scripting/lua_engine.h"
#include "net/net_center.h"
#include "net/net_msg_mng.h"
#include "presentation/layer_mng.h"
#include "world/actor.h"
#include "world/interactive_object.h"
#include "world/main_player/main_battle_player.h"
#include "world/main_player/main_general_player.h"
#include "world/mercenary/main_entourage.h"
#include "world/monster/monster.h"
#include "world/player/main_player_info.h"

MIREL_REGISTER(GameStage);

using engine::Ref;
using engine::Vector3;

namespace {

/// Whether the object moves on with the player to the next stage: the main player or one of the own mercenaries.
bool MovesOn(const InteractiveObject& object) {
    if (GameCenter::curMainPlayer && GameCenter::curMainPlayer == Ref<const InteractiveObject>(&object)) return true;
    for (const auto& [key, entourage] : GameCenter::curMainEntourageDic) {
        if (entourage && entourage->Id() == object.id()) return true;
    }
    return false;
}

/// The ground under a point: a line cast from 1000 above to 1000 below, or the point itself when nothing is there.
Vector3 GroundBelow(float x, float z) {
    const Vector3 point{x, 0, z};
    const auto hit =
        engine::Physics::LineCast(point + Vector3{0, 1000, 0}, point - Vector3{0, 1000, 0}, LayerMng::lineCastMask);
    return hit ? hit->point : point;
}

/// Where a placement puts an object: at the height given, or on the ground when that is 0.
Vector3 PlacementPoint(float x, float z, float height) {
    // An exact 0 is never taken as a height, though the result is still 0 where the cast hits
    // nothing.
    return height != 0 ? Vector3{x, height, z} : GroundBelow(x, z);
}

// A C++ reference can outlast its scene object; the Ref built from it tests false once that object
// is gone.
bool Exists(const InteractiveObject& object) {
    return static_cast<bool>(Ref<const InteractiveObject>(&object));
}

}  // namespace

// Folds the id's two halves together, shifts the result by 2 and mixes in the kind. Kind 3 with id
// 5 gives 5 << 2 = 20, and 20 ^ 3 = 23. The shift is done unsigned so that high bits drop off
// without signed overflow.
std::size_t GameStage::UIDHash::operator()(const UID& uid) const {
    const auto low = static_cast<std::int32_t>(uid.instanceID & 0xFFFFFFFFu);
    const auto high = static_cast<std::int32_t>(uid.instanceID >> 32);
    const std::int32_t h = low ^ high;
    return static_cast<std::size_t>(
        static_cast<std::uint32_t>(uid.typeID ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(h) << 2)));
}

void GameStage::SceneID(int value) {
    sceneID = value;
    // An id without a row is still stored, while the type keeps its earlier value.
    if (const auto row = ConfigMng::Instance().GetSceneRef(value)) sceneType = row->sort;
}

void GameStage::OnStart() {
    stateMachine->Start();
}

void GameStage::OnUpdate() {
    Update();
}

void GameStage::Update() {
    stateMachine->Update();
}

void GameStage::OnDestroy() {
    // Gathered first and destroyed after the map is cleared, so that nothing an object does in its
    // teardown can change the map while it is being walked. Objects that move on merely lose their
    // entry.
    std::vector<Ref<InteractiveObject>> doomed;
    for (const auto& [key, object] : idToObject) {
        if (object && !MovesOn(*object)) doomed.push_back(object);
    }
    idToObject.Clear();
    for (const Ref<InteractiveObject>& object : doomed) {
        // Tested again because destroying one object may have taken another with it.
        if (object) engine::DestroyNow(Ref<engine::Object>(&object->Owner()));
    }
    sectors.clear();
    FSMBase::OnDestroy();
}

void GameStage::AddObject(InteractiveObject& object) {
    const UID key{static_cast<int>(object.typeID), object.id()};
    // An entry whose object has been destroyed counts as free and is simply overwritten below.
    if (const Ref<InteractiveObject>* taken = idToObject.Find(key); taken && *taken) {
        InteractiveObject& holder = **taken;
        if (!holder.isDummy()) {
            engine::Log::Error("Failed to add object {0} id = {1}", object.Owner().Name(), object.id());
            // The refused object is left as it came: not linked to this stage and not filed in a
            // sector.
            return;
        }
        // The placeholder gives up its key, sector and stage link before its state is copied, so
        // it is already detached when it is destroyed.
        RemoveActorNoCheck(holder);
        object.CopyFromDummy(holder);
        engine::Destroy(Ref<engine::Object>(&holder.Owner()));
    }
    object.gameStage = this;
    idToObject.Set(key, &object);
    // Comes last, so the object is registered and linked to the stage by the time its sector
    // callback fires.
    OnPositionChanged(object);
}

bool GameStage::RemoveActorNoCheck(InteractiveObject& object) {
    const bool removed = idToObject.Remove({static_cast<int>(object.typeID), object.id()});
    // Done whether or not a key was removed. It goes through the object's own pointer, so it also
    // works for a sector of a grid that has since been replaced.
    if (object.curSector) {
        std::erase(object.curSector->objects, Ref<InteractiveObject>(&object));
        object.curSector = nullptr;
    }
    object.gameStage = nullptr;
    return removed;
}

void GameStage::RemoveObject(InteractiveObject& object) {
    if (!RemoveActorNoCheck(object)) {
        Utils::DebugLog(fmt::format("Failed to remove object {} id = {}", object.Owner().Name(), object.id()));
    }
}

Ref<InteractiveObject> GameStage::GetObject(ObjectType type, std::uint64_t id) const {
    const Ref<InteractiveObject>* found = idToObject.Find({static_cast<int>(type), id});
    return found ? *found : nullptr;
}

void GameStage::DestroyAllMonster() {
    // A separate list is needed because each removal below changes the map.
    std::vector<Ref<Monster>> monsters;
    for (const auto& [key, object] : idToObject) {
        if (const Ref<Monster> monster = object.As<Monster>()) monsters.push_back(monster);
    }
    for (const Ref<Monster>& monster : monsters) {
        if (!monster) continue;
        RemoveActorNoCheck(*monster);
        engine::DestroyNow(monster);
    }
}

void GameStage::UnRegistAll() {
    for (const Ref<InteractiveObject>& object : idToObject.Values()) {
        if (object && !MovesOn(*object)) object->UnRegist();
    }
    for (const Ref<MainEntourage>& entourage : GameCenter::curMainEntourageDic.Values()) {
        if (!entourage) continue;
        entourage->UnLockRef();
        // One that never awoke is in no registry, and nothing else would ever destroy it.
        if (GetObject(ObjectType::Entourage, entourage->id()) != entourage)
            engine::DestroyNow(Ref<engine::Object>(&entourage->Owner()));
    }
    // Must come after the loops above, since MovesOn reads this map. From here on MovesOn
    // recognises no mercenary unless the map is filled again, so OnDestroy would destroy those
    // still registered.
    GameCenter::curMainEntourageDic.Clear();
    if (GameCenter::abilityMng) GameCenter::abilityMng->UnLockRef();
    UnRegist();
}

void GameStage::PlaceGameObjectFromServer(InteractiveObject& object, float x, float y, std::int32_t rotation,
                                          float height) {
    if (!Exists(object)) return;
    engine::Transform& transform = object.GetTransform();
    // The transform moves first because OnPositionChanged reads the position back from it to
    // choose the sector.
    transform.SetPosition(PlacementPoint(x, y, height));
    if (Actor* actor = dynamic_cast<Actor*>(&object)) {
        actor->FaceToNoLerp(static_cast<float>(rotation));
    } else {
        transform.SetForward(Utils::Int2ToDir(rotation));
    }
    OnPositionChanged(object);
}

void GameStage::PlaceGameObjectFromServerSelf(InteractiveObject& object, Vector3 pos, Vector3 dir) {
    if (!Exists(object)) return;
    // The height of `pos` is ignored. The facing below is worked out from the new position, so
    // this has to come first: an actor put at (10, 0, 10) with `dir` (10, 0, 20) faces along (0,
    // 0, 10).
    object.GetTransform().SetPosition(GroundBelow(pos.x, pos.z));
    // Other objects keep their facing.
    if (Actor* actor = dynamic_cast<Actor*>(&object)) actor->FaceToNoLerp(dir - object.GetTransform().Position());
    OnPositionChanged(object);
}

void GameStage::PlaceGameObjectFromStaticRef(InteractiveObject& object, int x, int y, int rotation, float height) {
    if (!Exists(object)) return;
    engine::Transform& transform = object.GetTransform();
    transform.SetPosition(PlacementPoint(static_cast<float>(x), static_cast<float>(y), height));
    if (Actor* actor = dynamic_cast<Actor*>(&object)) {
        actor->FaceToNoLerp(static_cast<float>(rotation));
    } else {
        // Here the rotation is in degrees about the vertical axis, unlike the server's value,
        // which Int2ToDir turns into a direction.
        transform.SetLocalEulerAngles({0, static_cast<float>(rotation), 0});
    }
    OnPositionChanged(object);
}

// Rows run along the length (world z), columns along the width (world x), and a partly covered
// sector counts as a whole one. Width 100, length 55, scale 1 and sector size 10 give 10 columns
// and 6 rows, as 5.5 rounds up. The sector size must be above 0. Objects already registered are
// not refiled here; each enters the new grid at its next OnPositionChanged.
void GameStage::InitSector(int newWidth, int newLength, int newScale, int newSectorSize, int newStartWidthPos,
                           int newStartLengthPos) {
    width = newWidth;
    length = newLength;
    scale = newScale;
    sectorSize = newSectorSize;
    startWidthPos = newStartWidthPos;
    startLengthPos = newStartLengthPos;
    // In single precision, as the grid's users reckon.
    maxRow = static_cast<int>(std::ceil(static_cast<float>(length * scale) / static_cast<float>(sectorSize)));
    maxCol = static_cast<int>(std::ceil(static_cast<float>(width * scale) / static_cast<float>(sectorSize)));
    // A negative count gives an empty grid. Otherwise every slot starts null and is filled by the
    // loops below.
    sectors.assign(static_cast<std::size_t>(std::max(maxRow, 0)) * static_cast<std::size_t>(std::max(maxCol, 0)), {});
    for (int r = 0; r < maxRow; ++r) {
        for (int c = 0; c < maxCol; ++c) {
            auto sector = std::make_shared<Sector>();
            sector->r = r;
            sector->c = c;
            sectors[static_cast<std::size_t>(r * maxCol + c)] = std::move(sector);
        }
    }
}

std::shared_ptr<GameStage::Sector> GameStage::GetSector(int r, int c) const {
    // Before InitSector both maxima are -1, so every index is refused.
    if (r < 0 || c < 0 || r > maxRow - 1 || c > maxCol - 1) return nullptr;
    return sectors[static_cast<std::size_t>(r * maxCol + c)];
}

std::shared_ptr<GameStage::Sector> GameStage::GetSectorByPosition(Vector3 position) const {
    // Rounded down, not towards zero, so a point just before the grid's start gives -1 and is
    // refused instead of landing in row 0. With a start of -50 and size 10, z = -12.5 gives 3.75
    // and so row 3. A point on a border belongs to the higher sector.
    const double row = std::floor((position.z - startLengthPos) / static_cast<double>(sectorSize));
    const double col = std::floor((position.x - startWidthPos) / static_cast<double>(sectorSize));
    // Compared while still floating point, so a huge or NaN value is refused before it is
    // converted to an index.
    if (row >= 0 && col >= 0 && row <= maxRow - 1 && col <= maxCol - 1) {
        return sectors[static_cast<std::size_t>(row) * static_cast<std::size_t>(maxCol) +
                       static_cast<std::size_t>(col)];
    }
    engine::Log::Error(
        "Can't get sector at ({0},{1}) sectorSize: {2} length: {3} width: {4} maxRow: {5} maxCol: {6} scale: {7}", row,
        col, sectorSize, length, width, maxRow, maxCol, scale);
    return nullptr;
}

// The height is 0. With a start of -50 and size 10, row 3 covers z from -20 to -10, and its centre
// is -50 + 5 + 30 = -15.
Vector3 GameStage::GetCenterPosBySector(const Sector& sector) const {
    const float half = static_cast<float>(sectorSize) * 0.5f;
    return {static_cast<float>(startWidthPos) + half + static_cast<float>(sectorSize * sector.c), 0,
            static_cast<float>(startLengthPos) + half + static_cast<float>(sectorSize * sector.r)};
}

void GameStage::GetSectorRowCol(const Sector& sector, int& row, int& col) {
    row = sector.r;
    col = sector.c;
}

bool GameStage::IsSectorInRange(const Sector* check, const Sector* center, int range) {
    if (!check || !center) return false;
    // The range is a square, diagonals included: around (4, 4), range 1 takes in (5, 3) but not
    // (6, 4).
    return std::abs(center->r - check->r) <= range && std::abs(center->c - check->c) <= range;
}

void GameStage::OnPositionChanged(InteractiveObject& object) {
    if (!Exists(object)) return;
    std::shared_ptr<Sector> sector = GetSectorByPosition(object.GetTransform().Position());
    // Outside the grid the object stays filed in its last sector. Within the same sector nothing
    // happens, so the callback below reports real changes only.
    if (!sector || sector == object.curSector) return;
    // This copy keeps the old sector alive for the callback after curSector is overwritten. It is
    // null when the object is filed for the first time.
    std::shared_ptr<Sector> old = object.curSector;
    if (old) std::erase(old->objects, Ref<InteractiveObject>(&object));
    sector->objects.emplace_back(&object);
    object.curSector = sector;
    if (object.onSectorChanged) object.onSectorChanged(old, sector);
}

void GameStage::DrawSector(float height) const {
    const float top = static_cast<float>(startLengthPos + maxRow * sectorSize);
    const float right = static_cast<float>(startWidthPos + maxCol * sectorSize);
    // Inclusive, to draw the closing edge: 6 rows need 7 lines.
    for (int r = 0; r <= maxRow; ++r) {
        const float z = static_cast<float>(startLengthPos + r * sectorSize);
        engine::DebugDraw::Line({static_cast<float>(startWidthPos), height, z}, {right, height, z},
                                engine::Color::blue);
    }
    for (int c = 0; c <= maxCol; ++c) {
        const float x = static_cast<float>(startWidthPos + c * sectorSize);
        engine::DebugDraw::Line({x, height, static_cast<float>(startLengthPos)}, {x, height, top}, engine::Color::blue);
    }
}

void GameStage::DrawSectorObjectCountAt(const Sector* sector, float height, int rowCount, int colCount) const {
    const Ref<engine::Camera> camera = engine::Camera::Main();
    if (!sector || !camera) return;
    engine::OverlayStyle bold;
    bold.textColor = engine::Color::red;
    for (int r = sector->r - rowCount; r <= sector->r + rowCount; ++r) {
        for (int c = sector->c - colCount; c <= sector->c + colCount; ++c) {
            const std::shared_ptr<Sector> near = GetSector(r, c);
            // Cells beyond the grid's edge are skipped.
            if (!near) continue;
            Vector3 center = GetCenterPosBySector(*near);
            center.y = height;
            const Vector3 point = camera->WorldToScreenPoint(center);
            exDebugHelper::ScreenPrint({point.x, point.y}, fmt::format("<b>{}</b>", near->objects.size()), bold);
        }
    }
}

// The reconnect state

namespace {

void Reconnecting(int type) {
    // Before the script host's start-up has finished there is no instance, and the prompt is
    // dropped.
    if (const Ref<LuaEngine>& lua = LuaEngine::Instance()) lua->Reconnecting(type);
}

void SetReconnecting(bool value) {
    if (GameCenter::instance) GameCenter::instance->IsReConnecteding(value);
}

}  // namespace

void GameStage::EnterReconnectState(fsm::State*, fsm::State*, const fsm::Event&) {
    // These three are reset on each entry; closeTime is not.
    hasNetClosed = false;
    lastConnectState = false;
    failCount = 0;
    if (GameCenter::sceneMng) GameCenter::sceneMng->CleanAll(false);
    if (auto* battle = dynamic_cast<MainBattlePlayer*>(GameCenter::curMainPlayer.Get())) {
        battle->GoNormal();
    } else if (auto* general = dynamic_cast<MainGeneralPlayer*>(GameCenter::curMainPlayer.Get())) {
        general->GoUnLimitWait();
    }
    SetReconnecting(true);
    NetMsgMng::ConectClose();
    // Both clocks start together. This one stays put and measures the one-second grace, while the
    // other moves on with each reminder.
    startConnectTime = engine::Time::Now();
    startConnectTimeForConetWnd = startConnectTime;
}

// Runs in two phases: a second of grace after the close, then watching the connection. The second
// phase starts a frame after the first attempt is asked for, since the flag is tested at the top.
void GameStage::UpdateReconnectState(fsm::State*) {
    const float now = engine::Time::Now();
    if (!hasNetClosed) {
        if (now - startConnectTime >= 1) {
            Reconnecting(1);
            SetReconnecting(true);
            if (const std::shared_ptr<MainPlayerInfo> record = GameCenter::MainPlayerRecord()) record->CleanBuff();
            hasNetClosed = true;
        }
    } else {
        // Reacts to changes only, so the scripts hear of a restored connection once, and again if
        // it drops and returns.
        if (NetCenter::Connected() != lastConnectState) {
            lastConnectState = NetCenter::Connected();
            if (lastConnectState) {
                if (GameCenter::instance) GameCenter::instance->PingTime(10);
                Reconnecting(2);
            }
        }
        if (NetCenter::IsConnectedFaild()) {
            // The first failure asks for a retry at once. If failure is still reported on a later
            // frame, the connection is closed and the time noted; after that a retry follows every
            // 2 seconds or so. With closeTime at 0, a failure seen at 3.0 s prompts then, closes
            // on the next frame, and prompts again at about 5 and 7 s.
            if (failCount == 0) {
                failCount = 1;
                Reconnecting(1);
            } else if (closeTime == 0) {
                // A closeTime of 0 means that no failure has led to a close in this stage yet.
                NetMsgMng::ConectClose();
                closeTime = now;
            } else if (now - closeTime >= 2) {
                ++failCount;
                Reconnecting(1);
                closeTime = now;
            }
        }
    }
    // Checked in both phases, and while connected too. It restarts from the current time, so
    // reminders are at least 30 seconds apart.
    if (now - startConnectTimeForConetWnd >= 30) {
        startConnectTimeForConetWnd = now;
        Reconnecting(3);
    }
}

void GameStage::ExitReconnectState(fsm::State*, fsm::State*, const fsm::Event&) {
    // Only the flag is cleared; counters and clocks are left for the next entry to set.
    SetReconnecting(false);
}
