/*
 * Free functions that clone, parent, find and destroy objects, load prefabs, measure and hash
 * text, and handle directories. Prefabs come from IResourceManager: a preloaded handle is used if
 * there is one, and LoadPrefab, LoadPrefab1 and LoadUIEffectPrefab have an incomplete handle
 * served at once, so that its object is there within the call. The loaders for list and grid views
 * build on LoadPrefab and the parenting functions. Missing objects are treated differently from
 * function to function: many setters ignore an empty reference, while several lookups throw
 * NullReference, so neither can be taken for granted.
 */
#include "script/utils_export.h"

#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>

#include "assets/i_prefab.h"
#include "assets/i_resource.h"
#include "assets/object_helper.h"
#include "config/config_mng.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/md5.h"
#include "engine/io/pattern.h"
#include "engine/io/utf.h"
#include "engine/lua/lua_type.h"
#include "engine/packages/package.h"
#include "foundation/dispatch/behaviour_dispatcher.h"
#include "ui/effects/ui_effect.h"
#include "ui/input/i_toggle.h"
#include "ui/ui_component.h"
#include "ui/widgets/lists/grid_view.h"
#include "ui/widgets/lists/list_view.h"
#include "ui/widgets/text/emoji_href_text.h"
#include "ui/widgets/text/emoji_input_field.h"

namespace UtilsExport {
namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// Turns a bundle name into a package path, and the name may hold folders: shop/item becomes
// uires/prefab/shop/item.pakx. The preload lookup and CreatePrefab must be given the same path, so
// the loaders take it from here.
std::string PrefabName(const std::string& name) {
    return fmt::format("uires/prefab/{}.pakx", name);
}

engine::Transform& TransformOf(const ObjectRef& obj) {
    return obj->GetTransform();
}

/// The object that `obj` designates, which must exist.
SceneObject& Owner(const ComponentRef& obj) {
    return obj->Owner();
}

// Sets the flag on the object's ObjectHelper. The clone functions and LoadPrefab call this on
// their copies; LoadPrefab1 and LoadPrefab2 make no copy and do not.
void MarkClone(const ObjectRef& obj) {
    ObjectHelper::Get(obj)->isClone = true;
}

/// Sibling indices that are negative or past the last child put the object last.
void PlaceAmongSiblings(Transform& transform, int sibling) {
    // The object must already be under its parent, because the count includes it: with three
    // children in all, 2 is kept and 3 becomes -1. Without a parent the count is 0, so every index
    // becomes -1.
    const Ref<Transform> parent = transform.Parent();
    const int count = parent ? parent->ChildCount() : 0;
    transform.SetSiblingIndex(sibling >= 0 && sibling < count ? sibling : -1);
}

// Anchors at the parent's opposite corners with both offsets zero make the rectangle equal the
// parent's and follow its size. Offsets are measured from the anchors, so the anchors are set
// first.
void FillParent(RectTransform& rect) {
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
}

RectTransform& RectOf(const ObjectRef& obj) {
    RectTransform* rect = RectTransform::Of(*obj);
    if (!rect) throw engine::NullReference();
    return *rect;
}

/// The length of the UTF-8 sequence that starts at `pos`, or 0 when its bytes are not one.
std::size_t SequenceLength(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    char32_t point = 0;
    // A lead of 0xC0 or 0xC1 could only encode a value below 0x80, so the range starts at 0xC2; a
    // lead past 0xF4 would exceed 0x10FFFF. The mask keeps the payload bits of the lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, point = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as broken. The test must precede the loop,
    // which reads the bytes that follow.
    if (pos + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!engine::IsContinuationByte(text[pos + i])) return 0;
        // Each further byte adds six bits: E4 B8 AD gives 4, then 0x138, then 0x4E2D.
        point = (point << 6) | (byte(pos + i) & 0x3F);
    }
    // Forms longer than needed, such as E0 80 80 for zero, and the surrogates are not valid UTF-8,
    // though their bytes follow the right pattern.
    const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    if (overlong || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return length;
}

// The set decides what StrToMD5 trims, so changing it changes the digest of texts with such
// characters at an end. The zero-width space 0x200B is not in it.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The template must carry a UIComponent: the child is recorded there under the prefab's name,
// after it has been placed and stretched to fit.
ObjectRef LoadChild(const std::string& name, const ObjectRef& cellTemplate, int sibling) {
    const ObjectRef child = LoadPrefab(name);
    SetParentAndAdaptToParentSize(child, cellTemplate, sibling);
    const Ref<UIComponent> parts = cellTemplate->GetComponent<UIComponent>();
    if (!parts) throw engine::NullReference();
    parts->AddGameObject(name, child);
    return child;
}

}  // namespace

