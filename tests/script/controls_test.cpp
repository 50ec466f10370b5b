/*
 * Runs short Lua scripts against the UI controls to check that handles and events held by a script
 * stay valid, or fail with a clear error, when the object behind them changes or goes.
 */
#include <gtest/gtest.h>

#include "support/engine/harness.h"
#include "support/script/bound_state.h"

namespace {

// `rawequal` skips any `__eq`, so the handle taken before the image was added must be the very
// same Lua value afterwards.
TEST(Controls, AHandleFollowsItsTransformWhenThatBecomesARectangle) {
    test::BoundState lua;
    lua.Run(R"(
        local object = Engine.SceneObject.New()
        local before = object.transform
        local image = object:AddComponent(typeof(QORV.Image))
        assert(rawequal(image.rectTransform, before))
        before.sizeDelta = Vector2.New(30, 20)
        same(before.rect.width, 30)
        same(object:GetComponent(typeof(Engine.UI.MaskableGraphic)), image)
    )");
}

TEST(Controls, ListenersComeAndGoAndTheirEventMayOutliveTheControl) {
    test::BoundState lua;
    lua.Run(R"(
        local slider = Engine.SceneObject.New():AddComponent(typeof(QORV.Slider))
        local heard
        local function listen(value) heard = value end
        event = slider.onValueChanged
        event:AddListener(listen)
        slider.value = 0.5
        slider.onValueChanged:RemoveListener(listen)
        slider.value = 1
        same(heard, 0.5)

        local field = Engine.SceneObject.New():AddComponent(typeof(QORV.InputField))
        fails("EngineAction_string expected", field.onEndEdit.AddListener, field.onEndEdit, System.Action_string(print))
        Engine.SceneObject.Destroy(slider.gameObject)
    )");
    // The frames let the destruction take effect. `event` is a global, so the second chunk can
    // still reach it.
    test::Step(2);
    lua.Run("fails('destroyed', event.RemoveAllListeners, event)");
}

}  // namespace
