// The bases of the UI components, rectangles, images and groups.

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/events/event_trigger.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "script/wrap.h"

using namespace engine;

// Scripts know CanvasBehaviour as UIBehaviour. Graphic names it as its base, and so do Selectable
// and ScrollView, so IsActive is bound once here instead of on each of them.
MIREL_WRAP(UIBehaviour) {
    vm.Class<CanvasBehaviour, Behaviour>("UIBehaviour").Function<&CanvasBehaviour::IsActive>("IsActive");
}

// Binds no members of its own; registering the class lets scripts name it and use what Behaviour
// offers, such as enabled.
MIREL_WRAP(EventTrigger) {
    vm.Class<EventTrigger, Behaviour>("EventTrigger");
}

/// Every graphic can be masked, so this is Graphic under a second name.
MIREL_WRAP(MaskableGraphic) {
    vm.Alias<Graphic>("MaskableGraphic");
}

// rectTransform is the one property here with no setter beside it: scripts change the values of
// the rectangle they get, while the other three properties can be assigned.
MIREL_WRAP(Graphic) {
    vm.Class<Graphic, CanvasBehaviour>("Graphic")
        .Function<&Graphic::SetNativeSize>("SetNativeSize")
        .Function<&Graphic::SetAllDirty>("SetAllDirty")
        .Variable<&Graphic::GetColor, &Graphic::SetColor>("color")
        .Variable<&Graphic::GetMaterial, &Graphic::SetMaterial>("material")
        .Variable<&Graphic::RaycastTarget, &Graphic::SetRaycastTarget>("raycastTarget")
        .Variable<&Graphic::Rectangle>("rectTransform");
}

// Color, material and the rectangle come from Graphic, so only what an image adds is bound here.
MIREL_WRAP(Image) {
    vm.Class<Image, Graphic>("Image")
        .Variable<&Image::GetSprite, &Image::SetSprite>("sprite")
        .Variable<&Image::OverrideSprite, &Image::SetOverrideSprite>("overrideSprite")
        .Variable<&Image::PreserveAspect, &Image::SetPreserveAspect>("preserveAspect")
        .Variable<&Image::FillAmount, &Image::SetFillAmount>("fillAmount");
}

// RectTransform goes by the name UIRect in scripts. Its rect has no setter, so scripts change size
// and place through the anchors, the pivot, sizeDelta, anchoredPosition and the offsets. Position,
// parent and children come from Transform.
MIREL_WRAP(UIRect) {
    vm.Class<RectTransform, Transform>("UIRect")
        .Variable<&RectTransform::LocalRect>("rect")
        .Variable<&RectTransform::AnchorMin, &RectTransform::SetAnchorMin>("anchorMin")
        .Variable<&RectTransform::AnchorMax, &RectTransform::SetAnchorMax>("anchorMax")
        .Variable<&RectTransform::Pivot, &RectTransform::SetPivot>("pivot")
        .Variable<&RectTransform::SizeDelta, &RectTransform::SetSizeDelta>("sizeDelta")
        .Variable<&RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition>("anchoredPosition")
        .Variable<&RectTransform::OffsetMin, &RectTransform::SetOffsetMin>("offsetMin")
        .Variable<&RectTransform::OffsetMax, &RectTransform::SetOffsetMax>("offsetMax");
}

// The base is Behaviour and not CanvasBehaviour, so scripts find enabled and isActiveAndEnabled on
// a group, but not the IsActive that graphics have.
MIREL_WRAP(CanvasGroup) {
    vm.Class<CanvasGroup, Behaviour>("CanvasGroup")
        .Variable<&CanvasGroup::Alpha, &CanvasGroup::SetAlpha>("alpha")
        .Variable<&CanvasGroup::BlocksRaycasts, &CanvasGroup::SetBlocksRaycasts>("blocksRaycasts")
        .Variable<&CanvasGroup::Interactable, &CanvasGroup::SetInteractable>("interactable");
}
