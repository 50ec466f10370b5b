#pragma once

#include "engine/canvas/graphics/raw_image.h"
#include "engine/canvas/layout/layout_provider.h"

/// The picture of a model preview: the texture its camera draws into. It asks the layout for nothing.
class UIModel3DImage : public engine::RawImage, public engine::LayoutProvider {
public:
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override { return 0; }
    float FlexibleWidth() const override { return 1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override { return 0; }
    float FlexibleHeight() const override { return 1; }
    int LayoutPriority() const override { return -1; }
};
