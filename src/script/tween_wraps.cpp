// The tween shortcuts of the scripts.

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/core/scene_object.h"
#include "script/wrap.h"
#include "ui/ui_component.h"
#include "ui/widgets/lists/tween_helper.h"

namespace {

using engine::Action;
using engine::Ref;
using engine::TweenHandle;

/// Acts on the tweens of the named part of a panel; none for the panel does nothing.
template <void (*act)(const NamedObjects*, std::string_view)>
void OnPart(const Ref<UIComponent>& target, const std::string& objName) {
    // Get turns the script's reference into a plain pointer, null for an empty one, so it is the
    // function given as act that has to accept null. The template parameter also fixes the
    // signature: Complete, Flip, Kill, Pause and Play are bound through here and must keep the
    // form of a pointer and a name.
    act(target.Get(), objName);
}

// Scripts hold panels as references, while this form of Jump takes the pointer, so one is passed
// on as the other. The callback comes by value and is moved because it is not used again here.
TweenHandle JumpPart(const Ref<UIComponent>& target, const std::string& objName, float x, float y, float jumpPower,
                     int numJumps, float duration, Action callBack, int ease) {
    return TweenHelper::Jump(target.Get(), objName, x, y, jumpPower, numJumps, duration, std::move(callBack), ease);
}

}  // namespace

MIREL_WRAP(TweenHelper) {
    namespace T = TweenHelper;
    using engine::Vector3;
    using T::Trans;
    const engine::lua::Options tween{.callback = "Tween.TweenCallback"};
    // Jump has two forms: one takes a scene object and returns nothing, the other takes a panel
    // with the name of a part and returns the tween's handle. Scale has three, told apart by what
    // stands before the callback: three floats, a vector and a float, or two floats. A new
    // overload has to stay distinct from these in its arguments.
    vm.Library("TweenHelper")
        .Function<&OnPart<&T::Complete>>("Complete")
        .Function<&OnPart<&T::Flip>>("Flip")
        .Function<&T::KillTweener>("KillTweener", {.defaults = {false}})
        .Function<&OnPart<&T::Kill>>("Kill")
        .Function<Pick<void(const Ref<engine::SceneObject>&, float, float, float, float, int, float, bool, Action)>(
            &T::Jump)>("Jump", tween)
        .Function<&JumpPart>("Jump", tween)
        .Function<&T::LocalMove>("LocalMove", tween)
        .Function<&T::LocalMoveBy>("LocalMoveBy", tween)
        .Function<&T::LocalMove3D>("LocalMove3D", tween)
        .Function<&T::LocalMove3DBy>("LocalMove3DBy", tween)
        .Function<&T::LocalMoveX>("LocalMoveX", tween)
        .Function<&T::LocalMoveY>("LocalMoveY", tween)
        .Function<&T::LocalRotate>("LocalRotate", tween)
        .Function<&T::LocalRotateQuaternion>("LocalRotateQuaternion", tween)
        .Function<&T::LookAt>("LookAt", tween)
        .Function<&T::Move>("Move", tween)
        .Function<&T::MoveBy>("MoveBy", tween)
        .Function<&T::Move3D>("Move3D", tween)
        .Function<&T::Move3DBy>("Move3DBy", tween)
        .Function<&T::MoveX>("MoveX", tween)
        .Function<&T::MoveY>("MoveY", tween)
        .Function<&T::MoveZ>("MoveZ", tween)
        .Function<&T::Rotation3D>("Rotation3D", tween)
        .Function<Pick<TweenHandle(const Trans&, float, float, float, Action, int)>(&T::Scale)>("Scale", tween)
        .Function<Pick<TweenHandle(const Trans&, Vector3, float, Action, int)>(&T::Scale)>("Scale", tween)
        .Function<Pick<TweenHandle(const Trans&, float, float, Action, int)>(&T::Scale)>("Scale", tween)
        .Function<&T::ScaleX>("ScaleX", tween)
        .Function<&T::ScaleY>("ScaleY", tween)
        .Function<&T::TextFade>("TextFade", tween)
        .Function<&T::CanvasGroupFade>("CanvasGroupFade", tween)
        .Function<&T::ImageFade>("ImageFade", tween)
        .Function<&T::SetLoops>("SetLoops")
        .Function<&OnPart<&T::Pause>>("Pause")
        .Function<&OnPart<&T::Play>>("Play")
        .Function<&T::TypeText>("TypeText", tween)
        .Function<&T::AnchorMoveX>("AnchorMoveX", tween)
        .Function<&T::AnchorMoveY>("AnchorMoveY", tween)
        .Function<&T::AnchorMove>("AnchorMove", tween)
        .Function<&T::AnchorMove3D>("AnchorMove3D", tween);
}
