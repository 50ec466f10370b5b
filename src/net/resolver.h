#pragma once

#include <string>

/// The first IPv4 address of a host name or address, as text. Blocks, and throws when there is none.
std::string ResolveIPv4(const std::string& host);
