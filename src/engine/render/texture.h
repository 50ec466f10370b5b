#pragma once

#include <array>
#include <memory>

#include "engine/core/asset.h"
#include "engine/render/bitmap.h"

namespace engine {

namespace gpu {
class Texture;
}

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

/// How a texture is read.
struct Sampling {
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = false;

    static void Describe(Fields<Sampling>& fields);
    bool operator==(const Sampling&) const = default;
};

/// Something that a shader samples. Texture coordinates start bottom-left. Every kind can be made and changed without
/// a GL context; it reaches the device when it is first drawn.
class Texture : public Asset {
public:
    ~Texture() override;

    static Ref<Texture> White();

    int Width() const { return width; }
    int Height() const { return height; }
    Vector2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }

    const Sampling& GetSampling() const { return sampling; }
    void SetSampling(Sampling value) { sampling = value; }

    /// Its up-to-date counterpart on the device; needs a GL context.
    gpu::Texture& OnDevice() const;

protected:
    Texture(int width, int height, Sampling sampling);

    /// Has the next draw call Upload.
    void MarkChanged() { changed = true; }
    void SetSize(int newWidth, int newHeight);

private:
    virtual void Upload(gpu::Texture& target) const = 0;

    int width;
    int height;
    Sampling sampling;
    mutable std::unique_ptr<gpu::Texture> device;
    mutable bool changed = true;
};

/// A picture, whose pixels stay readable.
class Texture2D final : public Texture {
public:
    explicit Texture2D(Bitmap pixels, Sampling sampling = {});

    const Bitmap& Pixels() const { return pixels; }
    /// May change the size.
    void SetPixels(Bitmap value);
    /// Overwrites a part; only the rows that it touches are sent to the device again.
    void Paste(const Bitmap& source, int x, int y);

private:
    void Upload(gpu::Texture& target) const override;

    Bitmap pixels;
    mutable int firstChangedRow = 0;
    mutable int endChangedRow = 0;
};

/// Six square pictures that a direction picks from.
class CubeMap final : public Texture {
public:
    /// In the order +x, -x, +y, -y, +z, -z, each as seen from inside. Throws BitmapError unless they are equal squares.
    explicit CubeMap(std::array<Bitmap, 6> faces, Sampling sampling = {});

private:
    void Upload(gpu::Texture& target) const override;

    std::array<Bitmap, 6> faces;
};

}  // namespace engine
