/*
 * Names the four edge distances of a rectangle offset as fields, each bound to its member.
 */
#include "engine/canvas/layout/alignment.h"

#include "engine/core/fields.h"

namespace engine {

void RectOffset::Describe(Fields<RectOffset>& fields) {
    fields.Add("left", &RectOffset::left)
        .Add("right", &RectOffset::right)
        .Add("top", &RectOffset::top)
        .Add("bottom", &RectOffset::bottom);
}

}  // namespace engine
