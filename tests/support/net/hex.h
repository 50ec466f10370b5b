#pragma once

#include <string_view>

#include "net/codec/bytes.h"

namespace test {

/// The bytes of a text such as "A1 0A 0000"; blanks are for the reader.
qz::net::NetBase::Bytes Hex(std::string_view digits);

}  // namespace test
