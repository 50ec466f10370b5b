#pragma once

#include <memory>

#include "engine/core/callback.h"
#include "engine/math/vector.h"
#include "world/smart_actor.h"

class MobRendererCtrl;
class MonsterInfo;

/// A monster shown by the UI's model view: never placed by a stage nor registered, without a movement machine or head
/// widgets, drawn on the layer "Preview" with the low-quality character shader.
class PreviewMob : public SmartActor {
public:
    using Created = engine::Callback<void(const engine::Ref<PreviewMob>&)>;

    /// A placeholder named "Dummy PreviewMob[id]", tagged "Monster", on the default layer.
    static engine::Ref<PreviewMob> CreateDummy(std::shared_ptr<MonsterInfo> info);

    /// Loads the monster's model; only a placeholder may.
    void StartAsyncCreate(Created callback);
    engine::Vector3 PreviewPosition() const;
    engine::Vector3 PreviewRotation() const;
    /// The info as a monster's; null when it is of another kind.
    MonsterInfo* monsterInfo() const;

    void Init() override;
    /// The renderer controller, as the monster's kind.
    MobRendererCtrl* GetMobRendererCtrl() const;

protected:
    void OnDestroy() override;

private:
    void OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& loaded, const Created& callback);
    /// After a skin combine: the low-quality character shader, whatever the render quality.
    void OnCombineSucess();
};
