/*
 * Tags objects with an id and reports them to a registry per guide kind. Enabling starts a named
 * routine that registers the id a frame later, and the registry tells its one add callback. The
 * tutorial kind takes its id back on disabling, while the tips kind only drops a waiting
 * registration then and unregisters on destruction.
 */
#include "ui/guide/guide_instance.h"

#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "foundation/utils/hierarchy.h"

using engine::Ref;
using engine::SceneObject;

MIREL_REGISTER(GuideInstance);
MIREL_REGISTER(TipsGuideInstance);

namespace {

constexpr std::string_view kRegisterRoutine = "RegisterLater";

template <class Tag>
Ref<Tag> Mark(const Ref<SceneObject>& obj, int id) {
    if (!obj) throw std::invalid_argument("a guide needs an object to mark");
    const Ref<Tag> tag = Utils::AddUniqueComponent<Tag>(obj);
    // Set at once, ahead of the routine that reads it a frame later. The id must then stay the
    // same until it is unregistered, because removal reads this field again.
    tag->instanceID = id;
    return tag;
}

}  // namespace

void GuideRegistry::Register(int id, const Ref<SceneObject>& object, bool announceAgain) {
    if (id == 0) return;
    // The insert runs whether or not anybody listens. The set doesn't count owners: if two objects
    // register 7 without announceAgain, only the first is announced, and the first removal of 7
    // forgets it for both.
    const bool added = instanceIDs.insert(id).second;
    if ((added || announceAgain) && onInstanceAdd) onInstanceAdd(id, object);
}

void GuideRegistry::Unregister(int id) {
    if (id == 0 || !instanceIDs.erase(id)) return;
    if (onInstanceRemove) onInstanceRemove(id);
}

void GuideInstance::Describe(engine::Fields<GuideInstance>& fields) {
    fields.Add("instanceID", &GuideInstance::instanceID);
}

Ref<GuideInstance> GuideInstance::Add(const Ref<SceneObject>& obj, int id) {
    return Mark<GuideInstance>(obj, id);
}

void GuideInstance::OnEnable() {
    StartRoutine(RegisterLater(), kRegisterRoutine);
}

void GuideInstance::OnDisable() {
    // A registration still waiting for its frame would otherwise outlive the disabling.
    StopRoutine(kRegisterRoutine);
    registry.Unregister(instanceID);
}

engine::Routine GuideInstance::RegisterLater() {
    co_await engine::NextFrame{};
    registry.Register(instanceID, &Owner(), false);
}

void TipsGuideInstance::Describe(engine::Fields<TipsGuideInstance>& fields) {
    fields.Add("instanceID", &TipsGuideInstance::instanceID);
}

Ref<TipsGuideInstance> TipsGuideInstance::Add(const Ref<SceneObject>& obj, int id) {
    return Mark<TipsGuideInstance>(obj, id);
}

void TipsGuideInstance::OnEnable() {
    StartRoutine(RegisterLater(), kRegisterRoutine);
}

void TipsGuideInstance::OnDisable() {
    StopRoutine(kRegisterRoutine);
}

void TipsGuideInstance::OnDestroy() {
    // If the object was disabled before its frame came, the id was not added by it, and an id
    // missing from the set announces no removal.
    registry.Unregister(instanceID);
}

engine::Routine TipsGuideInstance::RegisterLater() {
    co_await engine::NextFrame{};
    registry.Register(instanceID, &Owner(), true);
}
