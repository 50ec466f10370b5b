/*
 * Keeps textures in main memory and brings their device copies up to date on demand. Changes to
 * the pixels only mark the texture; OnDevice makes the device object on first use and calls the
 * subclass's Upload if the mark is set. Texture2D also tracks which rows changed, so that a small
 * paste sends little.
 */
#include "engine/render/texture.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/render/gpu/texture.h"

namespace engine {

MIREL_REGISTER(Texture);
MIREL_REGISTER(Texture2D);
MIREL_REGISTER(CubeMap);

void Sampling::Describe(Fields<Sampling>& fields) {
    fields.Add("filter", &Sampling::filter).Add("wrap", &Sampling::wrap).Add("mipmaps", &Sampling::mipmaps);
}

Texture::Texture(int width, int height, Sampling sampling) : width(width), height(height), sampling(sampling) {}

Texture::~Texture() = default;

// Everyone shares this one texture, so a change to it shows wherever it is used.
Ref<Texture> Texture::White() {
    static Ref<Texture> white;
    if (!white) {
        white = MakeAsset<Texture2D>(Bitmap(1, 1, ToColor32(Color::white)));
        white->SetName("White");
    }
    return white;
}

void Texture::SetSize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
}

gpu::Texture& Texture::OnDevice() const {
    if (!device) device = std::make_unique<gpu::Texture>();
    if (std::exchange(changed, false)) Upload(*device);
    // Applied on every call, because SetSampling does not mark the texture as changed.
    device->SetSampling(sampling);
    return *device;
}

// The base is initialized before `pixels`, so the size is read before the bitmap is moved away.
Texture2D::Texture2D(Bitmap value, Sampling sampling)
    : Texture(value.Width(), value.Height(), sampling), pixels(std::move(value)) {}

void Texture2D::SetPixels(Bitmap value) {
    pixels = std::move(value);
    SetSize(pixels.Width(), pixels.Height());
    firstChangedRow = 0;
    endChangedRow = pixels.Height();
    MarkChanged();
}

void Texture2D::Paste(const Bitmap& source, int x, int y) {
    const PixelRect area = Intersection(pixels.Area(), {x, y, source.Width(), source.Height()});
    if (area.IsEmpty()) return;
    pixels.Paste(source, x, y);
    // An end of 0 means that no rows are waiting; taking the minimum then would start the range at
    // row 0. Otherwise the ranges merge, gap included: rows 10 to 14 and then 20 to 25 send 10 to
    // 25.
    firstChangedRow = endChangedRow == 0 ? area.y : std::min(firstChangedRow, area.y);
    endChangedRow = std::max(endChangedRow, area.y + area.height);
    MarkChanged();
}

void Texture2D::Upload(gpu::Texture& target) const {
    // Rows can be replaced only in storage that already has this size; otherwise the whole picture
    // goes.
    if (!pixels.IsEmpty() && target.HasSize(Width(), Height())) {
        target.StoreRows(pixels, firstChangedRow, endChangedRow);
    } else {
        target.Store(pixels);
    }
    firstChangedRow = endChangedRow = 0;
}

CubeMap::CubeMap(std::array<Bitmap, 6> sides, Sampling sampling)
    : Texture(sides[0].Width(), sides[0].Width(), sampling), faces(std::move(sides)) {
    for (const Bitmap& face : faces) {
        // Width() is that of the first side, so comparing heights with it also proves that side
        // square.
        if (face.IsEmpty() || face.Width() != Width() || face.Height() != Width()) {
            throw BitmapError("the faces of a cube map must be equal squares");
        }
    }
}

void CubeMap::Upload(gpu::Texture& target) const {
    target.StoreCube(faces);
}

}  // namespace engine
