#pragma once

#include "engine/canvas/text/font.h"
#include "engine/io/files.h"

namespace test {

/// The sample's font, which has Latin and Chinese, where its package installs it.
inline constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

/// A new instance of that font, with an empty atlas.
inline engine::Ref<engine::Font> MakeFont() {
    return engine::MakeAsset<engine::Font>(engine::Files::Read(kFontFile));
}

}  // namespace test
