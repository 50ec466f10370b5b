#include "behaviour/query/map_config.h"

MapConfig::MapConfig(std::string_view /*path*/) {
    // TODO
}

void MapConfig::LoadFile(const std::string& /*patch*/,
                         const std::function<void(const std::vector<std::uint8_t>&)>& callBack) {
    callBack({});  // TODO
}

void MapConfig::DoBytesMapConfig(const std::vector<std::uint8_t>& /*bytes*/) {
    // TODO
}

namespace Mapdata {

// TODO
void getmap() {}
void GetMapData1(const std::string&) {}
void ReadMapTxt() {}
void ReadMapString(const std::string&) {}

}  // namespace Mapdata
