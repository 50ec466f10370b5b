/*
 * Shows an image together with its mirror image. ModifyMesh unpacks the mesh into triangles and
 * goes by the image's type: simple and sliced meshes are squeezed into part of the rectangle and
 * then copied across its centre, tiled ones keep their positions and have the texture turned in
 * odd tiles, and filled ones pass unchanged. The squeeze has to come before the copying, which
 * reflects whatever the list then holds.
 */
#include "ui/widgets/graphics/graphic_mirror.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/graphics/image.h"
#include "engine/core/class_info.h"
#include "engine/render/sprite.h"

namespace {

/// Whether two corners of the triangle at `first` meet, so that it covers nothing.
bool IsDegenerate(const std::vector<engine::UIVertex>& list, std::size_t first) {
    // Three different corners on one line do not count as meeting.
    const engine::Vector3 a = list[first].position;
    const engine::Vector3 b = list[first + 1].position;
    const engine::Vector3 c = list[first + 2].position;
    return a == b || b == c || a == c;
}

/// Whether the tile at this place along an axis, counted from 0, is an odd one. Left of the start none is.
bool IsOddTile(float fromStart, float tileSize) {
    // Written as a negation so that a size that is not a number is refused as well, before the
    // division.
    if (!(tileSize > 0)) return false;
    // With tiles of 10, a place at 15 is in tile 1, which is odd, and 25 is in tile 2. At -5 the
    // remainder is -1, which does not match.
    return std::fmod(std::floor(fromStart / tileSize), 2.0f) == 1;
}

}  // namespace

MIREL_REGISTER(GraphicMirror);

void GraphicMirror::Describe(engine::Fields<GraphicMirror>& fields) {
    fields.Add("m_MirrorType", &GraphicMirror::m_MirrorType)
        .Add("isRight", &GraphicMirror::isRight)
        .Add("isDown", &GraphicMirror::isDown)
        .Add("offset", &GraphicMirror::offset);
}

void GraphicMirror::SetMirrorType(MirrorType value) {
    // The vertices are marked only when the type really changes.
    if (std::exchange(m_MirrorType, value) != value) SetVerticesDirty();
}

void GraphicMirror::SetNativeSize() {
    const engine::Ref<engine::Image> image = GetGraphic().As<engine::Image>();
    if (!image || !image->OverrideSprite()) return;
    const engine::Vector2 size = image->OverrideSprite()->GetRect().Size() / image->PixelsPerUnit();
    // The offset is taken off once per mirrored axis: a sprite 100 wide with an offset of 10 asks
    // for 190.
    const engine::Vector2 wanted{MirrorsX() ? 2 * size.x - offset : size.x, MirrorsY() ? 2 * size.y - offset : size.y};
    engine::RectTransform& rectangle = Rectangle();
    // With both anchors on one point the size delta is the size itself, whatever the parent's
    // size.
    rectangle.SetAnchorMax(rectangle.AnchorMin());
    rectangle.SetSizeDelta(wanted);
    SetVerticesDirty();
}

engine::Vector2 GraphicMirror::GetOverturnUV(engine::Vector2 uv, float start, float end, bool isHorizontal) {
    if (isHorizontal) {
        // Reflects within the span: between 0.2 and 0.6, a value of 0.3 becomes 0.5.
        uv.x = start + end - uv.x;
    } else {
        uv.y = start + end - uv.y;
    }
    return uv;
}

void GraphicMirror::ModifyMesh(engine::VertexHelper& mesh) {
    if (!IsActive()) return;
    mesh.GetTriangleList(triangles);

    const engine::Ref<engine::Image> image = GetGraphic().As<engine::Image>();
    // A graphic that is not an image is handled as a simple one.
    switch (image ? image->GetType() : engine::Image::Type::Simple) {
        case engine::Image::Type::Simple:
            SqueezeSimple(triangles);
            AddCopies(triangles);
            break;
        case engine::Image::Type::Sliced:
            // A sliced image without a border is refused before any vertex has moved, so the
            // simple squeeze starts from the untouched mesh.
            if (!SqueezeSliced(triangles, *image)) SqueezeSimple(triangles);
            AddCopies(triangles);
            break;
        case engine::Image::Type::Tiled:
            // No copies are added here, as the tiles already lie across the rectangle.
            MirrorTiles(triangles, *image);
            break;
        case engine::Image::Type::Filled:
            break;
    }
    mesh.SetTriangleList(triangles);
}

void GraphicMirror::SqueezeSimple(std::vector<engine::UIVertex>& list) const {
    const engine::Rect& r = Rectangle().LocalRect();
    const float ox = OffsetX();
    const float oy = OffsetY();
    for (engine::UIVertex& vertex : list) {
        engine::Vector3& p = vertex.position;
        // In a rectangle from -50 to 50 without an offset, isRight maps -50 and 50 to -50 and 0,
        // leaving the right half to the copy; otherwise they go to 0 and 50. On y, isDown keeps
        // the upper half in the same way.
        if (MirrorsX()) p.x = (isRight ? p.x + r.x : p.x - r.x) * 0.5f - ox;
        if (MirrorsY()) p.y = (isDown ? p.y - r.y : p.y + r.y) * 0.5f - oy;
    }
}

