/*
 * Gives five general config rows their field lists. Every Describe pairs a literal name with a
 * pointer to the member it stands for, so no row object is needed or read.
 */
#include "config/rows/general_rows.h"

#include "engine/core/fields.h"

void ParaConfigRef::Describe(engine::Fields<ParaConfigRef>& fields) {
    fields.Add("id", &ParaConfigRef::id).Add("val", &ParaConfigRef::val);
}

void TranslateTextReplaceConfigRef::Describe(engine::Fields<TranslateTextReplaceConfigRef>& fields) {
    fields.Add("key", &TranslateTextReplaceConfigRef::key).Add("value", &TranslateTextReplaceConfigRef::value);
}

void SounDeffectRef::Describe(engine::Fields<SounDeffectRef>& fields) {
    fields.Add("id", &SounDeffectRef::id).Add("name", &SounDeffectRef::name);
}

void BubbleRef::Describe(engine::Fields<BubbleRef>& fields) {
    fields.Add("id", &BubbleRef::id).Add("time", &BubbleRef::time).Add("content", &BubbleRef::content);
}

// content is a list of strings here, but a single string in BubbleRef.
void BadWordsRef::Describe(engine::Fields<BadWordsRef>& fields) {
    fields.Add("content", &BadWordsRef::content);
}
