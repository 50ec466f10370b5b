#pragma once

#include <memory>

#include "engine/core/callback.h"
#include "world/mercenary/entourage_base.h"

class OtherPlayer;

/// A mercenary of another player in the same scene. It moves only by the server's position updates, has no automatic
/// fight, and the playable stage shows it only while its owner is present.
class OtherEntourage : public EntourageBase {
public:
    using Created = engine::Callback<void(const engine::Ref<OtherEntourage>&)>;

    /// The placeholder "Dummy OPE[id]", placed at the record's position and registered with the stage.
    static engine::Ref<OtherEntourage> CreateDummy(const std::shared_ptr<EntourageInfo>& info);

    /// Loads the model once; a placeholder that has left the registry by then is not finished.
    void StartAsyncCreate(Created callback = {});
    /// The stored owner, else the other player of the info's owner id in the stage.
    OtherPlayer* OwnerPlayer();
    /// The squared distance to the main player; `point` is not used.
    float GetDistanceSqr(engine::Vector3 point);

    void Init() override;
    void InitAnimation() override;
    void Regist() override;
    void UnRegist() override;
    void MoveStart() override;
    /// Removes the object at the end of the frame.
    void OnDeadEnd() override;
    /// Applies the stored render quality; other players' mercenaries follow no later change of the setting.
    void CombineSuceess();
    void OnUpdateRenderQuality(RendererQuality quality);
    /// Adds head widgets when there are none.
    void UpdateName();

    engine::Ref<OtherPlayer> ownerPlayer;

protected:
    void OnDestroy() override;

private:
    void OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& loaded, const Created& callback);

    bool createStarted = false;
};
