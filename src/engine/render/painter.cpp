/*
 * Draws items into a viewport by feeding every uniform of a shader's program and then drawing the
 * mesh, once for each pass. The constructor sets the uniforms that hold for the whole painter,
 * SetView adds the camera, and Draw adds the light and model matrix of its item. They all go into
 * one block that painters share, so SetView has to come before the first Draw; otherwise the
 * matrices of an earlier camera would still be there.
 */
#include "engine/render/painter.h"

#include "engine/core/time.h"
#include "engine/render/drawing.h"
#include "engine/render/environment.h"
#include "engine/render/gpu/geometry.h"
#include "engine/render/gpu/program.h"
#include "engine/render/gpu/texture.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

/// The uniforms of the shaders' prelude.
namespace BuiltIn {
// u_Bones and u_SceneDepth never enter the block below; TextureFromEngine answers for them.
const ShaderId model = "u_Model", view = "u_View", projection = "u_Projection", viewProjection = "u_ViewProjection",
               cameraPosition = "u_CameraPosition", viewport = "u_Viewport", time = "u_Time",
               lightDirection = "u_LightDirection", lightColor = "u_LightColor", ambient = "u_Ambient",
               fogColor = "u_FogColor", fog = "u_Fog", bones = "u_Bones", sceneDepth = "u_SceneDepth";

/// Kept between painters so that drawing allocates nothing.
PropertyBlock values;
}  // namespace BuiltIn

// Linear fog uses x and y, exponential z, exponential squared w; the others stay 0. Linear fog
// from 10 to 60 gives {10, 0.02, 0, 0}. The lower bound of 1e-4 keeps an end at or before the
// start from dividing by zero or turning the sign.
Vector4 FogParameters(const Fog& fog) {
    if (!fog.enabled) return {};
    if (fog.mode == FogMode::Exponential) return {0, 0, fog.density, 0};
    if (fog.mode == FogMode::ExponentialSquared) return {0, 0, 0, fog.density};
    return {fog.start, 1 / std::max(fog.end - fog.start, 1e-4f), 0, 0};
}

/// A texture of one colour.
const Texture& StandIn(Color32 color, bool cube) {
    struct Entry {
        Color32 color;
        bool cube;
        Ref<Texture> texture;
    };
    static std::vector<Entry> entries;
    for (const Entry& entry : entries) {
        // An entry whose texture is gone is passed over and a new one added. The entries hold the
        // references that keep the returned texture alive.
        if (entry.color == color && entry.cube == cube && entry.texture) return *entry.texture;
    }
    const Bitmap pixel(1, 1, color);
    const Ref<Texture> texture =
        cube ? Ref<Texture>(MakeAsset<CubeMap>(std::array{pixel, pixel, pixel, pixel, pixel, pixel}))
             : Ref<Texture>(MakeAsset<Texture2D>(pixel));
    entries.push_back({color, cube, texture});
    return *texture;
}

// The sign of the determinant of the upper 3x3 part tells whether the matrix reverses the winding
// of triangles. A scale of (-1, 1, 1) gives -1 and mirrors; two negative axes cancel out.
bool Mirrors(const Matrix4& m) {
    return Dot(Cross(m.columns[0].XYZ(), m.columns[1].XYZ()), m.columns[2].XYZ()) < 0;
}

}  // namespace

gpu::Surface Painter::SurfaceOf(const RenderTexture* target) {
    return target ? target->TargetOnDevice().GetSurface() : gpu::ScreenSurface();
}

Painter::Painter(const RenderTexture* target, const PixelRect& area)
    : target(target), viewport(area), pass(SurfaceOf(target), area) {
    const Environment& environment = Environment::Current();
    PropertyBlock& values = BuiltIn::values;
    values.SetMatrix(BuiltIn::model, {});
    values.SetVector(BuiltIn::viewport, {static_cast<float>(area.x), static_cast<float>(area.y),
                                         static_cast<float>(area.width), static_cast<float>(area.height)});
    values.SetFloat(BuiltIn::time, Time::SinceSceneLoad());
    values.SetColor(BuiltIn::ambient, environment.ambientLight);
    values.SetColor(BuiltIn::fogColor, environment.fog.color);
    values.SetVector(BuiltIn::fog, FogParameters(environment.fog));
}

void Painter::SetView(const Matrix4& view, const Matrix4& projection) {
    viewProjection = projection * view;
    PropertyBlock& values = BuiltIn::values;
    values.SetMatrix(BuiltIn::view, view);
    values.SetMatrix(BuiltIn::projection, projection);
    values.SetMatrix(BuiltIn::viewProjection, viewProjection);
    // The inverse of the view matrix takes the camera's origin back to the world, so its last
    // column is the camera's position.
    values.SetVector(BuiltIn::cameraPosition, Inverse(view).columns[3]);
}

void Painter::SetLight(int layer) {
    // Since litLayer starts at -1, the first item on a layer from 0 up replaces the light that an
    // earlier painter left in the block. Further items on the same layer skip the lookup.
    if (std::exchange(litLayer, layer) == layer) return;
    const Light* light = Light::For(layer);
    BuiltIn::values.SetVector(BuiltIn::lightDirection,
                              ToVector4(light ? -light->GetTransform().Forward() : Vector3::up));
    BuiltIn::values.SetColor(BuiltIn::lightColor, light ? light->color * light->intensity : Color::black);
}

