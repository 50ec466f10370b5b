/*
 * Keeps the registered classes, to be found by name or by type, and loads and copies objects
 * through the field lists of their entries. Registration fills both maps, the second pointing into
 * the first. Loading treats "enabled" apart, because it belongs to every behaviour and stands in
 * no field list that Behaviour provides.
 */
#include "engine/core/class_info.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>
#include <unordered_map>

#include "engine/core/behaviour.h"

namespace engine {
namespace {

struct Registry {
    std::unordered_map<std::string_view, ClassInfo> byName;
    std::unordered_map<std::type_index, const ClassInfo*> byType;
};

Registry& Classes() {
    // Made on first use, so static initialisers can register classes in whatever order the source
    // files run, and never deleted, so lookups still work while statics are destroyed.
    static auto* const registry = new Registry;
    return *registry;
}

}  // namespace

const ClassInfo& ClassInfo::Add(const ClassInfo& info) {
    const auto [entry, added] = Classes().byName.emplace(info.name, info);
    if (!added) throw std::logic_error("two classes are registered as " + std::string(info.name));
    // An unordered_map does not move its elements when it grows, so this pointer outlasts later
    // registrations.
    Classes().byType.emplace(*info.type, &entry->second);
    return entry->second;
}

const ClassInfo* ClassInfo::Find(std::string_view name) {
    const auto found = Classes().byName.find(name);
    return found == Classes().byName.end() ? nullptr : &found->second;
}

const ClassInfo* ClassInfo::Find(const std::type_info& type) {
    const auto found = Classes().byType.find(type);
    return found == Classes().byType.end() ? nullptr : found->second;
}

void ClassInfo::Load(Object& object, const Value& value, LoadContext& context) const {
    // A cast to void* gives the start of the most derived object, from which the field offsets
    // count; the Object part need not lie there.
    void* whole = dynamic_cast<void*>(&object);
    auto* behaviour = dynamic_cast<Behaviour*>(&object);
    const Value* enabled = value.Find("enabled");
    if (!behaviour || !enabled) return fields().Load(whole, value, context);
    if (!enabled->IsBool()) throw FieldError("expected true or false", "enabled");

    // Left in, "enabled" would reach OnUnknownField, which throws by default. The caller's value
    // is const, so a copy is trimmed.
    Value described = value;
    described.Erase("enabled");
    fields().Load(whole, described, context);
    // Comes last, so any enable hook it sets off sees the loaded fields, and a FieldError leaves
    // the switch as it was.
    behaviour->SetEnabled(enabled->AsBool());
}

void ClassInfo::Copy(Object& to, const Object& from, const CopyContext& context) const {
    fields().Copy(dynamic_cast<void*>(&to), dynamic_cast<const void*>(&from), context);
}

std::string ClassNameOf(const Object& object) {
    return ClassNameOf(typeid(object));
}

std::string ClassNameOf(const std::type_info& type) {
    if (const ClassInfo* info = ClassInfo::Find(type)) return std::string(info->name);
    const char* mangled = type.name();
    // The demangled name is allocated with malloc, hence std::free; on failure it is null and the
    // raw name is given instead.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : mangled;
}

}  // namespace engine
