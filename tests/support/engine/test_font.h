#pragma once

#include "engine/canvas/text/font.h"
#include "engine/io/files.h"

namespace engine {

/// The sample's font, which has Latin and Chinese, where its package installs it.
inline constexpr const char* kTestFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

/// A new instance of that font, with an empty atlas.
inline Ref<Font> MakeTestFont() {
    return MakeAsset<Font>(Files::Read(kTestFontFile));
}

}  // namespace engine
