/*
 * Damages archives built in memory and checks that a bad entry throws ZipError while others stay
 * readable.
 */
#include "engine/io/zip.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Zip, ADamagedEntryFailsAloneAndNeverGivesMoreThanItClaims) {
    const std::string sound = MakeZip({{"one", "first"}, {"音/two", std::string(100000, 'x')}});

    std::string altered = sound;
    // The stored checksum no longer fits the changed content.
    altered[altered.find("first")] = 'F';
    const ZipReader archive = ZipReader::FromBytes(altered);
    EXPECT_THROW(archive.Read(0), ZipError);
    EXPECT_EQ(archive.At(1).name, "音/two");
    EXPECT_EQ(archive.Read(1).size(), 100000u);

    std::string understated = sound;
    constexpr std::size_t kSizeInDirectoryEntry = 24;
    // The last directory entry belongs to index 1; its little-endian size now claims 16 bytes
    // instead of 100000.
    understated.replace(understated.rfind("PK\x01\x02") + kSizeInDirectoryEntry, 4, std::string("\x10\0\0\0", 4));
    std::size_t given = 0;
    EXPECT_THROW(ZipReader::FromBytes(understated).Stream(1, [&](std::string_view piece) { given += piece.size(); }),
                 ZipError);
    EXPECT_LE(given, 16u);
}

}  // namespace
}  // namespace engine
