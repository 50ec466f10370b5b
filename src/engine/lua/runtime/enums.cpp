#include "engine/lua/runtime/enums.h"

#include "engine/lua/runtime/state.h"

namespace engine {

const std::shared_ptr<lua::EnumValue>& lua::Enums::Get(const std::type_info& type, std::int64_t number) {
    std::shared_ptr<EnumValue>& value = values[{type, number}];
    if (!value) value = std::make_shared<EnumValue>(EnumValue{&type, number, std::to_string(number)});
    return value;
}

bool LuaStack::IsEnum(int index, const std::type_info& type) {
    const auto* value = static_cast<const lua::EnumValue*>(FindHandle(index, typeid(lua::EnumValue)));
    return value ? *value->type == type : Kind(index) == LuaKind::Number;
}

std::int64_t LuaStack::Enum(int index, const std::type_info& type) {
    if (!IsEnum(index, type)) Mismatch(index, type);
    return Kind(index) == LuaKind::Number ? Get<int>(index) : Get<lua::EnumValue*>(index)->number;
}

void LuaStack::PushEnum(std::int64_t value, const std::type_info& type) {
    Push(state.enums.Get(type, value));
}

}  // namespace engine
