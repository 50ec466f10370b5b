/*
 * Loads chosen configuration tables from packed test content, and makes a current stage for tests
 * that need one. TableSource writes one table's packed asset, TableContent loads a list of such
 * sources and waits for them, and MakeCurrentStage stands apart from both.
 */
#include "support/play/table_content.h"

#include <fmt/format.h>

#include <stdexcept>

#include "assets/asset_mng.h"
#include "config/config_mng.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "presentation/layer_mng.h"
#include "support/engine/harness.h"

namespace test {

TableContent::TableContent(const TestContent::Sources& sources, std::initializer_list<Loader> tables)
    : content(sources) {
    engine::Application::SetDataFolder(content.DataFolder());
    engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>()->Init();
    // Each loader is a ConfigMng member function and only starts its load; the wait below covers
    // them all together.
    for (const Loader load : tables) (ConfigMng::Instance().*load)();
    if (!StepUntil([] { return ConfigMng::Instance().pendings == 0; }))
        throw std::runtime_error("the tables never came");
}

std::pair<std::string, std::string> TableSource(const std::string& asset, const std::string& table,
                                                const std::string& rows) {
    // Doubled braces come out as single ones, so rows "[]" end up as "infoList": [].
    return {fmt::format("packages/Config/{0}.pakx/{0}.data.json", asset),
            fmt::format(R"({{"class": "{}", "infoList": {}}})", table, rows)};
}

engine::Ref<GameStage> MakeCurrentStage() {
    engine::Layers::SetNames({"Default", "", "", "", "Water", "", "", "", "Monster", "OtherPlayer", "CGPlayer"});
    LayerMng::Init();
    const engine::Ref<GameStage> stage = engine::SceneObject::Create("Stage")->AddComponent<GameStage>();
    stage->InitSector(400, 400, 1, 1, 0, 0);
    GameCenter::curGameStage = stage;
    return stage;
}

}  // namespace test