void PreLoadResource(const std::string& name, int resType) {
    IResourceManager::PreLoadResource(name, resType);
}

void Log(const std::string& str) {
    engine::Log::Message(str);
}

void LogWarning(const std::string& str) {
    engine::Log::Warning(str);
}

void LogError(const std::string& str) {
    engine::Log::Error(str);
}

void SetActive(const ObjectRef& obj, bool active) {
    if (obj) obj->SetActive(active);
}

void SetActive(const ComponentRef& obj, bool active) {
    if (obj) Owner(obj).SetActive(active);
}

// Changes only the alpha, so the object stays active and its components go on running while it is
// not seen. The CanvasGroup is added when the object has none, even if the object is to be shown.
void SetActiveWithCanvasGroup(const ObjectRef& obj, bool active) {
    if (obj) obj->GetOrAddComponent<engine::CanvasGroup>()->SetAlpha(active ? 1.0f : 0.0f);
}

void SetActiveWithCanvasGroup(const ComponentRef& obj, bool active) {
    if (obj) SetActiveWithCanvasGroup(ObjectRef(&Owner(obj)), active);
}

void DestoryGameObject(const ObjectRef& obj) {
    if (obj) engine::Destroy(obj);
}

void DestoryGameObjectComponent(const ObjectRef& obj, const engine::LuaType& compType) {
    if (const ComponentRef component = compType.ComponentOf(*obj)) engine::Destroy(component);
}

void HideAllChildGameObject(const TransformRef& parent) {
    // Walks a copy of the child list, because switching a child off can run code that changes the
    // children of the parent.
    for (Transform* child : std::vector(parent->Children())) child->Owner().SetActive(false);
}

// The copy becomes a sibling of the source but sits at local position zero, not at the place of
// the source.
ObjectRef CloneGameObject(const ObjectRef& obj) {
    return CloneGameObjectSetParent(obj, TransformOf(obj).Parent());
}

ObjectRef CloneGameObjectSetParent(const ObjectRef& obj, const TransformRef& parent) {
    return CloneGameObjectSetParent(obj, parent, Vector3::zero);
}

ObjectRef CloneGameObjectSetParent(const ObjectRef& obj, const TransformRef& parent, Vector3 pos) {
    const Transform& source = TransformOf(obj);
    const ObjectRef copy = engine::Instantiate(*obj, parent);
    Transform& placed = copy->GetTransform();
    // The position comes from the caller, while scale and rotation repeat the source's local
    // values, so under a parent of another scale the copy does not keep the source's size in the
    // world.
    placed.SetLocalPosition(pos);
    placed.SetLocalScale(source.LocalScale());
    placed.SetLocalEulerAngles(source.LocalEulerAngles());
    MarkClone(copy);
    return copy;
}

ObjectRef CloneGameObjectAndAdjustSize(const ObjectRef& obj, const TransformRef& parent, int sibling) {
    const Transform& source = TransformOf(obj);
    const ObjectRef copy = engine::Instantiate(*obj, parent);
    Transform& placed = copy->GetTransform();
    // This has to follow Instantiate, which puts the copy under the parent: the range of the index
    // depends on the parent's children.
    PlaceAmongSiblings(placed, sibling);
    placed.SetLocalScale(source.LocalScale());
    placed.SetLocalEulerAngles(source.LocalEulerAngles());
    MarkClone(copy);
    FillParent(RectOf(copy));
    return copy;
}

void SetParent(const ObjectRef& obj, const TransformRef& parent, int sibling) {
    if (!obj || !parent) return;
    Transform& transform = obj->GetTransform();
    transform.SetParent(parent);
    // A negative index leaves the order as SetParent made it. SetParentAndAdaptToParentSize
    // differs: there a negative index, or one past the end, puts the object last.
    if (sibling >= 0) transform.SetSiblingIndex(sibling);
    transform.SetLocalScale(Vector3::one);
    transform.SetLocalPosition(Vector3::zero);
    transform.SetLocalEulerAngles(Vector3::zero);
}

void SetParent(const ObjectRef& obj, const ObjectRef& parent, int sibling) {
    if (parent) SetParent(obj, TransformRef(&parent->GetTransform()), sibling);
}

