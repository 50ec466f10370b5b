#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/matrix.h"

namespace engine {

enum class Space { World, Self };
/// Which placement stays as it is when the parent changes.
enum class Keep : bool { Local, World };

/// An object's place in the tree and in space. World values are worked out when asked for, and kept until a change.
/// A position or scale that is not finite is refused with an error.
class Transform : public Component {
public:
    static void Describe(Fields<Transform>& fields);

    Ref<Transform> Parent() const { return parent; }
    /// Null makes it a root. Refused with an error if it would form a loop or the parent is being destroyed.
    void SetParent(const Ref<Transform>& newParent, Keep keep = Keep::World);
    Transform& Root() const;
    /// True for itself too.
    bool IsChildOf(const Transform& ancestor) const;

    /// Copy the list before calling anything that may change it.
    const std::vector<Transform*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    /// Throws std::out_of_range.
    Transform& Child(int index) const;
    /// Follows a path of names such as "body/hand", through inactive objects too. The empty path is this transform.
    Ref<Transform> Find(std::string_view path) const;

    int SiblingIndex() const;
    /// An index outside the list means the last place.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 value);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value);
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 angles) { SetLocalRotation(Quaternion::Euler(angles)); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value);

    Vector3 Position() const { return parent ? LocalToWorld().columns[3].XYZ() : localPosition; }
    void SetPosition(Vector3 value);
    Quaternion Rotation() const;
    void SetRotation(Quaternion value);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 angles) { SetRotation(Quaternion::Euler(angles)); }
    /// The scale in the world, as near as three numbers can give it.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::forward; }
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }
    Vector3 Right() const { return Rotation() * Vector3::right; }
    Vector3 Up() const { return Rotation() * Vector3::up; }

    void Translate(Vector3 offset, Space space = Space::Self);
    void Rotate(Vector3 eulerAngles, Space space = Space::Self);
    void Rotate(Vector3 axis, float angle, Space space = Space::Self);
    /// Does nothing when the point is its own position.
    void LookAt(Vector3 point, Vector3 up = Vector3::up);

    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const { return Inverse(LocalToWorld()); }
    Vector3 TransformPoint(Vector3 point) const { return LocalToWorld().MultiplyPoint(point); }
    /// An axis of scale 0 gives 0.
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const { return Inverse(Rotation()) * direction; }

    /// Differs from its last answer if the placement in the world may have changed since; never 0.
    std::uint32_t WorldVersion() const;

protected:
    // For a derived transform that works its local position out from other values.

    /// The local position was set through the public operations, or by a change of parent.
    virtual void OnLocalPositionSet() {}
    /// Sets the local position without that notice.
    void StoreLocalPosition(Vector3 value);

    void OnAttached() override;

private:
    friend class SceneObject;
    friend class TreeCopier;

    void Dispose() final;
    /// Moves into another's place in the tree.
    void TakeOver(Transform& old);
    /// The list that holds this transform; null for the root of a dormant tree.
    std::vector<Transform*>* Siblings() const;
    void Link(Transform* newParent);
    void Unlink();
    void TellChildrenChanged();
    void MarkMoved();
    bool Accepts(Vector3 value) const;

    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one;

    mutable Matrix4 localToWorld;
    mutable Quaternion worldRotation;
    mutable std::uint32_t worldVersion = 0;
    mutable bool moved = true;
};

}  // namespace engine
