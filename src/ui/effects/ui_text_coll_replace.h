#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class Text;
}

/// One text element and the key of its text in the replacement table.
struct UITextValue {
    static void Describe(engine::Fields<UITextValue>& fields);

    std::string replaceId;
    engine::Ref<engine::Text> dedLab;
};

/// Fills the listed text elements, once, when created, with their texts from the replacement table. A key without a
/// text leaves its element as it is.
class UITextCollReplace : public engine::Behaviour {
public:
    static void Describe(engine::Fields<UITextCollReplace>& fields);

    std::vector<UITextValue> curUITextCollReplaceList;

private:
    void OnCreate() override;
};
