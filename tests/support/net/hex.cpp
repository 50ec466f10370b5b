/*
 * Drops the blanks, then reads the digits in pairs, so "A1 0A 0000" gives four bytes: A1, 0A, 00,
 * 00.
 */
#include "support/net/hex.h"

#include <string>

namespace test {

qz::net::NetBase::Bytes Hex(std::string_view digits) {
    std::string packed(digits);
    std::erase(packed, ' ');

    qz::net::NetBase::Bytes bytes;
    for (std::size_t i = 0; i < packed.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(packed.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

}  // namespace test
