/*
 * Builds the quads of sliced, tiled and filled images. AddSliced cuts each axis separately into
 * strips that pair a stretch of the area with a stretch of the texture, then crosses columns with
 * rows. AddFilled works in a unit square: AddBar and AddFan choose corners between 0 and 1, and
 * AddPart maps them onto area and uv in the same proportion, so the sprite is uncovered, not
 * squeezed.
 */
#include "engine/canvas/graphics/image_geometry.h"

namespace engine::ImageGeometry {
namespace {

/// A column or row of the grid.
struct Strip {
    float from = 0;
    float to = 0;
    float uvFrom = 0;
    float uvTo = 0;
    // Lies between the borders. A cell whose column and row are both inner belongs to the centre,
    // which fillCenter can leave out.
    bool inner = false;
};

/// Where the inner part begins and ends along an axis.
Vector2 InnerRange(const Rect& area, Vector4 border, int axis) {
    const float size = area.Size()[axis];
    const float both = border[axis] + border[axis + 2];
    // Both borders shrink by one factor: 20 and 40 in a length of 30 give 0.5, so they take 10 and
    // 20 and the inner part is empty.
    const float shrink = both > size ? size / both : 1;
    return {area.Min()[axis] + border[axis] * shrink, area.Max()[axis] - border[axis + 2] * shrink};
}

float TileCount(float length, float tile) {
    // A partial tile counts as a whole one: length 50 with tile 20 gives 3. A tile of 0 means a
    // single stretched piece.
    return tile > 0 ? std::max(std::ceil(length / tile), 1.f) : 1;
}

// Doubles both sides until the count fits: 1000 by 1000 with tiles of 5 needs 40000, with tiles of
// 10 only 10000.
Vector2 AffordableTileSize(Vector2 inner, Vector2 tile) {
    while (TileCount(inner.x, tile.x) * TileCount(inner.y, tile.y) > kMaxTiles) tile *= 2;
    return tile;
}

std::vector<Strip> Cut(const Picture& picture, const Slices& slices, int axis, float tile) {
    const Vector2 inner = InnerRange(picture.area, slices.border, axis);
    const float uvFrom = slices.innerUv.Min()[axis];
    const float uvTo = slices.innerUv.Max()[axis];

    std::vector<Strip> strips{{picture.area.Min()[axis], inner.x, picture.uv.Min()[axis], uvFrom}};
    if (tile > 0) {
        const int count = ToInt(TileCount(inner.y - inner.x, tile));
        for (int i = 0; i < count; ++i) {
            const float from = inner.x + static_cast<float>(i) * tile;
            // Computed from the index just as the next tile's start is, so neighbours meet
            // exactly. The last tile is cut, and its uv with it: in a length of 50 with tile 20 it
            // runs from 40 to 50 and shows half the texture range.
            const float to = std::min(inner.x + static_cast<float>(i + 1) * tile, inner.y);
            strips.push_back({from, to, uvFrom, Lerp(uvFrom, uvTo, (to - from) / tile), true});
        }
    } else {
        strips.push_back({inner.x, inner.y, uvFrom, uvTo, true});
    }
    strips.push_back({inner.y, picture.area.Max()[axis], uvTo, picture.uv.Max()[axis]});
    // Drops borders of zero width and an inner part that the borders have squeezed out.
    std::erase_if(strips, [](const Strip& strip) { return strip.to <= strip.from; });
    return strips;
}

/// Adds a quad whose corners are given in the picture's unit square.
void AddPart(VertexHelper& mesh, const Picture& picture, const std::array<Vector2, 4>& corners) {
    std::array<UIVertex, 4> quad;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        quad[i] = {ToVector3(picture.area.Min() + Scale(picture.area.Size(), corners[i])), picture.color,
                   picture.uv.Min() + Scale(picture.uv.Size(), corners[i])};
    }
    mesh.AddQuad(quad);
}

void AddBar(VertexHelper& mesh, const Picture& picture, int axis, bool fromFarSide, float amount) {
    Vector2 min = Vector2::zero;
    Vector2 max = Vector2::one;
    if (fromFarSide) {
        // An amount of 0.25 from the far side covers 0.75 to 1.
        min[axis] = 1 - amount;
    } else {
        max[axis] = amount;
    }
    AddPart(mesh, picture, {min, {min.x, max.y}, max, {max.x, min.y}});
}

/// Where a radial fill turns, and which way its clockwise sweep first points.
struct Hub {
    Vector2 center;
    int firstDirection;
};

// The order is clockwise and matches kDirections, so adding 1 turns a quarter clockwise. The hub
// tables are indexed by fill origin and must keep the order listed at Image::FillMethod.
enum Direction { kUp, kRight, kDown, kLeft };
constexpr Vector2 kDirections[4] = {Vector2::up, Vector2::right, Vector2::down, Vector2::left};
constexpr Hub kCornerHubs[4] = {{{0, 0}, kUp}, {{0, 1}, kRight}, {{1, 1}, kDown}, {{1, 0}, kLeft}};
constexpr Hub kEdgeHubs[4] = {{{0.5f, 0}, kLeft}, {{0, 0.5f}, kUp}, {{0.5f, 1}, kRight}, {{1, 0.5f}, kDown}};
constexpr Hub kCenterHubs[4] = {
    {{0.5f, 0.5f}, kDown}, {{0.5f, 0.5f}, kRight}, {{0.5f, 0.5f}, kUp}, {{0.5f, 0.5f}, kLeft}};

/// From the hub to the edge of the unit square.
Vector2 Spoke(Vector2 center, int direction) {
    // Directions passed in run up to 7 and wrap here; they are never negative.
    const Vector2 unit = kDirections[direction % 4];
    // From the hub (0.5, 0), up gives 0.5 + 0.5 = 1 and right gives 0.5.
    const float toCenter = Dot(unit, center - Vector2{0.5f, 0.5f});
    return unit * (0.5f - toCenter);
}

/// One quad for each quarter turn that has begun.
void AddFan(VertexHelper& mesh, const Picture& picture, const Hub& hub, int quarters, const Fill& fill) {
    for (int quarter = 0; quarter < quarters; ++quarter) {
        // How much of this quarter is covered; 1 or more is all of it. An amount of 0.6 over four
        // quarters gives 2.4, 1.4 and 0.4, then stops.
        const float part = fill.amount * static_cast<float>(quarters) - static_cast<float>(quarter);
        if (part <= 0) break;
        // Anticlockwise fills start at the far end of the same sweep and turn back towards
        // firstDirection.
        const int direction = hub.firstDirection + (fill.clockwise ? quarter : quarters - quarter);
        const Vector2 first = Spoke(hub.center, direction);
        const Vector2 second = Spoke(hub.center, fill.clockwise ? direction + 1 : direction - 1);

        // The sweep runs along the edge that `first` meets up to the corner, then back along the other.
        const float slope = std::tan(Clamp(std::min(part, 1 - part), 0, 0.5f) * kPi / 2);
        // The angle is measured from the nearer spoke: parts 0.25 and 0.75 both give 22.5 degrees,
        // a slope of about 0.41. Below one half, turn and end coincide and the quad is really a
        // triangle; a full quarter has slope 0 and ends at `second`.
        const Vector2 turn = part < 0.5f ? first + second * slope : first + second;
        const Vector2 end = part < 0.5f ? turn : second + first * slope;
        const Vector2 c = hub.center;
        if (fill.clockwise) {
            AddPart(mesh, picture, {c, c + first, c + turn, c + end});
        } else {
            // The corners are reversed so that the quad still runs clockwise.
            AddPart(mesh, picture, {c, c + end, c + turn, c + first});
        }
    }
}

}  // namespace

