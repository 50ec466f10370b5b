/*
 * Turns a package into the bytes of a zip archive and back. Decoding reads the index first and
 * then, asset by asset, the entries that the index names; one reader counts what they unpack to
 * and stops at a limit. Encoding numbers the entries by the asset's place and fills in the index
 * last, once it is complete. Null settings and empty bytes get no entry, and a key that is absent
 * from the index reads back as just that.
 */
#include "engine/packages/package_file.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/io/json.h"
#include "engine/io/zip.h"

namespace engine {
namespace {

constexpr int kFormat = 1;
constexpr const char* kIndexEntry = "index.json";

// A package may unpack to this much. The ratio is a little above the best that deflating can reach, so only a false
// size or an index that names one entry many times goes beyond it.
constexpr std::uint64_t kMaxUnpackedSize = 1024 * 1024 * 1024;
constexpr std::uint64_t kMaxRatio = 1100;

/// Reads entries by name for as long as their sizes are believable.
class Entries {
public:
    // An archive of 1,000 bytes may unpack to 1,100,000 in all. From about 976,000 bytes on, the
    // fixed limit is the smaller one and applies instead.
    explicit Entries(std::string bytes)
        : allowance(std::min(kMaxUnpackedSize, bytes.size() * kMaxRatio)),
          archive(ZipReader::FromBytes(std::move(bytes))) {}

    std::string Read(const std::string& name) {
        const std::optional<std::size_t> index = archive.Find(name);
        if (!index) throw std::runtime_error(fmt::format("the entry \"{}\" is missing", name));

        const std::uint64_t size = archive.At(*index).size;
        if (size > allowance) throw std::runtime_error(fmt::format("the entry \"{}\" claims {} bytes", name, size));
        // Each read is charged, so an entry that the index names twice counts twice.
        allowance -= size;
        return archive.Read(*index);
    }

    Value ReadJson(const std::string& name) {
        try {
            return Json::Parse(Read(name));
        } catch (const JsonError& error) {
            throw std::runtime_error(fmt::format("{}: {}", name, error.what()));
        }
    }

private:
    // Stays ahead of the archive: members are initialized in this order, and the size of the bytes
    // must be taken before they are moved on.
    std::uint64_t allowance;
    ZipReader archive;
};

const std::string& TextMember(const Value& record, std::string_view key) {
    if (!record[key].IsText()) throw std::runtime_error(fmt::format("the index lacks a \"{}\"", key));
    return record[key].AsText();
}

}  // namespace

PackageFile PackageFile::Decode(std::string bytes) {
    Entries entries(std::move(bytes));
    const Value index = entries.ReadJson(kIndexEntry);
    if (index["format"].AsInteger() != kFormat) throw std::runtime_error("the index is of an unknown format");
    if (!index["assets"].IsList()) throw std::runtime_error("the index lists no assets");

    PackageFile file{TextMember(index, "name"), {}};
    for (const Value& listed : index["assets"].Items()) {
        StoredAsset asset{TextMember(listed, "kind"), TextMember(listed, "name")};
        if (listed.Find("settings")) asset.settings = entries.ReadJson(TextMember(listed, "settings"));
        if (listed.Find("bytes")) asset.bytes = entries.Read(TextMember(listed, "bytes"));
        file.assets.push_back(std::move(asset));
    }
    return file;
}

std::string PackageFile::Encode() const {
    std::vector<ZipFile> entries{{kIndexEntry, {}}};
    Value list = Value::List();
    for (const StoredAsset& asset : assets) {
        Value listed = Value::Record({{"name", asset.name}, {"kind", asset.kind}});
        if (!asset.settings.IsNull()) {
            // The list grows only at the end of each pass, so its size is still the asset's index
            // here: the third asset gets 2.json and 2.bin.
            entries.push_back({fmt::format("{}.json", list.Size()), Json::Write(asset.settings)});
            listed.Set("settings", entries.back().name);
        }
        if (!asset.bytes.empty()) {
            entries.push_back({fmt::format("{}.bin", list.Size()), asset.bytes});
            listed.Set("bytes", entries.back().name);
        }
        list.Append(std::move(listed));
    }
    entries.front().bytes = Json::Write(Value::Record({{"format", kFormat}, {"name", name}, {"assets", list}}));
    return MakeZip(entries);
}

}  // namespace engine
