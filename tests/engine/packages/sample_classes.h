/*
 * Gives the package tests a data asset and a component whose references cover texts, other assets,
 * transforms and components. Describe ties members to the field names that sources use, and unset
 * references stay empty.
 */
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/packages/text_asset.h"

struct Loot : engine::Asset {
    static void Describe(engine::Fields<Loot>& fields) {
        fields.Add("gold", &Loot::gold).Add("note", &Loot::note).Add("next", &Loot::next);
    }

    int gold = 0;
    engine::Ref<engine::TextAsset> note;
    engine::Ref<Loot> next;
};

struct Chest : engine::Behaviour {
    static void Describe(engine::Fields<Chest>& fields) {
        fields.Add("loot", &Chest::loot).Add("lid", &Chest::lid).Add("inner", &Chest::inner);
    }

    engine::Ref<Loot> loot;
    engine::Ref<engine::Transform> lid;
    engine::Ref<Chest> inner;
};
