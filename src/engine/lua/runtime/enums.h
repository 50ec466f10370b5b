#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace engine::lua {

/// What the scripts get for a value of an enumeration.
struct EnumValue {
    const std::type_info* type;
    std::int64_t number;
    std::string name;
};

/// One shared object for each value, so that the scripts can compare them.
class Enums {
public:
    const std::shared_ptr<EnumValue>& Get(const std::type_info& type, std::int64_t number);
    /// Those made so far, by type and number.
    const auto& All() const { return values; }

private:
    std::map<std::pair<std::type_index, std::int64_t>, std::shared_ptr<EnumValue>> values;
};

}  // namespace engine::lua
