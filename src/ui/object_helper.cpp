/*
 * Registers the clone marker and lists its flag as a field.
 */
#include "ui/object_helper.h"

#include "engine/core/class_info.h"
#include "engine/core/fields.h"

MIREL_REGISTER(ObjectHelper);

void ObjectHelper::Describe(engine::Fields<ObjectHelper>& fields) {
    fields.Add("isClone", &ObjectHelper::isClone);
}
