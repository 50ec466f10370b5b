#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/ref.h"
#include "support/engine/test_content.h"

class ConfigMng;
class GameStage;

namespace test {

/// Packed content whose configuration tables are loaded through a real asset cache, for tests of the objects that
/// read rows: `TableContent content{{{"packages/Config/...", "..."}}, {&ConfigMng::InitMonsterTable}};`
class TableContent {
public:
    using Loader = void (ConfigMng::*)();

    TableContent(const TestContent::Sources& sources, std::initializer_list<Loader> tables);

    TestContent content;
};

/// The packed data asset of a configuration table: `rows` is the JSON list of its rows, `table` the class that reads
/// it.
std::pair<std::string, std::string> TableSource(const std::string& asset, const std::string& table,
                                                const std::string& rows);

/// A new current stage on a 400 x 400 grid of unit sectors from the origin, with the layers of players and monsters.
engine::Ref<GameStage> MakeCurrentStage();

}  // namespace test