void SetParentAndAdaptToParentSize(const ObjectRef& obj, const TransformRef& parent, int sibling) {
    if (!obj || !parent) return;
    // Fetched before anything is changed, so an object without a RectTransform throws with its
    // parent untouched.
    RectTransform& rect = RectOf(obj);
    rect.SetParent(parent);
    rect.SetLocalScale(Vector3::one);
    rect.SetLocalPosition(Vector3::zero);
    rect.SetLocalEulerAngles(Vector3::zero);
    PlaceAmongSiblings(rect, sibling);
    FillParent(rect);
}

void SetParentAndAdaptToParentSize(const ObjectRef& obj, const ObjectRef& parent, int sibling) {
    if (parent) SetParentAndAdaptToParentSize(obj, TransformRef(&parent->GetTransform()), sibling);
}

void LoadListViewTemplate(const std::string& name, const Ref<ListView>& listview) {
    if (listview) listview->SetNodeTemplate(LoadPrefab(name));
}

void LoadListViewChild(const std::string& name, const Ref<ListView>& listview, int sibling) {
    if (listview) LoadChild(name, listview->GetCellNodeTemplate(), sibling);
}

void LoadGridViewTemplate(const std::string& name, const Ref<GridView>& gridview) {
    if (gridview) gridview->SetNodeTemplate(LoadPrefab(name));
}

void LoadGridViewChild(const std::string& name, const Ref<GridView>& gridview, int sibling) {
    if (gridview) LoadChild(name, gridview->GetCellNodeTemplate(), sibling);
}

// When the package gives no object, an empty one is created under the same name, so callers get an
// object either way. A preloaded handle is left in place for later calls, while one made here is
// destroyed after the copy is taken.
ObjectRef LoadPrefab(const std::string& bundleName) {
    const std::string resName = PrefabName(bundleName);
    std::shared_ptr<IPrefab> handle = IResourceManager::GetPreLoadPrefab(resName);
    const bool preloaded = handle != nullptr;
    if (!handle) handle = IResourceManager::CreatePrefab(resName, false);
    // A handle on a package that is still being preloaded, or that was first asked for asynchronously, would be
    // served in a later frame: the copy is needed now.
    if (handle && !handle->Complete() && handle->GetResource()) handle->GetResource()->ServeNow(handle);
    ObjectRef copy;
    if (handle && handle->gameObject()) {
        copy = engine::Instantiate(*handle->gameObject());
        // A preloaded source waits under the inactive cache root, but the copy is meant to be seen.
        if (preloaded) copy->SetActive(true);
    } else {
        copy = SceneObject::Create(bundleName);
    }
    if (!preloaded && handle) {
        // The lambda holds its own copy of the shared pointer, which keeps the handle alive until
        // the end of the frame.
        BehaviourDispatcher::AtEndOfFrame([handle] { handle->Destroy(); });
    }
    copy->SetName(bundleName);
    MarkClone(copy);
    return copy;
}

// Gives the preloaded object itself, not a copy, so renaming or changing it affects the source
// that LoadPrefab copies from. A name that was not preloaded gives an empty reference. The object
// is not activated here.
ObjectRef LoadPrefab1(const std::string& bundleName) {
    const std::shared_ptr<IPrefab> handle = IResourceManager::GetPreLoadPrefab(PrefabName(bundleName));
    if (!handle) return {};
    if (!handle->Complete() && handle->GetResource()) handle->GetResource()->ServeNow(handle);
    if (handle->gameObject()) handle->gameObject()->SetName(bundleName);
    return handle->gameObject();
}

// Nothing here serves the handle, so it may still be incomplete and the caller must check that
// before using its object. Nor is a handle created here destroyed, unlike in LoadPrefab.
std::shared_ptr<IPrefab> LoadPrefab2(const std::string& bundleName) {
    const std::string resName = PrefabName(bundleName);
    if (std::shared_ptr<IPrefab> handle = IResourceManager::GetPreLoadPrefab(resName)) return handle;
    return IResourceManager::CreatePrefab(resName, false);
}

std::shared_ptr<IPrefab> LoadUIEffectPrefab(const std::string& bundleName, bool isAddComp) {
    const std::shared_ptr<IPrefab> handle =
        IResourceManager::CreatePrefab(fmt::format("uires/effect/effect/ui/{}.pakx", bundleName), false);
    if (!handle) return handle;
    if (!handle->Complete() && handle->GetResource()) handle->GetResource()->ServeNow(handle);
    // The handle is served before this step because the object it acts on may not exist earlier.
    // The effect goes out inactive, and the caller has to switch it on.
    handle->SetActive(false);
    if (isAddComp && handle->gameObject()) handle->gameObject()->AddComponent<UIEffectFly>();
    return handle;
}

