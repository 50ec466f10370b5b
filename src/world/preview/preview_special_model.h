#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/callback.h"
#include "engine/math/vector.h"
#include "world/actor.h"

struct Special3dModelRef;

/// A model of the special-model table shown by the UI's model view, straight from the asset cache. It runs no Init and
/// is never a placeholder.
class PreviewSpecialModel : public Actor {
public:
    using Created = engine::Callback<void(const engine::Ref<PreviewSpecialModel>&)>;

    /// "SpecialModel[id]" on the layer "Preview".
    static engine::Ref<PreviewSpecialModel> Create(std::int32_t id);

    /// The row, cached; without one "找不到id为：" + id + "的特殊3d模型配置" is logged and it is null.
    std::shared_ptr<const Special3dModelRef> Config();
    engine::Vector3 PreviewPosition();
    engine::Vector3 PreviewRotation();
    void StartAsyncCreate(Created callback);

    std::int32_t configID = 0;
    std::shared_ptr<const Special3dModelRef> config;

protected:
    void OnDestroy() override;

private:
    void OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& loaded, const Created& callback);
};
