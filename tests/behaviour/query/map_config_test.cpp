/*
 * Feeds the same map text to three readers and checks that they agree on its size and on its
 * blocked cells. MapConfig reads bytes into bit sets, Mapdata::GetMapData1 fills a map keyed by
 * "x,y", and Mapdata::ReadMapString fills a table indexed by x and then y. The results of Mapdata
 * are static and outlive a test, so a test must load or clear them before it relies on them.
 * Malformed text, missing files and the choice by active scene are covered as well.
 */
#include "behaviour/query/map_config.h"

#include <gtest/gtest.h>

#include <string>

#include "assets/platform_path_mng.h"
#include "engine/device/application.h"
#include "engine/packages/resources.h"
#include "support/engine/harness.h"
#include "support/engine/test_content.h"

namespace {

// A grid three wide and two high whose one blocked cell is (1,1). The value 0 marks a cell as
// blocked: its bit is set in _static_set, while the Mapdata readers store false for it.
constexpr std::string_view kSmall = "max_x()->3.\nmax_y()->2.\nget(1,1)->0;";

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

int SetBits(const BitFlagSet& set) {
    int count = 0;
    for (std::uint32_t i = 0; i < set.Size(); ++i) count += set.GetFlagByIndex(i);
    return count;
}

/// The text of each grid, as the three readers take it.
class GridReaders : public testing::Test {
protected:
    // The readers ask for the resource as MapData/yard, without the resources folder and the
    // extension it is packed with.
    void Mount(std::string_view text) {
        content.Pack({{"resources/MapData/yard.txt", std::string(text)}});
        engine::Resources::Mount(content.AppFolder());
    }

    test::TestContent content;
};

TEST_F(GridReaders, AllThreeFormsReadTheSameCells) {
    MapConfig config("");
    config.DoBytesMapConfig(Bytes(kSmall));
    EXPECT_EQ(config.map_x, 3u);
    EXPECT_EQ(config.map_y, 2u);
    EXPECT_EQ(config._static_set.Size(), 6u);
    // Cells are numbered along x first, index = y * map_x + x, so (1,1) is 1 * 3 + 1 = 4. Numbered
    // along y first it would be 3.
    EXPECT_TRUE(config._static_set.GetFlagByIndex(4));
    EXPECT_EQ(SetBits(config._static_set), 1);
    EXPECT_EQ(SetBits(config._scene_set), 0);

    Mount(kSmall);
    Mapdata::GetMapData1("MapData/yard");
    EXPECT_EQ(Mapdata::map_x, 3);
    ASSERT_EQ(Mapdata::S_mapdata.size(), 6u);
    for (const auto& [key, free] : Mapdata::S_mapdata) EXPECT_EQ(free, key != "1,1") << key;

    Mapdata::ReadMapString("MapData/yard");
    // Reading into thismap also empties the keyed map, so the two results are not held side by
    // side.
    EXPECT_TRUE(Mapdata::S_mapdata.empty());
    ASSERT_EQ(Mapdata::thismap.size(), 3u);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) EXPECT_EQ(Mapdata::thismap[x][y], x != 1 || y != 1) << x << "," << y;
    }
}

TEST_F(GridReaders, CaseLineBreaksBlankLinesAndRepeatsReadTheSame) {
    const std::string variants[] = {
        "MAX_X()->3.\r\nMax_Y()->2.\r\nGET(1,1)->0;\r\n",
        "max_x()->3.\nmax_y()->2.\n\n  \nget(1,1)->0;\n\nget(1,1)->0;\n",
    };
    for (const std::string& text : variants) {
        MapConfig config("");
        config.DoBytesMapConfig(Bytes(text));
        EXPECT_EQ(config.map_x * config.map_y, 6u);
        EXPECT_TRUE(config._static_set.GetFlagByIndex(4));
        // The second variant names the cell twice, which still leaves a single bit set.
        EXPECT_EQ(SetBits(config._static_set), 1);

        Mount(text);
        Mapdata::GetMapData1("MapData/yard");
        EXPECT_EQ(Mapdata::S_mapdata.size(), 6u);
        EXPECT_FALSE(Mapdata::S_mapdata.at("1,1"));
    }
}

