#include "ui/ui_depth.h"

#include "engine/canvas/canvas.h"
#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/render/renderer.h"
#include "foundation/utils/hierarchy.h"
#include "ui/ui_ray_caster.h"

using engine::Canvas;
using engine::Ref;

MIREL_REGISTER(UIDepth);
MIREL_REGISTER(UIDepthOrder);

void UIDepth::Describe(engine::Fields<UIDepth>& fields) {
    fields.Add("order", &UIDepth::order).Add("isUI", &UIDepth::isUI).Add("needClick", &UIDepth::needClick);
}

Ref<UIDepth> UIDepth::Get(const Ref<engine::SceneObject>& object) {
    return object->GetOrAddComponent<UIDepth>();
}

void UIDepth::SetOrder(int newOrder, bool newIsUI) {
    order = newOrder;
    isUI = newIsUI;
    RefreshOrder();
}

void UIDepth::OnCreate() {
    adjustOrder = GetComponentInParent<UIDepthOrder>(engine::Inactive::Include);
    if (order > 0) RefreshOrder();
}

void UIDepth::OnDestroy() {
    if (!addCanvas) return;
    if (needClick) {
        if (const Ref<UIRayCaster> caster = GetComponent<UIRayCaster>()) engine::DestroyNow(caster);
    }
    if (const Ref<Canvas> canvas = Canvas::On(Owner())) engine::DestroyNow(canvas);
}

Ref<Canvas> UIDepth::GetParentCanvas(const engine::Transform& transform) {
    for (Ref<engine::Transform> up = transform.Parent(); up; up = up->Parent()) {
        const Ref<Canvas> canvas = Canvas::On(up->Owner());
        if (canvas && (canvas->OverrideSorting() || canvas->IsRootCanvas())) return canvas;
    }
    return {};
}

void UIDepth::GetRenders(const engine::Transform& transform, std::vector<Ref<engine::Renderer>>& list) {
    if (const Ref<engine::Renderer> renderer = transform.Owner().GetComponent<engine::Renderer>()) {
        list.push_back(renderer);
    }
    for (engine::Transform* child : transform.Children()) GetRenders(*child, list);
}

int UIDepth::RefreshOrder() {
    const Ref<Canvas> parent = GetParentCanvas(GetTransform());
    if (!parent) return 0;
    const int sorted = parent->SortingOrder() + order + (adjustOrder ? adjustOrder->order : 0);
    const std::string& layer = parent->SortingLayerName();
    if (isUI) {
        Ref<Canvas> canvas = Canvas::On(Owner());
        if (!canvas && Owner().ActiveSelf()) {
            canvas = Owner().AddComponent<Canvas>();
            canvas->SetOverrideSorting(true);
            addCanvas = true;
        }
        if (canvas) {
            canvas->SetSortingLayerName(layer);
            canvas->SetSortingOrder(sorted);
            if (needClick) Utils::AddUniqueComponent<UIRayCaster>(&Owner());
        }
    } else {
        std::vector<Ref<engine::Renderer>> renderers;
        GetRenders(GetTransform(), renderers);
        for (const Ref<engine::Renderer>& renderer : renderers) {
            renderer->SetSortingLayer(layer);
            renderer->SetSortingOrder(sorted);
        }
    }
    return sorted;
}

void UIDepthOrder::Describe(engine::Fields<UIDepthOrder>& fields) {
    fields.Add("order", &UIDepthOrder::order);
}

void UIDepthOrder::SetOrder(int value) {
    if (value == order) return;
    order = value;
    Refresh();
}

void UIDepthOrder::Refresh() {
    for (const Ref<UIDepth>& depth : GetComponentsInChildren<UIDepth>(engine::Inactive::Include)) depth->RefreshOrder();
}
