// The game's own graphics and the image effect switch.

#include "engine/core/scene_object.h"
#include "engine/lua/lua_ref.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "script/wrap.h"
#include "ui/widgets/graphics/base_image.h"
#include "ui/widgets/graphics/graphic_drawer.h"
#include "ui/widgets/graphics/polygon_image.h"
#include "ui/widgets/image_effect.h"

namespace {

engine::Ref<ImageEffect> EffectOf(const engine::Ref<engine::Component>& component) {
    return component ? ImageEffect::Get(&component->Owner()) : engine::Ref<ImageEffect>();
}

}  // namespace

MIREL_WRAP(ImageEffect) {
    using Type = ImageEffect::EffectType;
    vm.NameValues<Type>({{Type::NoEffect, "NoEffect"}, {Type::Gray, "Gray"}, {Type::Light, "Light"}});
    vm.Class<ImageEffect, engine::Behaviour>("ImageEffect")
        .Function<&EffectOf>("Get")
        .Function<&ImageEffect::Get>("Get")
        .Function<&ImageEffect::ResetEffect>("ResetEffect")
        .Function<Pick<void(Type)>(&ImageEffect::SetEffect)>("SetEffect");
}

MIREL_WRAP(PolygonImage) {
    vm.Class<PolygonImage, BaseImage>("PolygonImage")
        .Function<&PolygonImage::IsRaycastLocationValid>("IsRaycastLocationValid");
}

MIREL_WRAP(GraphicDrawer) {
    vm.Class<GraphicDrawer, engine::Graphic>("GraphicDrawer")
        .Function<&GraphicDrawer::AddLinePoint>("AddLinePoint")
        .Function<&GraphicDrawer::SetLinePoints>("SetLinePoints")
        .Function<&GraphicDrawer::AddLineWorldPoint>("AddLineWorldPoint")
        .Function<&GraphicDrawer::SetLineWorldPoints>("SetLineWorldPoints")
        .Function<&GraphicDrawer::Clear>("Clear");
}

MIREL_WRAP(BaseImage) {
    vm.Class<BaseImage, engine::Graphic>("BaseImage")
        .Function<&BaseImage::OnAfterDeserialize>("OnAfterDeserialize")
        .Function<&BaseImage::OnBeforeSerialize>("OnBeforeSerialize")
        .Function<&BaseImage::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal")
        .Function<&BaseImage::CalculateLayoutInputVertical>("CalculateLayoutInputVertical")
        .Function<&BaseImage::IsRaycastLocationValid>("IsRaycastLocationValid")
        .Variable<&BaseImage::GetSprite, &BaseImage::SetSprite>("sprite")
        .Variable<&BaseImage::OverrideSprite, &BaseImage::SetOverrideSprite>("overrideSprite")
        .Variable<&BaseImage::EventAlphaThreshold, &BaseImage::SetEventAlphaThreshold>("eventAlphaThreshold")
        .ReadOnly<&BaseImage::MainTexture>("mainTexture")
        .ReadOnly<&BaseImage::PixelsPerUnit>("pixelsPerUnit")
        .ReadOnly<&BaseImage::MinWidth>("minWidth")
        .ReadOnly<&BaseImage::PreferredWidth>("preferredWidth")
        .ReadOnly<&BaseImage::FlexibleWidth>("flexibleWidth")
        .ReadOnly<&BaseImage::MinHeight>("minHeight")
        .ReadOnly<&BaseImage::PreferredHeight>("preferredHeight")
        .ReadOnly<&BaseImage::FlexibleHeight>("flexibleHeight")
        .ReadOnly<&BaseImage::LayoutPriority>("layoutPriority");
}
