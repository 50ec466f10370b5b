#include "ui/ui_layer.h"

#include <algorithm>

#include "assets/i_prefab.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "foundation/utils/hierarchy.h"
#include "ui/ui_depth.h"
#include "ui/ui_ray_caster.h"

using engine::Canvas;
using engine::Ref;
using engine::SceneObject;

std::shared_ptr<UILayer> UILayer::CreateUILayer(const Ref<Canvas>& canvas) {
    if (!canvas || !canvas->IsRootCanvas()) return nullptr;
    auto layer = std::make_shared<UILayer>();
    layer->parent = &canvas->Owner();
    layer->layerName = canvas->SortingLayerName();
    layer->objectShowLayer = canvas->Owner().Layer();
    return layer;
}

int UILayer::AddUI(const std::shared_ptr<PrefabInfo>& item) {
    item->prefab->SetLayer(visible ? objectShowLayer : 0);
    int index = static_cast<int>(listUIInfo.size());
    while (index > 0 && listUIInfo[index - 1]->layerOrder > item->layerOrder) --index;
    listUIInfo.insert(listUIInfo.begin() + index, item);
    return index;
}

void UILayer::AddUI(const std::shared_ptr<IPrefab>& fab, int layerOrder, IResourceInstance::InstanceCallBack callBack) {
    fab->SetObjParent(parent);
    auto info = std::make_shared<PrefabInfo>();
    info->prefab = fab;
    info->layerOrder = layerOrder;
    AddUI(info);
    if (!fab->Complete()) {
        // The layer's set-up runs before the caller's callback.
        fab->AddCreateCallBack({shared_from_this(), &UILayer::CreateUICallBack});
        if (callBack) fab->AddCreateCallBack(std::move(callBack));
        return;
    }
    CreateUICallBack(fab);
    if (callBack) callBack(fab);
}

std::shared_ptr<UILayer::PrefabInfo> UILayer::RemoveUI(const std::shared_ptr<IPrefab>& fab) {
    const int index = FindUI(fab);
    if (index == -1) return nullptr;
    std::shared_ptr<PrefabInfo> entry = listUIInfo[index];
    listUIInfo.erase(listUIInfo.begin() + index);
    return entry;
}

int UILayer::FindUI(const std::shared_ptr<IPrefab>& fab) const {
    const auto found = std::ranges::find(listUIInfo, fab, &PrefabInfo::prefab);
    return found == listUIInfo.end() ? -1 : static_cast<int>(found - listUIInfo.begin());
}

void UILayer::SetVisible(bool value) {
    if (visible == value) return;
    visible = value;
    const int layer = visible ? objectShowLayer : 0;
    if (layerName == "Scene") {
        Utils::SetLayerRecursively(parent, layer);
        return;
    }
    if (parent) parent->SetLayer(layer);
    for (const auto& entry : std::vector(listUIInfo)) {
        entry->prefab->SetLayer(layer);
        if (entry->rayCaster) entry->rayCaster->SetEnabled(visible);
    }
}

void UILayer::CreateUICallBack(const std::shared_ptr<IResourceInstance>& instance) {
    const auto fab = std::dynamic_pointer_cast<IPrefab>(instance);
    if (!fab || !fab->gameObject()) return;
    if (const Ref<engine::RectTransform>& rect = fab->rectTransform) {
        rect->SetOffsets({0, 0}, {0, 0});
        rect->SetAnchoredPosition3D({0, 0, 0});
    }
    const int index = FindUI(fab);
    if (index == -1) return;
    InitCanvas(*listUIInfo[index], layerName, visible);
    UpdateOrder(index);
}

void UILayer::InitCanvas(PrefabInfo& info, const std::string& name, bool visible) {
    const Ref<SceneObject>& object = info.prefab->gameObject();
    Ref<UIRayCaster> caster = object->GetComponent<UIRayCaster>();
    if (!caster) {
        const Ref<Canvas> canvas = object->GetOrAddComponent<Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName(name);
        caster = object->AddComponent<UIRayCaster>();
    }
    info.rayCaster = caster;
    caster->SetEnabled(visible);
}

int UILayer::OrderBefore(int index) const {
    // A panel that still loads has no order yet; starting from its 0 would put a finished panel under earlier ones.
    for (int i = index - 1; i >= 0; --i) {
        if (listUIInfo[i]->numbered) return listUIInfo[i]->canvasOrder;
    }
    return 0;
}

void UILayer::NumberFrom(int index, int order) {
    for (std::size_t i = index; i < listUIInfo.size(); ++i) {
        PrefabInfo& entry = *listUIInfo[i];
        const Ref<SceneObject>& object = entry.prefab->gameObject();
        if (!object) continue;
        UpdateCanvasOrder(object, order);
        entry.canvasOrder = order;
        entry.numbered = true;
    }
}

void UILayer::UpdateOrder(int index) {
    if (index < 0) return;
    NumberFrom(index, OrderBefore(index));
}

void UILayer::UpdateCanvasOrder(const Ref<SceneObject>& object, int& order) {
    const Ref<Canvas> canvas = Canvas::On(*object);
    if (!canvas) return;
    order += 2;
    canvas->SetSortingOrder(order);
    for (const Ref<UIDepth>& depth : object->GetComponentsInChildren<UIDepth>(engine::Inactive::Include)) {
        if (depth) order = std::max(order, depth->RefreshOrder());
    }
}

void UILayer::UpdateUIChildOrder(int index, const std::shared_ptr<IPrefab>& child) {
    if (index < 0 || index >= static_cast<int>(listUIInfo.size())) return;
    int base = OrderBefore(index);
    if (const Ref<SceneObject>& object = child->gameObject()) {
        for (const Ref<UIDepth>& depth : object->GetComponentsInChildren<UIDepth>(engine::Inactive::Include)) {
            if (depth) base = std::max(base, depth->RefreshOrder());
        }
    }
    PrefabInfo& entry = *listUIInfo[index];
    entry.canvasOrder = std::max(entry.canvasOrder, base);
    NumberFrom(index + 1, entry.canvasOrder);
}
