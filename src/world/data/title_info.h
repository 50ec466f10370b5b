#pragma once

#include <cstdint>

/// The container of a title.
class TitleInfo {};

/// What the server says of one title.
class TitleServerData {
public:
    std::int32_t id = 0;
    std::int32_t time = 0;
    bool isOwn = false;
    bool isRedPoint = false;
};
