/*
 * Gives each object a separate handle through which Refs reach it. The handle can outlast the
 * object, which is how Refs learn of its end. Bury() empties the handle at once, while the
 * destructor runs later from Lifetimes.
 */
#include "engine/core/object.h"

#include <limits>

#include "engine/core/callback.h"
#include "engine/core/lifetimes.h"
#include "engine/core/time.h"

namespace engine {
namespace detail {

Handle* HandleOf(const Object* object) noexcept {
    return object ? object->handle : nullptr;
}

// An emptied handle stays while it is attached, because the object's destructor still uses it.
void OnUnreferenced(Handle* handle) noexcept {
    if (handle->object) {
        if (handle->counted) Lifetimes::Get().Suspect(*handle->object);
    } else if (handle->refs == 0 && !handle->attached) {
        delete handle;
    }
}

void ThrowNullReference() {
    throw NullReference();
}

void ThrowEmptyCallback() {
    throw std::logic_error("call of an empty callback that must give a result");
}

}  // namespace detail

Object::Object() : handle(new detail::Handle{this}) {
    static int lastId = 0;
    // Compared before adding, since overflow of a signed int is undefined.
    lastId = lastId == std::numeric_limits<int>::max() ? 1 : lastId + 1;
    handle->id = lastId;
    Lifetimes::Get().Enlist(*this);
}

Object::~Object() {
    // An object whose constructor threw was never buried.
    if (!IsDestroyed()) Lifetimes::Get().Delist(*this);
    Lifetimes::Get().Forget(*this);
    handle->object = nullptr;
    handle->attached = false;
    if (handle->refs == 0) delete handle;
}

void Object::Bury() {
    // A second burial would put the object in the graveyard twice and delete it twice.
    if (IsDestroyed()) return;
    handle->object = nullptr;
    Lifetimes::Get().Delist(*this);
    Lifetimes::Get().KeepUntilFrameEnds(*this);
}

void Object::Succeed(Object& other) {
    // With handle A here and B in `other`, the swaps leave B leading here and A to `other`, whose
    // burial then empties A. This object takes over B's id too.
    std::swap(handle, other.handle);
    std::swap(handle->object, other.handle->object);
    other.Bury();
}

void Object::CountRefs() {
    // With 3 Refs now, the object counts as referenced from the fourth on.
    handle->ownRefs = handle->refs;
    handle->counted = true;
}

void Destroy(const Ref<Object>& object, float delay) {
    if (object) Lifetimes::Get().DestroyAt(Time::PreciseNow() + (delay > 0 ? delay : 0), object);
}

void DestroyNow(const Ref<Object>& object) {
    if (object) Lifetimes::DestroyNow(*object);
}

std::vector<Object*> AllObjects() {
    return Lifetimes::Get().Living();
}

}  // namespace engine
