#pragma once

#include <string>

#include "engine/canvas/events/handlers.h"
#include "engine/core/behaviour.h"
#include "engine/core/callback.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

/// Lets the finger drag its object; the object always goes back where it started, and moving it for good is the
/// callbacks' business. Drop targets with the same sign see it dropped on them.
class UIDrag : public engine::Behaviour,
               public engine::BeginDragHandler,
               public engine::DragHandler,
               public engine::EndDragHandler {
public:
    using Callback = engine::Callback<void(engine::Ref<engine::SceneObject>)>;

    /// Adds one when missing, and sets its sign. Throws for a null object.
    static engine::Ref<UIDrag> Get(const engine::Ref<engine::SceneObject>& object, const std::string& sign);

    const std::string& Sign() const { return sign; }

    // These work only while the component is enabled.
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;
    /// Puts the object back and tells onEndDrag; only while dragging, and also while disabled. A drag also ends when
    /// its component is switched off.
    void EndDrag();

    Callback onBeginDrag;
    Callback onEndDrag;
    std::string sign;
    engine::Vector3 originPos;
    engine::Ref<engine::RectTransform> rectTrans;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool draging = false;

private:
    void OnCreate() override;
    /// No end-drag event reaches a hidden object: its drag ends here, so that it goes back and can be dragged again.
    void OnDisable() override { EndDrag(); }
    void OnDestroy() override;
};

/// A target for UIDrag objects of the same sign.
class UIDrop : public engine::Behaviour, public engine::DropHandler {
public:
    using Callback = engine::Callback<void(engine::Ref<engine::SceneObject> target, engine::Ref<engine::SceneObject>)>;

    /// Adds one when missing, and sets its sign. Throws for a null object.
    static engine::Ref<UIDrop> Get(const engine::Ref<engine::SceneObject>& object, const std::string& sign);

    /// Ignores objects without UIDrag, those of another sign and those whose drag has ended.
    void OnDrop(engine::PointerEvent& event) override;

    Callback onDrop;
    std::string sign;

private:
    void OnDestroy() override { onDrop = nullptr; }
};
