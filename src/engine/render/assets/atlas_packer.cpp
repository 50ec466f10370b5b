/*
 * Packs pictures into one sheet with stb_rect_pack: boxes are measured with a rim on each side,
 * the sheet grows until they all fit, and the places handed back leave the rim out.
 */
#include "engine/render/assets/atlas_packer.h"

#include <stb_rect_pack.h>

namespace engine {
namespace {

constexpr int kRim = 1;

bool Arrange(std::vector<stbrp_rect>& boxes, int width, int height) {
    stbrp_context context;
    std::vector<stbrp_node> nodes(width);
    stbrp_init_target(&context, width, height, nodes.data(), width);
    // No pictures count as arranged, which gives the smallest sheet.
    return boxes.empty() || stbrp_pack_rects(&context, boxes.data(), static_cast<int>(boxes.size()));
}

void PasteWithRim(Bitmap& sheet, const Bitmap& picture, const PixelRect& place) {
    if (picture.IsEmpty()) return;
    for (int y = -kRim; y < place.height + kRim; ++y) {
        for (int x = -kRim; x < place.width + kRim; ++x) {
            // Clamping repeats the edge: x = -1 reads column 0, and x = width reads width - 1.
            sheet.At(place.x + x, place.y + y) =
                picture.At(Clamp(x, 0, place.width - 1), Clamp(y, 0, place.height - 1));
        }
    }
}

}  // namespace

Atlas PackAtlas(std::span<const Bitmap> pictures) {
    std::vector<stbrp_rect> boxes;
    for (const Bitmap& picture : pictures) {
        stbrp_rect& box = boxes.emplace_back();
        box.w = picture.Width() + 2 * kRim;
        box.h = picture.Height() + 2 * kRim;
    }

    int width = 4;
    int height = 4;
    while (!Arrange(boxes, width, height)) {
        // Sides grow in turn, 4 by 4, 8 by 4, 8 by 8, and the height comes last, so a height at
        // the limit means both are.
        if (height == Bitmap::kMaxSide) throw BitmapError("the pictures do not fit into one atlas");
        (width == height ? width : height) *= 2;
    }

    Atlas atlas{Bitmap(width, height)};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        atlas.places.push_back({boxes[i].x + kRim, boxes[i].y + kRim, pictures[i].Width(), pictures[i].Height()});
        PasteWithRim(atlas.pixels, pictures[i], atlas.places.back());
    }
    return atlas;
}

}  // namespace engine
