#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/canvas/drawing/root_space.h"

namespace engine {

class Graphic;
class Material;
class Mesh;
class Texture;

/// What the groups and masks above a graphic add up to.
struct Inherited {
    float alpha = 1;
    /// In the root canvas's space.
    std::optional<Rect> clip;
};

/// The stencil buffer counts, for each pixel, the nested masks that cover it. Drawing passes where that is `depth`.
struct StencilUse {
    enum class Step { Test, Push, PushUnseen, Pop };

    Step step = Step::Test;
    int depth = 0;

    bool operator==(const StencilUse&) const = default;
};

/// Joins neighbouring graphics that can be drawn in one call. It is handed all graphics in every frame, and builds
/// only those meshes again in which something has changed.
///
/// Meshes are in the root canvas's space. A graphic that is alone with a material other than the default one keeps
/// its own space, since its shader may read positions.
class CanvasBatcher {
public:
    /// What the graphics of a batch share.
    struct Look {
        /// Empty for the default.
        Ref<Material> material;
        Ref<Texture> texture;
        std::optional<Rect> clip;
        StencilUse stencil;

        bool operator==(const Look&) const = default;
    };

    /// A graphic, and all about it that its vertices in a batch depend on.
    struct Member {
        /// Only valid in the frame in which it was added.
        const Graphic* graphic = nullptr;
        int id = 0;
        std::uint32_t rendererVersion = 0;
        std::uint32_t worldVersion = 0;
        float alpha = 1;

        bool operator==(const Member&) const = default;
    };

    struct Batch {
        Look look;
        Ref<Mesh> mesh;
        Matrix4 toWorld;
        std::vector<Member> members;
    };

    void Begin(const RootSpace& rootSpace);
    /// Leaves out what would not show.
    void Add(const Graphic& graphic, const Inherited& inherited, StencilUse stencil);
    void End();

    std::span<const Batch> Batches() const { return std::span(batches).first(used); }
    const RootSpace& Space() const { return space; }

private:
    bool Shows(const Graphic& graphic, const Inherited& inherited, StencilUse stencil) const;
    void CloseRun();
    void Build(Batch& batch) const;
    Matrix4 PlacementOf(const Graphic& graphic) const;

    RootSpace space;
    /// The first `used` are drawn; the others wait to be used again.
    std::vector<Batch> batches;
    std::size_t used = 0;
    Look runLook;
    std::vector<Member> run;
};

}  // namespace engine
