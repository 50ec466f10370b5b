/*
 * Turns walkability texts into one of three stores: the bit set of a MapConfig object, the
 * text-keyed map S_mapdata or the flag array thismap. The text comes from a content file or a
 * built-in resource, and both ways end in ParseGrid, which checks the size header and collects the
 * blocked cells. The readers then size their store from the header and mark those cells. The
 * Mapdata functions keep size and stores in global variables, so each read replaces the size set
 * by the one before.
 */
#include "behaviour/query/map_config.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>

#include "assets/platform_path_mng.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/io/files.h"
#include "engine/packages/resources.h"
#include "engine/packages/text_asset.h"

namespace {

// 2^24 is 16,777,216 cells, so 4096 by 4096 just passes. The cap bounds the memory that a header
// can ask for.
constexpr std::uint64_t kMaxCells = std::uint64_t{1} << 24;

struct GridCell {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    /// The line as the stripping leaves it: x, a comma and y.
    std::string key;
};

/// A grid as its text lists it. Without a size when the text is unusable.
struct GridText {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<GridCell> cells;
};

std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// The search resumes where the part was erased, not after it, because the text behind has moved
// up.
void EraseAll(std::string& text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

// Takes digits only, and the whole text: a sign, an inner space, trailing characters or a value
// above 32 bits give nothing.
std::optional<std::uint32_t> ParseNumber(std::string_view text) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

/// A header line: its prefix, then the number, with every "." removed.
std::optional<std::uint32_t> ParseHeader(std::string line, std::string_view prefix) {
    EraseAll(line, ".");
    const std::string_view text = Trim(line);
    if (!text.starts_with(prefix)) return std::nullopt;
    return ParseNumber(Trim(text.substr(prefix.size())));
}

// The shape is tested before the stripping, which would hide a missing part. "get(3,7)->0;"
// becomes "3,7", giving x 3, y 7 and the key "3,7". A space beside the comma makes the line
// malformed.
std::optional<GridCell> ParseCell(std::string_view line) {
    std::string text(Trim(line));
    const bool wellFormed = text.starts_with("get(") && text.ends_with(")->0;");
    EraseAll(text, "get(");
    EraseAll(text, ")");
    EraseAll(text, "->0;");
    const std::size_t comma = text.find(',');
    if (!wellFormed || comma == std::string::npos) return std::nullopt;
    const auto x = ParseNumber(std::string_view(text).substr(0, comma));
    const auto y = ParseNumber(std::string_view(text).substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return GridCell{*x, *y, text};
}

/// Reads the text; an unusable one logs one error, naming `source`, and gives a grid of size 0.
GridText ParseGrid(std::string_view bytes, std::string_view source) {
    std::string text(bytes);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    // The views point into `text`, which must stay unchanged from here on. An empty text still
    // gives one empty line, and the last line needs no line break.
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(std::string_view(text).substr(start, end - start));
        start = end + 1;
    }
    const auto width = lines.size() > 0 ? ParseHeader(std::string(lines[0]), "max_x()->") : std::nullopt;
    const auto height = lines.size() > 1 ? ParseHeader(std::string(lines[1]), "max_y()->") : std::nullopt;
    if (!width || !height) {
        engine::Log::Error("Walkability grid {}: the size header is malformed", source);
        return {};
    }
    // The product is taken in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and pass the
    // limit.
    if (*width == 0 || *height == 0 || std::uint64_t{*width} * *height > kMaxCells) {
        engine::Log::Error("Walkability grid {}: a size of {} by {} cells is refused", source, *width, *height);
        return {};
    }
    GridText grid{*width, *height, {}};
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (Trim(lines[i]).empty()) continue;
        if (std::optional<GridCell> cell = ParseCell(lines[i])) grid.cells.push_back(std::move(*cell));
    }
    return grid;
}

/// The bytes of a built-in text resource; none, with an error, when there is no such resource.
std::optional<std::string> ReadResource(const std::string& mappath) {
    const engine::Ref<engine::TextAsset> asset = engine::Resources::Load<engine::TextAsset>(mappath);
    if (!asset) {
        engine::Log::Error("Walkability grid {}: there is no such resource", mappath);
        return std::nullopt;
    }
    return asset->Bytes();
}

}  // namespace

