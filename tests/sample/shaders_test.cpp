// Every shader of the sample's shader package compiles on the device, in each of its variants.

#include <gmock/gmock.h>

#include <filesystem>
#include <vector>

#include "engine/packages/package.h"
#include "engine/render/shader.h"
#include "support/engine/pixels.h"

namespace {

const std::filesystem::path kShaders = std::filesystem::path(MIREL_SAMPLE_FOLDER) / "content/uires/shaders";

TEST(SampleShaders, EachCompilesOnTheDeviceWithAndWithoutItsKeywordsAndSkinning) {
    // Comes first, because the shaders below are compiled on the device that it opens.
    test::OpenScreen();
    const auto package = engine::Package::Open(kShaders.string());
    ASSERT_TRUE(package);
    int checked = 0;
    // The package may hold other assets too; for those the cast gives null and they are skipped.
    for (const engine::Ref<engine::Object>& asset : package->LoadAll()) {
        const engine::Ref<engine::Shader> shader = asset.As<engine::Shader>();
        if (!shader) continue;
        const std::string& name = shader->Source().name;
        // Keywords are tried all off and all on, not in every mixture. With and without skinning
        // that makes 4 variants per pass, so a shader with two passes is compiled 8 times.
        std::vector<engine::ShaderId> every;
        for (const std::string& keyword : shader->Source().keywords) every.emplace_back(keyword);
        for (std::size_t pass = 0; pass < shader->Source().passes.size(); ++pass) {
            for (const bool skinned : {false, true}) {
                EXPECT_TRUE(shader->OnDevice(pass, {}, skinned)) << name;
                EXPECT_TRUE(shader->OnDevice(pass, every, skinned)) << name << " with every keyword";
            }
        }
        ++checked;
    }
    // Without this, a package in which no shader was found would pass.
    EXPECT_GT(checked, 5);
}

}  // namespace
