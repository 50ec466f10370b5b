#pragma once

#include <string>

#include "engine/core/value.h"

/// The text of a request's parameters, on which the client and the account server must agree.
namespace RequestText {

enum class Form { ToSign, ForUrl };

/// "key=value&key=value" of a record, sorted by key without regard to letter case.
std::string Join(const engine::Value& parameters, Form form);

/// A text as it is, a whole number without a fraction, True or False, nothing for null, and JSON for the rest.
std::string Of(const engine::Value& value);

}  // namespace RequestText
