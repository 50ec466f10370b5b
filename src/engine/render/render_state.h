#pragma once

#include <cstdint>

namespace engine {

enum class Comparison : std::uint8_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilOp : std::uint8_t { Keep, Zero, Replace, Increment, Decrement, Invert };
enum class CullMode : std::uint8_t { Off, Back, Front };
enum class BlendFactor : std::uint8_t {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha,
};

/// By default the stencil buffer is neither tested nor written.
struct StencilState {
    std::uint8_t reference = 0;
    /// Passes when `reference <compare> stored value` holds.
    Comparison compare = Comparison::Always;
    /// What happens to the stored value of a pixel that is drawn.
    StencilOp pass = StencilOp::Keep;

    bool operator==(const StencilState&) const = default;
};

/// By default the new colour replaces the old one.
struct BlendState {
    BlendFactor source = BlendFactor::One;
    BlendFactor destination = BlendFactor::Zero;
    BlendFactor sourceAlpha = BlendFactor::One;
    BlendFactor destinationAlpha = BlendFactor::Zero;

    bool operator==(const BlendState&) const = default;
};

/// Pulls polygons toward the camera (when negative), so that one can lie on another.
struct DepthOffset {
    float factor = 0;
    float units = 0;

    bool operator==(const DepthOffset&) const = default;
};

/// What a shader pass fixes besides its code.
struct RenderState {
    BlendState blend;
    CullMode cull = CullMode::Back;
    Comparison depthTest = Comparison::LessEqual;
    bool depthWrite = true;
    /// One bit for each of red, green, blue and alpha, from the lowest.
    std::uint8_t colorMask = 0xF;
    DepthOffset offset;
    StencilState stencil;
};

/// Lower queues draw first.
namespace RenderQueues {
inline constexpr int kOpaque = 2000;
/// Up to here near things draw first; above it, far ones.
inline constexpr int kLastOpaque = 2500;
inline constexpr int kTransparent = 3000;
}  // namespace RenderQueues

}  // namespace engine
