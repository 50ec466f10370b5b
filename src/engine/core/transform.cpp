/*
 * Keeps the tree of transforms and their placement. The local values are what is stored; setters
 * mark the transform and those below it as moved, and LocalToWorld rebuilds the cached matrix and
 * rotation on demand, parents first. Parent pointers and child lists must agree, so changes go
 * through Link and Unlink, or TakeOver when one transform replaces another. Roots of the scene
 * stand in the list of Scenes, while the root of a dormant tree stands in none.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"

namespace engine {
namespace {

Vector3 Unscaled(Vector3 v, Vector3 scale) {
    // A scale of practically 0 cannot be undone, so that axis gives 0 instead of infinity or NaN.
    for (int axis = 0; axis < 3; ++axis) v[axis] = std::abs(scale[axis]) > 1e-12f ? v[axis] / scale[axis] : 0;
    return v;
}

}  // namespace

MIREL_REGISTER(Transform);

void Transform::Describe(Fields<Transform>& fields) {
    fields.Add("localPosition", &Transform::localPosition)
        .Add("localRotation", &Transform::localRotation)
        .Add("localScale", &Transform::localScale);
}

void Transform::SetParent(const Ref<Transform>& newParent, Keep keep) {
    Transform* const to = newParent.Get();
    Transform* const from = parent;
    SceneObject& object = Owner();
    if (to == from || object.dying || IsDestroyed()) return;
    if (to && (to->IsChildOf(*this) || to->Owner().dying)) {
        return Log::Error("'{}' cannot become a child of '{}'", Name(), to->Name());
    }

    // Read before unlinking, because they depend on the old parents.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = keep == Keep::World ? LossyScale() : localScale;
    // The home is looked up at the root of a tree. This object may become a root itself, so it
    // takes the old root's home along, and does so before Link, which has to know whether a root
    // belongs in the scene's list.
    const SceneObject::Home home = object.Root().home;
    Unlink();
    object.home = home;
    Link(to);

    if (keep == Keep::World) {
        SetRotation(rotation);
        // With a local scale of one, LossyScale shows what the parents contribute. To keep a world
        // scale of 6 below a parent of scale 2, it reads 2 and stores 3. The rotation must be set
        // by then, as LossyScale measures along the transform's own axes.
        SetLocalScale(Vector3::one);
        SetLocalScale(Unscaled(scale, LossyScale()));
        StoreLocalPosition(to ? to->InverseTransformPoint(position) : position);
        OnLocalPositionSet();
    }
    // A dormant tree gets no notices of the change.
    if (object.Root().home == SceneObject::Home::Dormant) return object.RefreshActivity();

    for (Component* component : object.ComponentsOfTree()) {
        // An earlier hook may have destroyed this component, so it is checked right before its
        // call.
        if (!component->IsDestroyed()) component->OnParentChanged();
    }
    object.RefreshActivity();
    if (from) from->TellChildrenChanged();
    if (to) to->TellChildrenChanged();
}

Transform& Transform::Root() const {
    return parent ? parent->Root() : const_cast<Transform&>(*this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    return this == &ancestor || (parent && parent->IsChildOf(ancestor));
}

Transform& Transform::Child(int index) const {
    if (index < 0 || index >= ChildCount()) throw std::out_of_range(fmt::format("'{}' has no child {}", Name(), index));
    return *children[index];
}

Ref<Transform> Transform::Find(std::string_view path) const {
    if (path.empty()) return const_cast<Transform*>(this);
    const std::string_view first = path.substr(0, path.find('/'));
    // The last name has no slash after it, and the minimum keeps substr within range: "body/hand"
    // leaves "hand", and "hand" leaves the empty path, which ends the search.
    const std::string_view rest = path.substr(std::min(first.size() + 1, path.size()));
    for (const Transform* child : children) {
        if (child->Name() != first) continue;
        // Siblings can share a name, so when the rest is not found below this one, the search goes
        // on with the next.
        if (Ref<Transform> found = child->Find(rest)) return found;
    }
    return {};
}

int Transform::SiblingIndex() const {
    const std::vector<Transform*>* siblings = Siblings();
    return siblings ? static_cast<int>(std::find(siblings->begin(), siblings->end(), this) - siblings->begin()) : 0;
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>* siblings = Siblings();
    if (!siblings) return;
    const int last = static_cast<int>(siblings->size()) - 1;
    if (index < 0 || index > last) index = last;
    if ((*siblings)[index] == this) return;
    std::erase(*siblings, this);
    // The index counts in the list without this transform: moving A to 2 in [A, B, C] gives [B, C,
    // A].
    siblings->insert(siblings->begin() + index, this);
    if (parent) parent->TellChildrenChanged();
}

void Transform::SetLocalPosition(Vector3 value) {
    StoreLocalPosition(value);
    OnLocalPositionSet();
}

void Transform::StoreLocalPosition(Vector3 value) {
    // An unchanged value marks nothing, so caches and WorldVersion stay as they are.
    if (Identical(value, localPosition) || !Accepts(value)) return;
    localPosition = value;
    MarkMoved();
}

void Transform::SetLocalRotation(Quaternion value) {
    if (Identical(value, localRotation)) return;
    value = Normalized(value);
    // Compared again, since a value that differs in length may normalise to the rotation already
    // stored.
    if (Identical(std::exchange(localRotation, value), value)) return;
    MarkMoved();
}

void Transform::SetLocalScale(Vector3 value) {
    if (Identical(value, localScale) || !Accepts(value)) return;
    localScale = value;
    MarkMoved();
}

void Transform::SetPosition(Vector3 value) {
    // The way through the parents rounds, so writing back what was read would otherwise creep.
    if (Identical(value, Position())) return;
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

Quaternion Transform::Rotation() const {
    if (!parent) return localRotation;
    // Called for its side effect of bringing worldRotation up to date.
    LocalToWorld();
    return worldRotation;
}

void Transform::SetRotation(Quaternion value) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    SetLocalRotation(parent ? Inverse(parent->Rotation()) * value : value);
}

Vector3 Transform::LossyScale() const {
    if (!parent) return localScale;
    const Matrix4& world = LocalToWorld();
    // Projecting the columns on the rotated axes keeps the sign of a mirrored axis, which a length
    // would lose: a column of -2 times Right() gives -2. Shear from the parents is left out.
    return {Dot(world.columns[0].XYZ(), Right()), Dot(world.columns[1].XYZ(), Up()),
            Dot(world.columns[2].XYZ(), Forward())};
}

void Transform::Translate(Vector3 offset, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerAngles, Space space) {
    const Quaternion turn = Quaternion::Euler(eulerAngles);
    // A turn on the right acts about the transform's own axes, one on the left about those of the
    // world.
    space == Space::Self ? SetLocalRotation(localRotation * turn) : SetRotation(turn * Rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
    SetRotation(Quaternion::AngleAxis(angle, space == Space::Self ? TransformDirection(axis) : axis) * Rotation());
}

void Transform::LookAt(Vector3 point, Vector3 up) {
    if (point != Position()) SetRotation(Quaternion::LookRotation(point - Position(), up));
}

const Matrix4& Transform::LocalToWorld() const {
    if (!moved) return localToWorld;
    localToWorld = Matrix4::TRS(localPosition, localRotation, localScale);
    worldRotation = localRotation;
    if (parent) {
        localToWorld = parent->LocalToWorld() * localToWorld;
        // Must follow the parent's LocalToWorld(), which refreshes the parent's worldRotation as
        // well.
        worldRotation = parent->worldRotation * localRotation;
    }
    moved = false;
    // Skips 0 when the counter wraps, so callers can use 0 for "not seen yet".
    if (++worldVersion == 0) worldVersion = 1;
    return localToWorld;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    // Undoes the parents from the root down, then this transform's position, rotation and scale in
    // that order. With position 10 and scale 2, the point 14 becomes 2. Going without an inverse
    // matrix lets an axis of scale 0 give 0.
    if (parent) point = parent->InverseTransformPoint(point);
    return Unscaled(Inverse(localRotation) * (point - localPosition), localScale);
}

std::uint32_t Transform::WorldVersion() const {
    // Pending moves are worked in first, so several of them between two questions count as one
    // change.
    LocalToWorld();
    return worldVersion;
}

void Transform::OnAttached() {
    MarkMoved();
}

void Transform::Dispose() {
    Log::Error("The transform of '{}' goes only with its object", Name());
}

void Transform::TakeOver(Transform& old) {
    // Replaced in place, so the order of the siblings stays. It comes first because the lookup
    // needs the old parent link.
    if (std::vector<Transform*>* siblings = old.Siblings())
        std::replace(siblings->begin(), siblings->end(), &old, this);
    parent = old.parent;
    children = std::exchange(old.children, {});
    for (Transform* child : children) {
        child->parent = this;
        // MarkMoved stops at a transform that is already marked, so no child may be left unmarked
        // below one that is.
        child->MarkMoved();
    }
    localPosition = old.localPosition;
    localRotation = old.localRotation;
    localScale = old.localScale;
    // Carried on so that the next rebuild gives a number other than the one last read from the old
    // transform.
    worldVersion = old.worldVersion;
    Succeed(old);
}

std::vector<Transform*>* Transform::Siblings() const {
    if (IsDestroyed()) return nullptr;
    if (parent) return &parent->children;
    return Owner().IsDormant() ? nullptr : &Scenes::RootList();
}

void Transform::Link(Transform* newParent) {
    parent = newParent;
    // Siblings() goes by `parent`, which is why Link sets it before the lookup and Unlink clears
    // it after.
    if (std::vector<Transform*>* siblings = Siblings()) siblings->push_back(this);
    MarkMoved();
}

void Transform::Unlink() {
    if (std::vector<Transform*>* siblings = Siblings()) std::erase(*siblings, this);
    parent = nullptr;
}

void Transform::TellChildrenChanged() {
    const SceneObject& object = Owner();
    // A hook may add or remove components or destroy the object, so the size and `dying` are read
    // again before each call.
    for (std::size_t i = 0; i < object.components.size() && !object.dying; ++i)
        object.components[i]->OnChildrenChanged();
}

// Below a transform that is marked, all are, so moving it again within a frame costs nothing.
void Transform::MarkMoved() {
    if (std::exchange(moved, true)) return;
    for (Transform* child : children) child->MarkMoved();
}

bool Transform::Accepts(Vector3 value) const {
    if (IsFinite(value)) return true;
    Log::Error("'{}' cannot be placed or scaled by ({}, {}, {})", Name(), value.x, value.y, value.z);
    return false;
}

}  // namespace engine
