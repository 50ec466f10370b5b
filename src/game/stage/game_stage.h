#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/enums.h"
#include "engine/math/vector.h"
#include "foundation/containers/ordered_map.h"
#include "foundation/fsm/fsm_base.h"

class InteractiveObject;
class SceneMng;

/// One square of a stage's grid, with the objects that stand in it. Objects hold it by a shared pointer, so it stays
/// valid for them after the grid is replaced or the stage is gone.
struct StageSector {
    int r = -1;
    int c = -1;
    std::vector<engine::Ref<InteractiveObject>> objects;
};

/// The base of every stage component: the scene's id and type, a state machine that starts with the component and runs
/// once a frame, the registry of the objects placed in the scene, their placement, and a grid of sectors that knows
/// which objects stand where. The root component keeps exactly one stage at a time.
class GameStage : public FSMBase {
public:
    using Sector = StageSector;

    /// The stages number their own events from 1001.
    enum class EventType { Run = 1001, USER_FIELD = 1002 };

    /// The registry's key: the object's kind and its server id.
    struct UID {
        int typeID = 0;
        std::uint64_t instanceID = 0;

        bool operator==(const UID&) const = default;
    };
    struct UIDHash {
        std::size_t operator()(const UID& uid) const;
    };

    SceneType GetSceneType() const { return sceneType; }
    int SceneID() const { return sceneID; }
    /// Takes the scene's type from its row, when it has one.
    void SceneID(int value);

    // The registry.
    /// A key that a placeholder holds passes to the new object, which takes the placeholder's place; a key that a
    /// finished object holds is refused with an error.
    void AddObject(InteractiveObject& object);
    void RemoveObject(InteractiveObject& object);
    /// Whether a key was removed.
    bool RemoveActorNoCheck(InteractiveObject& object);
    engine::Ref<InteractiveObject> GetObject(ObjectType type, std::uint64_t id) const;
    void DestroyAllMonster();
    /// Unregisters everything but the main player and the player's own mercenaries, and forgets those mercenaries.
    void UnRegistAll();

    /// Every registered T whose scene object still exists, in the registry's order.
    template <class T>
    std::vector<engine::Ref<T>> GetObjects() const {
        std::vector<engine::Ref<T>> found;
        for (const auto& [key, object] : idToObject) {
            if (engine::Ref<T> match = object.template As<T>()) found.push_back(match);
        }
        return found;
    }
    /// Every object registered under the kind, which must be a T.
    template <class T>
    std::vector<engine::Ref<T>> GetObjects(ObjectType type) const {
        std::vector<engine::Ref<T>> found;
        for (const auto& [key, object] : idToObject) {
            if (key.typeID == static_cast<int>(type)) found.push_back(object.template As<T>());
        }
        return found;
    }

    virtual void Regist() {}
    virtual void UnRegist() {}

    // Placement. Each does nothing for an object that is gone, and files the object into its new sector.
    /// `x` and `y` are the world x and z; a height of 0 means the ground below.
    void PlaceGameObjectFromServer(InteractiveObject& object, float x, float y, std::int32_t rotation, float height);
    /// The ground below `pos`; an actor turns to face `dir`, a point.
    void PlaceGameObjectFromServerSelf(InteractiveObject& object, engine::Vector3 pos, engine::Vector3 dir);
    void PlaceGameObjectFromStaticRef(InteractiveObject& object, int x, int y, int rotation, float height);

    // The sector grid.
    virtual void InitSector(int width, int length, int scale, int sectorSize, int startWidthPos, int startLengthPos);
    std::shared_ptr<Sector> GetSector(int r, int c) const;
    /// Logs an error for a position outside the grid.
    std::shared_ptr<Sector> GetSectorByPosition(engine::Vector3 position) const;
    engine::Vector3 GetCenterPosBySector(const Sector& sector) const;
    static void GetSectorRowCol(const Sector& sector, int& row, int& col);
    static bool IsSectorInRange(const Sector* check, const Sector* center, int range);
    void OnPositionChanged(InteractiveObject& object);

    // For the development overlay.
    void DrawSector(float height) const;
    void DrawSectorObjectCountAt(const Sector* sector, float height, int rowCount, int colCount) const;

    std::string myLastIP;
    /// Set by the root component on a playable stage.
    std::shared_ptr<SceneMng> sceneMng;

    // The reconnect state of the playable stages. They create the state and bind these handlers to it; the state
    // closes the connection and then paces the scripts' reconnection through "OnNetReconnecting".
    virtual void EnterReconnectState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateReconnectState(fsm::State* state);
    virtual void ExitReconnectState(fsm::State* from, fsm::State* to, const fsm::Event& event);

    /// Created by the playable stage's machine.
    fsm::State* reconnectState = nullptr;
    /// The one-second grace is over and the first attempt has been asked for.
    bool hasNetClosed = false;
    /// The socket's connected flag as this state saw it last.
    bool lastConnectState = false;
    /// Attempts asked for after failures.
    int failCount = 0;
    /// Game time of the last close or retry after a failure; a later loss of the same stage goes on from it.
    float closeTime = 0;
    float startConnectTime = 0;
    /// The 30-second reminder counts from here.
    float startConnectTimeForConetWnd = 0;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// The engine's clock drives it once a frame; the playable stage adds its own work behind it.
    virtual void Update();

private:
    SceneType sceneType = SceneType::NONE;
    int sceneID = -1;

    int startWidthPos = 0;
    int startLengthPos = 0;
    int width = -1;
    int length = -1;
    int scale = 1;
    int sectorSize = 10;
    int maxRow = -1;
    int maxCol = -1;
    /// Row by row.
    std::vector<std::shared_ptr<Sector>> sectors;

    OrderedMap<UID, engine::Ref<InteractiveObject>, UIDHash> idToObject;
};
