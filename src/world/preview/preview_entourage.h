#pragma once

#include <memory>

#include "engine/core/callback.h"
#include "engine/math/vector.h"
#include "world/mercenary/entourage_base.h"

class EntourageInfo;

/// A mercenary shown by the UI's model view: never placed by a stage nor registered, without a movement machine or head
/// widgets, drawn on the layer "Preview" with the low-quality character shader.
class PreviewEntourage : public EntourageBase {
public:
    using Created = engine::Callback<void(const engine::Ref<PreviewEntourage>&)>;

    /// A placeholder named "Dummy PPE[id]", tagged "Entourage", on the layer "Preview", turned to the info's yaw.
    static engine::Ref<PreviewEntourage> CreateDummy(std::shared_ptr<EntourageInfo> info);

    /// Loads the mercenary's model; only a placeholder may.
    void StartAsyncCreate(Created callback);
    engine::Vector3 PreviewPosition() const;
    engine::Vector3 PreviewRotation() const;

    void Init() override;

private:
    void OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& loaded, const Created& callback);
    /// After a skin combine: the low-quality character shader, whatever the render quality.
    void OnCombineSucess();
};
