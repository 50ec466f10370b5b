#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

/// A numeric game parameter.
struct ParaConfigRef {
    static void Describe(engine::Fields<ParaConfigRef>& fields);

    int id = 0;
    float val = 0;
};

/// The text that is shown for a key.
struct TranslateTextReplaceConfigRef {
    static void Describe(engine::Fields<TranslateTextReplaceConfigRef>& fields);

    std::string key;
    std::string value;
};

/// The file of a sound effect.
struct SounDeffectRef {
    static void Describe(engine::Fields<SounDeffectRef>& fields);

    int id = 0;
    std::string name;
};

/// A speech bubble.
struct BubbleRef {
    static void Describe(engine::Fields<BubbleRef>& fields);

    int id = 0;
    int time = 0;
    std::string content;
};

/// The sensitive words; only the first row counts.
struct BadWordsRef {
    static void Describe(engine::Fields<BadWordsRef>& fields);

    std::vector<std::string> content;
};