TEST_F(GridReaders, BadTextGivesAnEmptyGridAndBadCellsAreSkipped) {
    // These fail for a missing or unreadable size, a size of zero or below, or one too large: 5000
    // by 5000 would be 25 million cells.
    const std::string refused[] = {
        "",
        "max_x()->three.\nmax_y()->2.\n",
        "max_x()->3.\n",
        "max_x()->0.\nmax_y()->2.\nget(0,0)->0;",
        "max_x()->-3.\nmax_y()->2.\n",
        "max_x()->5000.\nmax_y()->5000.\nget(0,0)->0;",
    };
    for (const std::string& text : refused) {
        MapConfig config("");
        // A new capture for each text, so the single error expected below belongs to that text
        // alone.
        test::LogCapture log;
        config.DoBytesMapConfig(Bytes(text));
        EXPECT_EQ(config.map_x, 0u) << text;
        EXPECT_EQ(config._static_set.Size(), 0u);
        EXPECT_EQ(log.Errors().size(), 1u) << text;
    }

    MapConfig config("");
    test::LogCapture log;
    // The first four cells are skipped for a value other than 0, a letter as a coordinate, a
    // missing coordinate and a place outside the grid. The last is (0,1), with index 1 * 3 + 0 =
    // 3.
    config.DoBytesMapConfig(
        Bytes("max_x()->3.\nmax_y()->2.\nget(1,1)->1;\nget(a,0)->0;\nget(2)->0;\nget(9,9)->0;\n"
              "get(0,1)->0;"));
    EXPECT_EQ(SetBits(config._static_set), 1) << "only the last line is a cell inside the grid";
    EXPECT_TRUE(config._static_set.GetFlagByIndex(3));
    EXPECT_TRUE(log.Errors().empty());

    Mount("max_x()->3.\nmax_y()->2.\nget(9,9)->0;");
    Mapdata::ReadMapString("MapData/yard");
    ASSERT_EQ(Mapdata::thismap.size(), 3u);
    EXPECT_TRUE(Mapdata::thismap[2][1]) << "a cell outside the grid is ignored";
}

TEST_F(GridReaders, MissingFilesAndResourcesLogOnceAndLeaveNothing) {
    Mount(kSmall);
    test::LogCapture log;
    // An entry left from an earlier grid, to show that a failed load clears it instead of leaving
    // old cells in force.
    Mapdata::S_mapdata["stale"] = true;
    Mapdata::GetMapData1("MapData/none");
    EXPECT_TRUE(Mapdata::S_mapdata.empty());
    EXPECT_EQ(Mapdata::map_x, 0);
    Mapdata::ReadMapString("MapData/none");
    EXPECT_TRUE(Mapdata::thismap.empty());

    test::TempDir data;
    engine::Application::SetDataFolder(data.Path().string());
    const MapConfig missing("yard");
    EXPECT_EQ(missing.map_x, 0u);
    // One error from each of the three failed reads: GetMapData1, ReadMapString and the MapConfig
    // constructor.
    EXPECT_EQ(log.Errors().size(), 3u);

    // Written only now, so the same name that failed above is found on the second try.
    data.Write(PlatformPathMng::SubPathByPlatform("Scene/yard.txt"), kSmall);
    const MapConfig found("yard");
    EXPECT_EQ(found.map_x, 3u);
    EXPECT_TRUE(found._static_set.GetFlagByIndex(4));
}

TEST_F(GridReaders, TheActiveSceneChoosesTheResource) {
    Mount(kSmall);
    test::LogCapture log;
    // The map is static, so cells from an earlier test would otherwise still be in it.
    Mapdata::S_mapdata.clear();
    Mapdata::getmap();
    EXPECT_TRUE(Mapdata::S_mapdata.empty()) << "no grid belongs to this scene";
    EXPECT_TRUE(log.Errors().empty());
    // Unlike getmap, which passes over an unknown scene silently, this one tries to load a
    // resource and logs the failure.
    Mapdata::ReadMapTxt();
    EXPECT_EQ(log.Errors().size(), 1u) << "no resource for the active scene";
}

}  // namespace
