// The model preview of the UI.

#include "script/wrap.h"
#include "ui/preview/ui_model_3d.h"

// ConfigID and Star are pairs of overloads, a const one that returns the number and one that takes
// it. Pick names one signature of each pair, and the two together make one variable that scripts
// read and assign. ModelType goes out write-only, so a script can set it but not read it back.
MIREL_WRAP(UIModel3D) {
    constexpr engine::lua::Options click{.callback = "IEventTigger.ClickCallBack"};
    constexpr engine::lua::Options action{.callback = "System.Action"};
    // A script may leave out the last argument of PlayBoneEffect, which is then 1.0.
    vm.Class<UIModel3D, UIObject>("UIModel3D")
        .Function<&UIModel3D::PlayAnim>("PlayAnim")
        .Function<&UIModel3D::PlayAnimQueue>("PlayAnimQueue")
        .Function<&UIModel3D::IsAnimPlaying>("IsAnimPlaying")
        .Function<&UIModel3D::AddAnimEvent>("AddAnimEvent", action)
        .Function<&UIModel3D::RemoveAnimEvent>("RemoveAnimEvent")
        .Function<&UIModel3D::PlayBoneEffect>("PlayBoneEffect", {.defaults = {1.0f}})
        .Function<&UIModel3D::Destroy>("Destroy")
        .Function<&UIModel3D::SetMouseEventLock>("SetMouseEventLock")
        .Variable<&UIModel3D::onClickCallBack>("onClickCallBack", click)
        .Variable<Pick<std::int32_t() const>(&UIModel3D::ConfigID), Pick<void(std::int32_t)>(&UIModel3D::ConfigID)>(
            "ConfigID")
        .WriteOnly<&UIModel3D::ModelType>("ModelType")
        .Variable<Pick<std::int32_t() const>(&UIModel3D::Star), Pick<void(std::int32_t)>(&UIModel3D::Star)>("Star");
}