MapConfig::MapConfig(std::string_view path) {
    const std::string file =
        PlatformPathMng::GetFilePath(PlatformPathMng::SubPathByPlatform(fmt::format("Scene/{}.txt", path)));
    // The callback runs before LoadFile returns, so the captured references are still alive. Empty
    // bytes of a file that exists go on to the parser, which reports the header instead.
    LoadFile(file, [&](const std::vector<std::uint8_t>& bytes) {
        if (bytes.empty() && !engine::Files::Exists(file)) {
            engine::Log::Error("Walkability grid {}: the file cannot be read", file);
            return;
        }
        DoBytesMapConfig(bytes);
    });
}

void MapConfig::LoadFile(const std::string& patch,
                         const std::function<void(const std::vector<std::uint8_t>&)>& callBack) {
    const std::optional<std::string> bytes = engine::Files::TryRead(patch);
    callBack(bytes ? std::vector<std::uint8_t>(bytes->begin(), bytes->end()) : std::vector<std::uint8_t>{});
}

void MapConfig::DoBytesMapConfig(const std::vector<std::uint8_t>& bytes) {
    const GridText grid =
        ParseGrid(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), "MapConfig");
    map_x = grid.width;
    map_y = grid.height;
    // The size limit keeps this product within 32 bits. With a width of 10, cell (3,2) sets bit 3
    // + 2 × 10 = 23.
    _static_set = BitFlagSet(map_x * map_y);
    _scene_set = BitFlagSet(map_x * map_y);
    for (const GridCell& cell : grid.cells) {
        _static_set.MarkFlagByIndex(std::int64_t{cell.x} + std::int64_t{cell.y} * map_x);
    }
}

namespace Mapdata {
namespace {

/// Reads the resource and takes its size; a grid of size 0 when it is missing or unusable.
GridText ReadGrid(const std::string& mappath) {
    const std::optional<std::string> bytes = ReadResource(mappath);
    GridText grid = bytes ? ParseGrid(*bytes, mappath) : GridText{};
    // Written even on failure, so no size of an earlier grid stays behind. Either side is at most
    // 2^24, which fits an int.
    map_x = static_cast<int>(grid.width);
    map_y = static_cast<int>(grid.height);
    return grid;
}

}  // namespace

// For any other scene nothing is read, and S_mapdata keeps what it held.
void getmap() {
    static const char* const scenes[] = {"fuben00", "fuben01", "fuben02", "zhucheng00"};
    const std::string& active = engine::Scenes::ActiveName();
    for (const char* scene : scenes) {
        if (active == scene) GetMapData1(fmt::format("MapData/{}", scene));
    }
}

void GetMapData1(const std::string& mappath) {
    S_mapdata.clear();
    const GridText grid = ReadGrid(mappath);
    // Blocked cells go in first, because try_emplace leaves existing keys alone. A 2 by 2 grid
    // with "1,0" blocked ends with four entries, that one false and the others true.
    for (const GridCell& cell : grid.cells) S_mapdata.insert_or_assign(cell.key, false);
    for (std::uint32_t x = 0; x < grid.width; ++x) {
        for (std::uint32_t y = 0; y < grid.height; ++y) S_mapdata.try_emplace(fmt::format("{},{}", x, y), true);
    }
}

void ReadMapTxt() {
    ReadMapString(fmt::format("MapData/{}", engine::Scenes::ActiveName()));
}

void ReadMapString(const std::string& mappath) {
    S_mapdata.clear();
    const GridText grid = ReadGrid(mappath);
    // Every cell starts free and the listed ones are then blocked; one outside the size is
    // dropped, as it would index past the array.
    thismap.assign(grid.width, std::vector<bool>(grid.height, true));
    for (const GridCell& cell : grid.cells) {
        if (cell.x < grid.width && cell.y < grid.height) thismap[cell.x][cell.y] = false;
    }
}

}  // namespace Mapdata
