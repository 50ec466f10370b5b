#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/containers/bit_flag_set.h"

// A scene's walkability grid is a text of a size header and one line for each blocked cell:
//
//     max_x()->N.
//     max_y()->M.
//     get(x,y)->0;
//
// Read in lower case. A missing file, a malformed header or a size that is not positive or above 2^24 cells logs one
// error and leaves an empty grid of size 0; a malformed cell line is skipped.

/// A scene's grid from the device's content folder, as a bit set.
class MapConfig {
public:
    /// Reads "Scene/" + path + ".txt" of the platform's content folder.
    explicit MapConfig(std::string_view path);

    /// Opens the file, hands all its bytes to the callback and closes it; an empty list when it cannot be read.
    static void LoadFile(const std::string& patch,
                         const std::function<void(const std::vector<std::uint8_t>&)>& callBack);
    void DoBytesMapConfig(const std::vector<std::uint8_t>& bytes);

    std::uint32_t map_x = 0;
    std::uint32_t map_y = 0;
    /// Bit x + y × map_x is set for each blocked cell.
    BitFlagSet _static_set{0};
    /// Cleared; the reader does not write it.
    BitFlagSet _scene_set{0};
};

/// The grids of the built-in resources, as a map keyed by cell text or as an array of flags.
namespace Mapdata {

inline int map_x = 0;
inline int map_y = 0;
/// "x,y" to whether the cell is free.
inline std::map<std::string, bool> S_mapdata;
/// [x][y]: whether the cell is free.
inline std::vector<std::vector<bool>> thismap;

/// Reads the grid of the active scene into S_mapdata, for the scenes that have one.
void getmap();
void GetMapData1(const std::string& mappath);
/// Reads the active scene's grid into thismap.
void ReadMapTxt();
void ReadMapString(const std::string& mappath);

}  // namespace Mapdata
