#pragma once

#include <initializer_list>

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

/// A new current stage on a 400 x 400 grid of unit sectors from the origin, with the layers of players and monsters.
engine::Ref<GameStage> MakeCurrentStage();

}  // namespace test