void AddSliced(VertexHelper& mesh, const Picture& picture, const Slices& slices) {
    if (picture.area.width <= 0 || picture.area.height <= 0) return;
    // Counts tiles over the whole area, borders included, and so does not underestimate those of
    // the inner part.
    const Vector2 tile = AffordableTileSize(picture.area.Size(), slices.tileSize);
    const std::vector<Strip> rows = Cut(picture, slices, 1, tile.y);
    for (const Strip& column : Cut(picture, slices, 0, tile.x)) {
        for (const Strip& row : rows) {
            if (column.inner && row.inner && !slices.fillCenter) continue;
            mesh.AddQuad(Rect::MinMax({column.from, row.from}, {column.to, row.to}), picture.color,
                         Rect::MinMax({column.uvFrom, row.uvFrom}, {column.uvTo, row.uvTo}));
        }
    }
}

void AddFilled(VertexHelper& mesh, const Picture& picture, const Fill& fill) {
    if (fill.amount <= 0) return;
    if (fill.amount >= 1) return mesh.AddQuad(picture.area, picture.color, picture.uv);

    // Keeps the index within the four hubs. For bars, an origin other than 1 means the near side.
    const int origin = Clamp(fill.origin, 0, 3);
    switch (fill.method) {
        case Image::FillMethod::Horizontal:
            return AddBar(mesh, picture, 0, origin == 1, fill.amount);
        case Image::FillMethod::Vertical:
            return AddBar(mesh, picture, 1, origin == 1, fill.amount);
        case Image::FillMethod::Radial90:
            return AddFan(mesh, picture, kCornerHubs[origin], 1, fill);
        case Image::FillMethod::Radial180:
            return AddFan(mesh, picture, kEdgeHubs[origin], 2, fill);
        case Image::FillMethod::Radial360:
            return AddFan(mesh, picture, kCenterHubs[origin], 4, fill);
    }
}

}  // namespace engine::ImageGeometry
