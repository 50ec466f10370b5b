#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_mng.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "support/engine/test_content.h"

class SmartActor;

namespace test {

/// The skill, buff, projectile and trap tables, loaded from real packages made of the rows given, and fighting actors
/// to cast and be hit.
class AbilityFixture {
public:
    struct Rows {
        std::string main = "[]";
        std::string performance = "[]";
        std::string level = "[]";
        std::string buff = "[]";
        std::string arrow = "[]";
        std::string trap = "[]";
    };

    explicit AbilityFixture(const Rows& rows);
    ~AbilityFixture();

    /// A loaded, shown fighting actor with a data model of that server id, standing at `position`.
    engine::Ref<SmartActor> MakeActor(std::uint64_t id, engine::Vector3 position = {});

    TestContent content;
    engine::Ref<AssetMng> cache;
};

}  // namespace test
