#pragma once

#include "engine/canvas/graphics/image.h"

/// The meshes of the image types. All add quads that run clockwise; upright ones begin at the bottom-left.
namespace engine::ImageGeometry {

/// What is drawn where.
struct Picture {
    Rect area;
    Color32 color;
    Rect uv;
};

/// How a sprite is cut into nine.
struct Slices {
    /// Left, bottom, right and top, in the canvas's units.
    Vector4 border;
    Rect innerUv;
    bool fillCenter = true;
    /// The size at which the inner part repeats; 0 stretches it along that axis.
    Vector2 tileSize;
};

struct Fill {
    Image::FillMethod method = Image::FillMethod::Horizontal;
    int origin = 0;
    bool clockwise = true;
    float amount = 1;
};

/// Tiles grow where there would be more than this many.
inline constexpr int kMaxTiles = 16384;

/// Borders that do not fit into the area shrink. An area of no or negative size gives nothing.
void AddSliced(VertexHelper& mesh, const Picture& picture, const Slices& slices);
void AddFilled(VertexHelper& mesh, const Picture& picture, const Fill& fill);

}  // namespace engine::ImageGeometry