// Returns nothing in spite of its name: it passes isActive to the ToggleRoot of the object, and
// throws when the object or that component is missing.
void GetToggleRootComponent(const ObjectRef& obj, bool isActive) {
    if (!obj) throw engine::NullReference();
    const engine::Ref<ToggleRoot> root = obj->GetComponent<ToggleRoot>();
    if (!root) throw engine::NullReference();
    root->SetAllTogIsEnable(isActive);
}

std::string GetTextLanguageStr(const std::string& key) {
    return ConfigMng::Instance().GetTextLanguageStr(key);
}

int GetStringByteSize(std::string_view str) {
    int size = 0;
    for (std::size_t pos = 0; pos < str.size();) {
        const std::size_t length = SequenceLength(str, pos);
        // An ASCII character counts 1, except the question mark, which counts 2 like every longer
        // sequence and every broken byte. So a? gives 3, and a three-byte character gives 2, not
        // 3.
        size += length == 1 && str[pos] != '?' ? 1 : 2;
        // A broken byte has length 0, so one byte is skipped to keep the loop moving.
        pos += std::max<std::size_t>(length, 1);
    }
    return size;
}

// Measures the text as if each emoji tag were replaced by the part of its value before the bar: a
// value of smile|1 adds 5. A tag whose parameters do not match counts in full.
int GetChatStringByteSize(std::string_view str) {
    // Each byte that starts no UTF-8 sequence becomes one replacement character, which counts 2 as the byte does:
    // the tags around it are then found, and the measure of text without tags stays that of the bytes.
    std::string valid;
    valid.reserve(str.size());
    for (std::size_t pos = 0; pos < str.size();) {
        const std::size_t length = SequenceLength(str, pos);
        valid.append(length ? str.substr(pos, length) : std::string_view("\xEF\xBF\xBD"));
        pos += std::max<std::size_t>(length, 1);
    }
    const std::u16string units = engine::ToUtf16(valid);
    const std::vector<engine::Pattern16::Match> tags = EmojiInputField::EmojiTagRegex().FindAll(units);
    if (tags.empty()) return GetStringByteSize(str);
    std::u16string measured;
    std::size_t start = 0;
    // The text between tags is copied unchanged. The tag positions count UTF-16 units, so they
    // index units and must not be used on str.
    for (const engine::Pattern16::Match& tag : tags) {
        measured.append(units, start, tag.Start() - start);
        const std::string parameters = engine::ToUtf8(tag.Text(1));
        if (const auto parameter = EmojiHrefText::ParamRegex().Find(parameters)) {
            // Without a bar, find returns npos and substr takes the whole value.
            const std::string_view value = parameter->Text(2);
            measured.append(engine::ToUtf16(value.substr(0, value.find('|'))));
        } else {
            measured.append(tag.Text());
        }
        start = tag.End();
    }
    measured.append(units, start);
    return GetStringByteSize(engine::ToUtf8(measured));
}

void GCCollect() {
    // The client's own objects are counted, not collected, so the unused assets are all there is to free.
    engine::Package::UnloadUnusedAssets();
}

// Writes the code points in decimal with a hyphen between them, for any text and not just Chinese:
// 0x4E2D followed by 0x6587 gives 20013-25991. Empty text gives an empty string.
std::string Chinese2Number(std::string_view text) {
    std::string numbers;
    for (const char32_t point : engine::ToUtf32(text)) {
        if (!numbers.empty()) numbers += '-';
        numbers += std::to_string(static_cast<std::uint32_t>(point));
    }
    return numbers;
}

std::string StrToMD5(std::string_view str) {
    // Trimming works on code points, because some white space takes several bytes in UTF-8. Only
    // the ends are trimmed, so white space inside the text still counts towards the digest, and a
    // text of white space alone has the digest of empty text.
    std::u32string points = engine::ToUtf32(str);
    std::size_t first = 0;
    std::size_t last = points.size();
    while (first < last && IsWhiteSpace(points[first])) ++first;
    while (last > first && IsWhiteSpace(points[last - 1])) --last;
    std::string trimmed;
    for (std::size_t i = first; i < last; ++i) trimmed += engine::ToUtf8(points[i]);
    return engine::Md5Hex(trimmed);
}

