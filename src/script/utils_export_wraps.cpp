// The scripts' helper functions.

#include "assets/i_prefab.h"
#include "engine/core/scene_object.h"
#include "engine/lua/lua_type.h"
#include "script/utils_export.h"
#include "script/wrap.h"
#include "ui/widgets/lists/grid_view.h"
#include "ui/widgets/lists/list_view.h"

// Puts the C++ helpers of the UtilsExport namespace into one script library, so that scripts reach
// them by name. The macro turns this block into the body of `UtilsExportWrap::Register` and
// announces it under the name UtilsExport; the bind step then runs it with the virtual machine to
// fill. No helper runs here: the block hands over function addresses, script names and default
// arguments, and keeps no state of its own. The script names are plain strings apart from the C++
// names, so renaming a helper in C++ leaves scripts working as long as its string stays the same.
MIREL_WRAP(UtilsExport) {
    namespace U = UtilsExport;
    using engine::LuaType;
    using U::ComponentRef;
    using U::ObjectRef;
    using U::TransformRef;
    // The address of an overloaded function is ambiguous, so `Pick` names the exact signature, and
    // both overloads go under one script name. A helper that gains a second overload needs `Pick`
    // here too, or this chain stops compiling. The header declares no default arguments; those in
    // `.defaults` exist for scripts and stand for the last parameter. They differ on purpose of
    // the index: `SetParent(obj, parent)` passes -1, which keeps the order that the move gave,
    // while `SetParentAndAdaptToParentSize(obj, parent)` passes 0, which makes the object the
    // first child. `LoadUIEffectPrefab(name)` passes true for `isAddComp`.
    vm.Library("UtilsExport")
        .Function<&U::PreLoadResource>("PreLoadResource")
        .Function<&U::Log>("Log")
        .Function<&U::LogWarning>("LogWarning")
        .Function<&U::LogError>("LogError")
        .Function<Pick<void(const ComponentRef&, bool)>(&U::SetActive)>("SetActive")
        .Function<Pick<void(const ObjectRef&, bool)>(&U::SetActive)>("SetActive")
        .Function<Pick<void(const ComponentRef&, bool)>(&U::SetActiveWithCanvasGroup)>("SetActiveWithCanvasGroup")
        .Function<Pick<void(const ObjectRef&, bool)>(&U::SetActiveWithCanvasGroup)>("SetActiveWithCanvasGroup")
        .Function<&U::DestoryGameObject>("DestoryGameObject")
        .Function<&U::DestoryGameObjectComponent>("DestoryGameObjectComponent")
        .Function<&U::HideAllChildGameObject>("HideAllChildGameObject")
        .Function<&U::CloneGameObject>("CloneGameObject")
        .Function<Pick<ObjectRef(const ObjectRef&, const TransformRef&)>(&U::CloneGameObjectSetParent)>(
            "CloneGameObjectSetParent")
        .Function<Pick<ObjectRef(const ObjectRef&, const TransformRef&, engine::Vector3)>(
            &U::CloneGameObjectSetParent)>("CloneGameObjectSetParent")
        .Function<&U::CloneGameObjectAndAdjustSize>("CloneGameObjectAndAdjustSize", {.defaults = {0}})
        .Function<Pick<void(const ObjectRef&, const TransformRef&, int)>(&U::SetParent)>("SetParent",
                                                                                         {.defaults = {-1}})
        .Function<Pick<void(const ObjectRef&, const ObjectRef&, int)>(&U::SetParent)>("SetParent", {.defaults = {-1}})
        .Function<Pick<void(const ObjectRef&, const TransformRef&, int)>(&U::SetParentAndAdaptToParentSize)>(
            "SetParentAndAdaptToParentSize", {.defaults = {0}})
        .Function<Pick<void(const ObjectRef&, const ObjectRef&, int)>(&U::SetParentAndAdaptToParentSize)>(
            "SetParentAndAdaptToParentSize", {.defaults = {0}})
        .Function<&U::LoadListViewTemplate>("LoadListViewTemplate")
        .Function<&U::LoadListViewChild>("LoadListViewChild", {.defaults = {0}})
        .Function<&U::LoadGridViewTemplate>("LoadGridViewTemplate")
        .Function<&U::LoadGridViewChild>("LoadGridViewChild", {.defaults = {0}})
        .Function<&U::LoadPrefab>("LoadPrefab")
        .Function<&U::LoadPrefab1>("LoadPrefab1")
        .Function<&U::LoadPrefab2>("LoadPrefab2")
        .Function<&U::LoadUIEffectPrefab>("LoadUIEffectPrefab", {.defaults = {true}})
        .Function<&U::GetTextLanguageStr>("GetTextLanguageStr")
        .Function<&U::GetStringByteSize>("GetStringByteSize")
        .Function<&U::GetChatStringByteSize>("GetChatStringByteSize")
        .Function<&U::GCCollect>("GCCollect")
        .Function<&U::Chinese2Number>("Chinese2Number")
        .Function<&U::StrToMD5>("StrToMD5")
        .Function<&U::SetPositionXY>("SetPositionXY")
        .Function<&U::SetPosition>("SetPosition")
        .Function<&U::SetLocalPosition>("SetLocalPosition")
        .Function<&U::GetPositionXY>("GetPositionXY")
        .Function<&U::SetAnchorPosition>("SetAnchorPosition")
        .Function<Pick<ComponentRef(const TransformRef&, const std::string&, const LuaType&)>(
            &U::GetChildComponentByName)>("GetChildComponentByName")
        .Function<Pick<ComponentRef(const ObjectRef&, const std::string&, const LuaType&)>(
            &U::GetChildComponentByName)>("GetChildComponentByName")
        .Function<Pick<ComponentRef(const TransformRef&, int, const LuaType&)>(&U::GetChildComponentByIndex)>(
            "GetChildComponentByIndex")
        .Function<Pick<ComponentRef(const ObjectRef&, int, const LuaType&)>(&U::GetChildComponentByIndex)>(
            "GetChildComponentByIndex")
        .Function<&U::GetToggleRootComponent>("GetToggleRootComponent")
        .Function<&U::GetChildGameObj>("GetChildGameObj")
        .Function<&U::GetChildObj>("GetChildObj")
        .Function<&U::GetChildObjByName>("GetChildObjByName")
        .Function<&U::SetChildActive>("SetChildActive")
        .Function<&U::GetParentName>("GetParentName")
        .Function<Pick<ObjectRef(const ComponentRef&)>(&U::GetParentGameObj)>("GetParentGameObj")
        .Function<Pick<ObjectRef(const ObjectRef&)>(&U::GetParentGameObj)>("GetParentGameObj")
        .Function<&U::DestroyAllChild>("DestroyAllChild")
        .Function<&U::CreateDirectory>("CreateDirectory")
        .Function<&U::DeleteDirectory>("DeleteDirectory");
}
