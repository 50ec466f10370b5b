#pragma once

#include <cstdint>
#include <memory>

#include "config/enums.h"
#include "engine/core/callback.h"
#include "foundation/fsm/fsm_base.h"

class GameStage;
struct StageSector;

/// The base of everything that the game places in a scene and keeps in the current stage's registry, keyed by its
/// kind and its server id. It removes itself from its stage when it is destroyed.
///
/// TODO: the world objects bring the rest of this class (renderer, effect and head-text controllers, the receive
/// point, sizes, position slots, hiding, delayed self-destruction) together with the actors that use it.
class InteractiveObject : public FSMBase {
public:
    virtual std::uint64_t id() const { return id_; }
    virtual void id(std::uint64_t value) { id_ = value; }

    bool isDummy() const { return isDummy_; }
    void isDummy(bool value) { isDummy_ = value; }

    virtual void Regist() {}
    virtual void UnRegist() {}
    /// Takes over the placeholder's parent, local position and local rotation.
    virtual void CopyFromDummy(InteractiveObject& dummy);

    /// The sector that the object entered last, and the one before; the stage raises it.
    engine::Callback<void(const std::shared_ptr<StageSector>&, const std::shared_ptr<StageSector>&)> onSectorChanged;

    ObjectType typeID = ObjectType::Unknown;
    /// Set by the registry that holds the object.
    engine::Ref<GameStage> gameStage;
    /// Kept by the stage. It outlives the stage's grid, so an object that the grid forgot still holds a valid sector.
    std::shared_ptr<StageSector> curSector;

protected:
    void OnDestroy() override;

private:
    std::uint64_t id_ = 0;
    bool isDummy_ = false;
};