bool GraphicMirror::SqueezeSliced(std::vector<engine::UIVertex>& list, const engine::Image& image) const {
    if (!image.HasBorder()) return false;
    const engine::Rect& r = Rectangle().LocalRect();
    const engine::Vector2 c = r.Center();
    // X and Y are the distances from the local origin to the left and lower edges, half the size
    // when the rectangle is centred on it.
    const float X = -r.x;
    const float Y = -r.y;
    const float ox = OffsetX();
    const float oy = OffsetY();

    engine::Vector4 border = image.OverrideSprite()->Border() / image.PixelsPerUnit();
    // Shrinks two facing borders in proportion when they do not fit: 30 and 50 in a size of 40
    // become 15 and 25.
    const auto fit = [](float& low, float& high, float size) {
        const float sum = low + high;
        if (sum != 0 && sum > size) {
            low *= size / sum;
            high *= size / sum;
        }
    };
    fit(border.x, border.z, r.width);
    fit(border.y, border.w, r.height);
    const float L = border.x, B = border.y, R = border.z, T = border.w;

    for (engine::UIVertex& vertex : list) {
        engine::Vector3& p = vertex.position;
        if (MirrorsX()) {
            // A border wider than half the rectangle leaves no room past the middle, so the
            // vertices there are pinned to it. Triangles flattened by this are removed after the
            // loop.
            if ((L > X && p.x >= c.x) || (R > X && p.x <= c.x)) {
                p.x = c.x - ox;
            } else if (isRight) {
                // The right border moves next to the middle.
                if (p.x >= X - R) {
                    // Borders are shifted and not scaled, which keeps their width. With edges at
                    // -50 and 50 and borders of 20, the columns -50, -30, 30 and 50 become -50,
                    // -30, -20 and 0: the stretch between the borders shrinks from 60 to 10.
                    p.x = p.x + r.x - ox;
                } else if (!(p.x < L)) {
                    p.x = (p.x + r.x) * 0.5f - ox;
                }
            } else {
                if (p.x <= L - X) {
                    // The other way round, the left border moves to the middle, and the same
                    // columns become 0, 20, 30 and 50.
                    p.x = p.x - r.x - ox;
                } else if (!(p.x > -R)) {
                    p.x = (p.x - r.x) * 0.5f - ox;
                }
            }
        }
        if (MirrorsY()) {
            if ((T > Y && p.y <= c.y) || (B > Y && p.y >= c.y)) {
                p.y = c.y - oy;
            } else if (isDown) {
                if (p.y <= B - Y) {
                    p.y = p.y - r.y - oy;
                } else if (!(p.y > -T)) {
                    p.y = (p.y - r.y) * 0.5f - oy;
                }
            } else {
                if (p.y >= Y - T) {
                    p.y = p.y + r.y - oy;
                } else if (!(p.y < B)) {
                    p.y = (p.y + r.y) * 0.5f - oy;
                }
            }
        }
    }

    // What the squeeze has flattened goes, the last triangle taking its place.
    std::size_t count = list.size() - list.size() % 3;
    // After a removal the index stays put, because the triangle moved into the gap has yet to be
    // tested. Of nine vertices with the first triangle flat, the third replaces it and six remain.
    // This can change the order of the triangles.
    for (std::size_t first = 0; first + 3 <= count;) {
        if (!IsDegenerate(list, first)) {
            first += 3;
            continue;
        }
        count -= 3;
        std::copy_n(list.begin() + static_cast<std::ptrdiff_t>(count), 3,
                    list.begin() + static_cast<std::ptrdiff_t>(first));
    }
    list.resize(count);
    return true;
}

void GraphicMirror::MirrorTiles(std::vector<engine::UIVertex>& list, const engine::Image& image) const {
    const engine::Sprite* sprite = image.OverrideSprite().Get();
    if (!sprite) return;
    const engine::Rect inner = sprite->InnerUv();
    const engine::Vector2 tile = sprite->GetRect().Size() / image.PixelsPerUnit();
    const engine::Rect& r = Rectangle().LocalRect();

    for (std::size_t first = 0; first + 3 <= list.size(); first += 3) {
        // The tile is found from the middle of the triangle's bounding box, since its corners can
        // lie on an edge shared by two tiles. With tiles of 32, a triangle from 32 to 64 has its
        // middle at 48, in tile 1, and is turned.
        engine::Vector2 low = list[first].position.XY();
        engine::Vector2 high = low;
        for (std::size_t i = first + 1; i < first + 3; ++i) {
            low = engine::Min(low, list[i].position.XY());
            high = engine::Max(high, list[i].position.XY());
        }
        const engine::Vector2 center = (low + high) * 0.5f;
        const bool flipU = MirrorsX() && IsOddTile(center.x - r.x, tile.x);
        const bool flipV = MirrorsY() && IsOddTile(center.y - r.y, tile.y);
        for (std::size_t i = first; i < first + 3; ++i) {
            engine::Vector2& uv = list[i].uv0;
            // Reflected within the sprite's inner texture span, so a coordinate inside that span
            // stays inside it.
            if (flipU) uv.x = inner.x + (inner.XMax() - uv.x);
            if (flipV) uv.y = inner.y + (inner.YMax() - uv.y);
        }
    }
}

void GraphicMirror::AddCopies(std::vector<engine::UIVertex>& list) const {
    const engine::Vector2 c = Rectangle().LocalRect().Center();
    const std::size_t n = list.size();
    list.reserve(m_MirrorType == MirrorType::Quarter ? 4 * n : 2 * n);
    const auto copyAcross = [&](std::size_t count, bool alongX) {
        for (std::size_t i = 0; i < count; ++i) {
            // Copied to a local first, as the list grows while it is being read.
            engine::UIVertex copy = list[i];
            if (alongX) {
                copy.position.x = 2 * c.x - copy.position.x + OffsetX();
            } else {
                copy.position.y = 2 * c.y - copy.position.y + OffsetY();
            }
            list.push_back(copy);
        }
    };
    // The count is fixed beforehand; a loop up to the growing size would not end.
    if (MirrorsX()) copyAcross(n, true);
    // Takes the size after the first pass, so that the copies across x are mirrored too: 6
    // vertices become 12 and then 24.
    if (MirrorsY()) copyAcross(list.size(), false);
}