void SetPositionXY(const ObjectRef& obj, float x, float y) {
    if (!obj) return;
    Transform& transform = obj->GetTransform();
    transform.SetPosition({x, y, transform.Position().z});
}

void SetPosition(const ObjectRef& obj, float x, float y, float z) {
    if (obj) obj->GetTransform().SetPosition({x, y, z});
}

void SetLocalPosition(const ObjectRef& obj, float x, float y) {
    if (!obj) return;
    Transform& transform = obj->GetTransform();
    transform.SetLocalPosition({x, y, transform.LocalPosition().z});
}

// An empty object gives 0 and 0, which a caller cannot tell from an object at the origin.
void GetPositionXY(const ObjectRef& obj, float& x, float& y) {
    const Vector3 position = obj ? obj->GetTransform().Position() : Vector3::zero;
    x = position.x, y = position.y;
}

void SetAnchorPosition(const ObjectRef& obj, float x, float y) {
    if (!obj) return;
    if (RectTransform* rect = RectTransform::Of(*obj)) rect->SetAnchoredPosition({x, y});
}

ComponentRef GetChildComponentByName(const TransformRef& obj, const std::string& childName,
                                     const engine::LuaType& componentType) {
    const TransformRef child = obj->Find(childName);
    // A missing child throws, but a child without the component gives just what ComponentOf
    // returns.
    if (!child) throw engine::NullReference();
    return componentType.ComponentOf(child->Owner());
}

ComponentRef GetChildComponentByName(const ObjectRef& obj, const std::string& childName,
                                     const engine::LuaType& componentType) {
    return GetChildComponentByName(TransformRef(&obj->GetTransform()), childName, componentType);
}

ComponentRef GetChildComponentByIndex(const TransformRef& obj, int sibling, const engine::LuaType& componentType) {
    if (sibling < 0 || sibling >= obj->ChildCount()) throw std::out_of_range("the index lies outside the children");
    return componentType.ComponentOf(obj->Child(sibling).Owner());
}

ComponentRef GetChildComponentByIndex(const ObjectRef& obj, int sibling, const engine::LuaType& componentType) {
    return GetChildComponentByIndex(TransformRef(&obj->GetTransform()), sibling, componentType);
}

ObjectRef GetChildGameObj(const ObjectRef& obj, const std::string& childName) {
    return GetChildObjByName(TransformRef(&obj->GetTransform()), childName);
}

// A negative index throws, but one past the last child gives an empty reference.
// GetChildComponentByIndex throws in both cases.
ObjectRef GetChildObj(const TransformRef& trans, int sibling) {
    if (sibling < 0) throw std::out_of_range("the index lies outside the children");
    if (sibling >= trans->ChildCount()) return {};
    return &trans->Child(sibling).Owner();
}

ObjectRef GetChildObjByName(const TransformRef& trans, const std::string& childName) {
    const TransformRef child = trans->Find(childName);
    if (!child) throw engine::NullReference();
    return &child->Owner();
}

void SetChildActive(const TransformRef& trans, const std::string& childName, bool active) {
    if (!trans) return;
    if (const TransformRef child = trans->Find(childName)) child->Owner().SetActive(active);
}

// An empty object gives empty text, while an object at the root throws because it has no parent.
std::string GetParentName(const ObjectRef& obj) {
    if (!obj) return {};
    const TransformRef parent = obj->GetTransform().Parent();
    if (!parent) throw engine::NullReference();
    return parent->Owner().Name();
}

ObjectRef GetParentGameObj(const ComponentRef& obj) {
    return obj ? GetParentGameObj(ObjectRef(&Owner(obj))) : ObjectRef();
}

ObjectRef GetParentGameObj(const ObjectRef& obj) {
    if (!obj) return {};
    const TransformRef parent = obj->GetTransform().Parent();
    if (!parent) throw engine::NullReference();
    return &parent->Owner();
}

void DestroyAllChild(const TransformRef& trans) {
    // Works from a copy of the list and from the last child to the first, so a child that leaves
    // its parent disturbs neither the walk nor the indices of those still to go.
    const std::vector<Transform*> children = trans->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) engine::Destroy(&(*child)->Owner());
}

void CreateDirectory(const std::string& dirName) {
    std::filesystem::create_directories(dirName);
}

void DeleteDirectory(const std::string& dirName) {
    // The standard remove deletes a directory only when it is empty and throws filesystem_error
    // otherwise. A path that is missing or is not a directory is left alone.
    if (std::filesystem::is_directory(dirName)) std::filesystem::remove(dirName);
}

}  // namespace UtilsExport
