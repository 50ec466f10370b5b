#pragma once

#include <memory>

#include "assets/asset_mng.h"
#include "engine/core/callback.h"
#include "engine/core/routine.h"
#include "world/player/player_base.h"

class OtherPlayerInfo;

/// Another player's avatar. It starts as a placeholder from the scene manager's record, registered at once; when the
/// stage shows it, its model is fetched by profession and put under the placeholder, which becomes the finished avatar
/// in place.
class OtherPlayer : public PlayerBase {
public:
    /// Builds, places and registers the placeholder "Dummy OPC[id]".
    static engine::Ref<OtherPlayer> CreateDummy(const std::shared_ptr<OtherPlayerInfo>& info);

    /// The record as another player's, or null.
    OtherPlayerInfo* actorInfo() const;
    using PlayerBase::actorInfo;

    void StartAsyncCreate(engine::Action callback);
    /// The creation routine; the stage starts it itself after setting `isDownloading`. It ends once the model is in
    /// place, with the player's death when his record is not alive, and the callback.
    engine::Routine CreateAsync(engine::Action callback);

    void Init() override;
    void Regist() override;
    void UnRegist() override;
    void MoveStart() override;

    /// The squared distance to the current main player; the argument is not used.
    float GetDistanceSqr(engine::Vector3 aim) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// Puts the model under the placeholder; a handle without asset, or a player no longer registered, leaves it one.
    void OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& handle);
};
