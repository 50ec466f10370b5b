/*
 * Keeps one table of callback types, each pairing a dotted script name with a C++ signature, and
 * hands it to the Lua states that are set up. Init and Register define those types in a state and
 * name the enumeration values that callbacks pass; AddConstructors then exposes the types that lie
 * directly in one module. CreateDelegate looks its type up by name in the state, so registration
 * has to come before it. RemoveDelegate works on finished delegates and needs no state.
 */
#include "script/delegate_factory.h"

#include "engine/core/log.h"
#include "platform/system_setting_mng.h"

// The callback signatures below mention these classes only as pointers, so declarations are enough
// here.
class IResourceInstance;
class UIAnimation;

namespace engine {
class RectTransform;
}

namespace DelegateFactory {
namespace {

using Node = engine::SceneObject*;
using Text = std::string;
using TextOrNil = std::optional<std::string>;

// The signature is a template argument and the name a plain string, so the compiler cannot tell
// whether the two belong together. A row with the wrong signature still builds and shows up only
// when the type is used.
template <class Signature>
engine::LuaCallbackType Type(std::string_view name) {
    return engine::LuaVm::DescribeCallback<Signature>(name);
}

/// A member whose registration names no type takes the first one here that has its signature.
const std::vector<engine::LuaCallbackType>& Types() {
    // Built once, on the first call, and shared by the states. Order matters where signatures
    // repeat: void() stands here as System.Action, EngineAction, LowMemoryCallback and
    // TweenCallback, and a member without a named type gets System.Action because it comes first.
    // A new row whose signature is already present therefore belongs below the existing one.
    static const std::vector<engine::LuaCallbackType> types = {
        Type<void()>("System.Action"),
        Type<bool(int)>("System.Predicate_int"),
        Type<void(int)>("System.Action_int"),
        Type<int(int, int)>("System.Comparison_int"),
        Type<int(int)>("System.Func_int_int"),
        Type<bool()>("System.Func_bool"),
        Type<void(bool)>("System.Action_bool"),
        Type<void(SystemSettingType, bool)>("System.Action_SystemSettingType_bool"),
        Type<void(RendererQuality)>("System.Action_RendererQuality"),
        Type<void(Text)>("System.Action_string"),
        Type<void(UIAnimation*)>("System.Action_UIAnimation"),
        Type<char16_t(Text, int, char16_t)>("Engine.UI.InputField.OnValidateInput"),
        Type<void()>("Engine.Events.EngineAction"),
        Type<void(Text)>("Engine.Events.EngineAction_string"),
        Type<void(float)>("Engine.Events.EngineAction_float"),
        Type<void(Node)>("Engine.Events.EngineAction_Engine_SceneObject"),
        Type<void(Node, Node)>("Engine.Events.EngineAction_Engine_SceneObject_Engine_SceneObject"),
        Type<void(bool)>("Engine.Events.EngineAction_bool"),
        Type<void(int, Node)>("Engine.Events.EngineAction_int_Engine_SceneObject"),
        Type<void(int)>("Engine.Events.EngineAction_int"),
        Type<void(Text, bool, Text)>("Engine.Application.AdvertisingIdentifierCallback"),
        Type<void()>("Engine.Application.LowMemoryCallback"),
        Type<void(Text, Text, engine::LogKind)>("Engine.Application.LogCallback"),
        Type<void(engine::RectTransform*)>("Engine.UIRect.ReapplyDrivenProperties"),
        Type<void()>("Tween.TweenCallback"),
        Type<void(int, Node, bool)>("ListView.ListViewEvent"),
        Type<void(int, Node)>("ListView.ListViewEvent1"),
        Type<void(int, Node, bool)>("GridView.GridViewEvent"),
        Type<void(int, Node)>("GridView.GridViewEvent1"),
        Type<void(Node)>("IEventTigger.ClickCallBack"),
        Type<void(Node, float, float)>("IEventTigger.DragCallBack"),
        Type<void(Node, bool)>("IEventTigger.PressCallBack"),
        Type<bool(Node)>("IToggle.CanSelect"),
        Type<void(IResourceInstance*)>("IResourceInstance.InstanceCallBack"),
        Type<void(int, Node, Text)>("SuperListViewBase.SuperListViewEvent"),
        Type<TextOrNil(int)>("SuperListViewBase.GetCellType"),
        Type<float(int, Node)>("TableView.TableViewEvent"),
        Type<void(int, Node)>("TableView.TableViewEvent1"),
        Type<float(int, Node, Text)>("SuperTableView.SuperTableViewEvent"),
        Type<void(int, Node, Text)>("SuperTableView.SuperTableViewEvent1"),
        Type<TextOrNil(int)>("SuperTableView.GetCellType"),
    };
    return types;
}

/// Those that the callbacks pass.
void NameEnumerations(engine::LuaVm& vm) {
    using enum SystemSettingType;
    using enum RendererQuality;
    using enum engine::LogKind;
    // The using enum declarations let these lists use bare value names. They share one scope, so
    // two enumerations with an equally named value would clash here and fail to compile.
    vm.NameValues<SystemSettingType>(
        {{Music, "Music"}, {SoundEffect, "SoundEffect"}, {FastMode, "FastMode"}, {Vibrate, "Vibrate"}});
    vm.NameValues<RendererQuality>({{NONE, "NONE"}, {LOW, "LOW"}, {MID, "MID"}, {HIGHT, "HIGHT"}});
    vm.NameValues<engine::LogKind>(
        {{Message, "Message"}, {Warning, "Warning"}, {Assert, "Assert"}, {Error, "Error"}, {Exception, "Exception"}});
}

}  // namespace

// Only forwards to Register, so a state ends up the same through either entry point.
void Init(engine::LuaVm& vm) {
    Register(vm);
}

void Register(engine::LuaVm& vm) {
    for (const engine::LuaCallbackType& type : Types()) vm.DefineCallback(type);
    NameEnumerations(vm);
}

void AddConstructors(engine::LuaVm& vm, std::string_view module) {
    for (const engine::LuaCallbackType& type : Types()) {
        // The module is whatever stands before the last dot:
        // "Engine.UI.InputField.OnValidateInput" belongs to "Engine.UI.InputField" and not to
        // "Engine.UI". For a name without a dot, rfind gives npos and substr keeps the whole name,
        // so it would match only a module of that very name.
        if (std::string_view(type.name).substr(0, type.name.rfind('.')) == module) vm.CallbackConstructor(type.name);
    }
}

Delegate CreateDelegate(engine::LuaVm& vm, std::string_view type, const engine::LuaFunctionRef& func) {
    return engine::LuaDelegate::Create(vm.CallbackType(type), func);
}

Delegate CreateDelegate(engine::LuaVm& vm, std::string_view type, const engine::LuaFunctionRef& func,
                        const engine::LuaTableRef& self) {
    return engine::LuaDelegate::Create(vm.CallbackType(type), func, self, true);
}

Delegate RemoveDelegate(const Delegate& obj, const engine::LuaFunctionRef& func) {
    return engine::LuaDelegate::Remove(obj, func);
}

Delegate RemoveDelegate(const Delegate& obj, const Delegate& dg) {
    return engine::LuaDelegate::Remove(obj, dg);
}

}  // namespace DelegateFactory
