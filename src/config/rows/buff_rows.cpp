/*
 * Lists the members of a buff row with the engine's field table, each under a text name spelled
 * like the member itself.
 */
#include "config/rows/buff_rows.h"

#include "engine/core/fields.h"

// The text names do not follow the C++ identifiers: renaming a member leaves its string as it was,
// and a member added to the struct compiles without an entry here but stays unlisted.
// Enumerations, a list and a flag are added the same way as numbers and text.
void SkillBuffRef::Describe(engine::Fields<SkillBuffRef>& fields) {
    fields.Add("id", &SkillBuffRef::id)
        .Add("bshow", &SkillBuffRef::bshow)
        .Add("delaytime", &SkillBuffRef::delaytime)
        .Add("bdamage", &SkillBuffRef::bdamage)
        .Add("data1", &SkillBuffRef::data1)
        .Add("data2", &SkillBuffRef::data2)
        .Add("targetnum", &SkillBuffRef::targetnum)
        .Add("buffLevel", &SkillBuffRef::buffLevel)
        .Add("effect_pathtype", &SkillBuffRef::effect_pathtype)
        .Add("buff_model", &SkillBuffRef::buff_model)
        .Add("actionLevel", &SkillBuffRef::actionLevel)
        .Add("name", &SkillBuffRef::name)
        .Add("icon", &SkillBuffRef::icon)
        .Add("effect_res", &SkillBuffRef::effect_res)
        .Add("effect", &SkillBuffRef::effect)
        .Add("buffAction", &SkillBuffRef::buffAction)
        .Add("soundBuffRes", &SkillBuffRef::soundBuffRes)
        .Add("displayEffect", &SkillBuffRef::displayEffect)
        .Add("text", &SkillBuffRef::text)
        .Add("areaPara", &SkillBuffRef::areaPara)
        .Add("sort", &SkillBuffRef::sort)
        .Add("controlSort", &SkillBuffRef::controlSort)
        .Add("displayType", &SkillBuffRef::displayType)
        .Add("dieRetain", &SkillBuffRef::dieRetain);
}
