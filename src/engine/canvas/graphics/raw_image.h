#pragma once

#include "engine/canvas/graphics/graphic.h"

namespace engine {

/// Stretches a texture, such as a camera's target, over its rectangle.
class RawImage : public Graphic {
public:
    static void Describe(Fields<RawImage>& fields);

    const Ref<Texture>& GetTexture() const { return texture; }
    void SetTexture(const Ref<Texture>& value);

    Ref<Texture> MainTexture() const override;
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    Ref<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine
