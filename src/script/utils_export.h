#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {
class Component;
class SceneObject;
class Transform;
struct LuaType;
}  // namespace engine

class GridView;
class IPrefab;
class ListView;

/// Small helpers made for the scripts: activating, cloning, re-parenting and destroying objects, finding children,
/// loading UI templates and list cells, and measuring chat text. Nothing of the client calls them.
///
/// Where a function does not say that it accepts none, a missing object throws NullReference, as does a child name
/// that is not found. Every object that the cloning and loading functions make is marked `ObjectHelper::isClone`, so
/// that a panel loses it when it is parked in the panel cache.
namespace UtilsExport {

using engine::Ref;
using ObjectRef = Ref<engine::SceneObject>;
using TransformRef = Ref<engine::Transform>;
using ComponentRef = Ref<engine::Component>;

/// Type 1 preloads a texture, 2 a template; a name that is already preloaded is left alone.
void PreLoadResource(const std::string& name, int resType);
void Log(const std::string& str);
void LogWarning(const std::string& str);
void LogError(const std::string& str);

// None does nothing.
void SetActive(const ObjectRef& obj, bool active);
void SetActive(const ComponentRef& obj, bool active);
/// Shows or hides through the object's canvas group, added when missing; the object stays active.
void SetActiveWithCanvasGroup(const ObjectRef& obj, bool active);
void SetActiveWithCanvasGroup(const ComponentRef& obj, bool active);

/// None does nothing.
void DestoryGameObject(const ObjectRef& obj);
/// The object's first component of the class; nothing when it has none.
void DestoryGameObjectComponent(const ObjectRef& obj, const engine::LuaType& compType);
void HideAllChildGameObject(const TransformRef& parent);

/// Under the source's own parent at the local origin, with the source's local scale and angles.
ObjectRef CloneGameObject(const ObjectRef& obj);
ObjectRef CloneGameObjectSetParent(const ObjectRef& obj, const TransformRef& parent);
ObjectRef CloneGameObjectSetParent(const ObjectRef& obj, const TransformRef& parent, engine::Vector3 pos);
/// Under the parent at `sibling`, with the source's local scale and angles, stretched over the parent. A sibling index
/// that is negative or past the last child makes it the last.
ObjectRef CloneGameObjectAndAdjustSize(const ObjectRef& obj, const TransformRef& parent, int sibling);

/// Moves the object under the parent with identity placement; a negative sibling index keeps the order that the
/// move gave. None for either does nothing.
void SetParent(const ObjectRef& obj, const TransformRef& parent, int sibling);
void SetParent(const ObjectRef& obj, const ObjectRef& parent, int sibling);
/// The same, stretched over the parent; a sibling index that is negative or past the last child makes it the last.
void SetParentAndAdaptToParentSize(const ObjectRef& obj, const TransformRef& parent, int sibling);
void SetParentAndAdaptToParentSize(const ObjectRef& obj, const ObjectRef& parent, int sibling);

// Templates of lists and grids; none for the view does nothing.
void LoadListViewTemplate(const std::string& name, const Ref<ListView>& listview);
/// Loads the template "name" into the list's cell template and registers it there under its name, so that every
/// cell carries it.
void LoadListViewChild(const std::string& name, const Ref<ListView>& listview, int sibling);
void LoadGridViewTemplate(const std::string& name, const Ref<GridView>& gridview);
void LoadGridViewChild(const std::string& name, const Ref<GridView>& gridview, int sibling);

/// A copy of "uires/prefab/{bundleName}.pakx", preloaded or loaded now, at the scene root and named `bundleName`.
/// An asset that cannot be loaded gives an empty object of that name.
ObjectRef LoadPrefab(const std::string& bundleName);
/// The preloaded handle's own object, renamed; none when nothing is preloaded.
ObjectRef LoadPrefab1(const std::string& bundleName);
/// The preloaded handle, or a new one that the caller owns.
std::shared_ptr<IPrefab> LoadPrefab2(const std::string& bundleName);
/// A new, inactive handle on "uires/effect/effect/ui/{bundleName}.pakx".
std::shared_ptr<IPrefab> LoadUIEffectPrefab(const std::string& bundleName, bool isAddComp);

std::string GetTextLanguageStr(const std::string& key);
/// 1 for each ASCII character but "?", 2 for "?", for every other character and for every byte that is not UTF-8.
int GetStringByteSize(std::string_view str);
/// The same, with each emoji tag counted as the first part of its first value: "<t=2 n=xy|z>" counts as "xy". A
/// tag without a name=value pair counts as the text that it is.
int GetChatStringByteSize(std::string_view str);
/// Lets go of the assets that nothing uses.
void GCCollect();
/// The code points of the characters in decimal, joined by "-": "AB" gives "65-66".
std::string Chinese2Number(std::string_view text);
/// The MD5 of the UTF-8 text without leading and trailing white space, in lower-case hexadecimal.
std::string StrToMD5(std::string_view str);

// None does nothing.
void SetPositionXY(const ObjectRef& obj, float x, float y);
void SetPosition(const ObjectRef& obj, float x, float y, float z);
void SetLocalPosition(const ObjectRef& obj, float x, float y);
/// The world x and y; 0 and 0 for none.
void GetPositionXY(const ObjectRef& obj, float& x, float& y);
/// Also nothing for an object that is not on a rectangle.
void SetAnchorPosition(const ObjectRef& obj, float x, float y);

/// The first component of the class on the child of that name or "/" path; none when the child has none.
ComponentRef GetChildComponentByName(const TransformRef& obj, const std::string& childName,
                                     const engine::LuaType& componentType);
ComponentRef GetChildComponentByName(const ObjectRef& obj, const std::string& childName,
                                     const engine::LuaType& componentType);
/// The same for a direct child; an index outside the children throws.
ComponentRef GetChildComponentByIndex(const TransformRef& obj, int sibling, const engine::LuaType& componentType);
ComponentRef GetChildComponentByIndex(const ObjectRef& obj, int sibling, const engine::LuaType& componentType);
/// Enables or disables every toggle of the object's group.
void GetToggleRootComponent(const ObjectRef& obj, bool isActive);
ObjectRef GetChildGameObj(const ObjectRef& obj, const std::string& childName);
/// None for an index at or past the child count; a negative one throws.
ObjectRef GetChildObj(const TransformRef& trans, int sibling);
ObjectRef GetChildObjByName(const TransformRef& trans, const std::string& childName);
/// None for the transform, or a missing child, does nothing.
void SetChildActive(const TransformRef& trans, const std::string& childName, bool active);
/// Empty for none.
std::string GetParentName(const ObjectRef& obj);
// None for none.
ObjectRef GetParentGameObj(const ComponentRef& obj);
ObjectRef GetParentGameObj(const ObjectRef& obj);
/// From the last child to the first.
void DestroyAllChild(const TransformRef& trans);

/// With the missing parents; nothing when it exists.
void CreateDirectory(const std::string& dirName);
/// An empty directory only; nothing when there is none, or when the path names a file.
void DeleteDirectory(const std::string& dirName);

}  // namespace UtilsExport
