#pragma once

#include "engine/canvas/graphics/graphic.h"

/// A graphic that draws nothing and only catches the pointer over its rectangle.
class UIClickBox : public engine::Graphic {
public:
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override { mesh.Clear(); }
};