void Painter::Draw(const DrawItem& item) {
    const Shader* shader = replacement ? replacement : item.material->GetShader().Get();
    if (shader) shader = shader->AtMaxLod();
    if (!shader) return;

    pass.Clip(item.clip ? ClipBox(*item.clip) : viewport);
    SetLight(item.layer);
    BuiltIn::values.SetMatrix(BuiltIn::model, item.localToWorld);
    // A mirroring matrix and inverted culling each swap front and back faces, so together they
    // cancel out.
    const bool mirrored = Mirrors(item.localToWorld) != Drawing::IsCullingInverted();

    const std::vector<ShaderSource::Pass>& passes = shader->Source().passes;
    for (std::size_t index = 0; index < passes.size(); ++index) {
        gpu::Program* program = shader->OnDevice(index, item.material->Keywords(), item.bones != nullptr);
        // Ends the whole item: passes already drawn stay, and later ones are skipped.
        if (!program) return;
        // Uniforms are set on the program in use, so this comes before Feed.
        program->Use();
        for (gpu::Uniform& uniform : program->Uniforms()) {
            if (!Feed(uniform, item, *shader)) return;
        }
        pass.Apply(StateFor(item, passes[index].state), mirrored);
        item.mesh->OnDevice().Draw(item.subMesh);
    }
}

RenderState Painter::StateFor(const DrawItem& item, RenderState state) const {
    if (item.stencil) state.stencil = *item.stencil;
    // Depth and stencil can still be written, so an item may mark an area without showing.
    if (!item.writesColor) state.colorMask = 0;
    if (flat) {
        state.cull = CullMode::Off;
        state.depthTest = Comparison::Always;
        state.depthWrite = false;
    }
    return state;
}

// Gives the upright box around the projected rectangle, so a rotated one is clipped more loosely
// than its outline. In a viewport of 800x600 at (100, 50), corners from -0.5 to 0.5 after the
// division by w become fractions 0.25 to 0.75, then a box of 400x300 at (200, 150), moved to (300,
// 200).
PixelRect Painter::ClipBox(const ClipArea& clip) const {
    const Rect& rect = clip.rect;
    if (rect.width <= 0 || rect.height <= 0) return {};

    const Matrix4 toClipSpace = viewProjection * clip.toWorld;
    Vector2 min{kInfinity, kInfinity};
    Vector2 max = -min;
    for (const Vector2 corner : {rect.Min(), rect.Max(), Vector2{rect.x, rect.YMax()}, Vector2{rect.XMax(), rect.y}}) {
        const Vector4 point = toClipSpace * Vector4{corner.x, corner.y, 0, 1};
        // A corner behind the camera has no place on the screen.
        if (!(point.w > 0)) return viewport;
        // Clamping keeps the box inside the viewport; a rectangle wholly to one side ends up with
        // no width or height.
        const Vector2 fraction{Clamp01(point.x / point.w / 2 + 0.5f), Clamp01(point.y / point.w / 2 + 0.5f)};
        min = Min(min, fraction);
        max = Max(max, fraction);
    }
    const Vector2 size{static_cast<float>(viewport.width), static_cast<float>(viewport.height)};
    PixelRect box = RoundToPixels(Rect::MinMax(Scale(min, size), Scale(max, size)));
    box.x += viewport.x;
    box.y += viewport.y;
    return box;
}

// The renderer's own values win over the material's, and those over the shader's defaults.
// Built-in uniforms skip all three, so a material cannot replace them.
const PropertyValue* Painter::ValueOf(const gpu::Uniform& uniform, const DrawItem& item, const Shader& shader) const {
    if (uniform.builtIn) return BuiltIn::values.Find(uniform.id);
    const PropertyBlock* const blocks[] = {item.properties, item.material, &shader.Defaults()};
    for (const PropertyBlock* block : blocks) {
        if (const PropertyValue* value = block ? block->Find(uniform.id) : nullptr) return value;
    }
    return nullptr;
}

const Texture* Painter::TextureFromEngine(const gpu::Uniform& uniform, const DrawItem& item) const {
    if (uniform.id == ShaderId::MainTexture()) return item.mainTexture;
    if (uniform.id == BuiltIn::bones) return item.bones;
    if (uniform.id == BuiltIn::sceneDepth) return sceneDepth;
    return nullptr;
}

bool Painter::Feed(gpu::Uniform& uniform, const DrawItem& item, const Shader& shader) const {
    using Type = gpu::Uniform::Type;
    const PropertyValue* value = ValueOf(uniform, item, shader);
    if (uniform.type == Type::Numbers) {
        // get_if gives null both for a missing value and for one of another type, so either case
        // feeds the default.
        const auto* vector = std::get_if<Vector4>(value);
        uniform.Set(vector ? *vector : Vector4{});
        return true;
    }
    if (uniform.type == Type::Matrix) {
        const auto* matrix = std::get_if<Matrix4>(value);
        uniform.Set(matrix ? *matrix : Matrix4{});
        return true;
    }

    const Texture* texture = TextureFromEngine(uniform, item);
    if (const auto* assigned = std::get_if<Ref<Texture>>(value); assigned && !texture) {
        texture = assigned->Get();
        if (!texture && assigned->Id() != 0) return false;
    }
    // The device cannot read the texture that it is drawing into.
    const bool cube = uniform.type == Type::Cube;
    if (!texture || texture == target || texture->OnDevice().IsCube() != cube)
        texture = &StandIn(uniform.standIn, cube);
    texture->OnDevice().Bind(uniform.unit);
    return true;
}

}  // namespace engine
