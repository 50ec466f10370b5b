#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "presentation/mesh_helper.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"

namespace test {

/// The shaders that the renderer controllers look up by name, each reading the properties that they set, and a model:
/// an object "Model" with a skinned quad "Body" below it that follows the bone "Hips".
class RenderTest : public testing::Test {
protected:
    RenderTest() {
        for (const char* name :
             {"Test/Body", "Unlit/Transparent Cutout Monster", "Unlit/Transparent Cutout GrayDetail",
              "Unlit/Transparent Cutout Flow_H", "Mobile/Particles/Additive_ColorDouble",
              "Unlit/Transparent Cutout Characters_L", "Unlit/Transparent Cutout Characters_M",
              "Unlit/Transparent Cutout Characters_H", "Legacy Shaders/Transparent/Cutout/Diffuse"}) {
            shaders.push_back(Shader(name));
        }
    }

    /// Unlit: its "_Color", tinted by "_OverlayColor" and whitened by "_Blink".
    static engine::Ref<engine::Shader> Shader(std::string_view name) {
        return engine::Shader::FromText(fmt::format(R"(shader {}
            color _Color 1 1 1 1
            color _OverlayColor 1 1 1 1
            color _TintColor 1 1 1 1
            float _Blink 0
            [vertex]
            void main() {{ gl_Position = ClipPosition(); }}
            [fragment]
            void main() {{ o_Color = vec4(mix(_Color.rgb * _OverlayColor.rgb, vec3(1.0), _Blink), 1.0); }})",
                                                    name));
    }

    static engine::Ref<engine::Material> Material(std::string_view shader, engine::Color color,
                                                  std::string name = "mat") {
        const auto material = engine::MakeAsset<engine::Material>(engine::Shader::Find(shader));
        material->SetMainColor(color);
        material->SetName(std::move(name));
        return material;
    }

    /// A square that follows its first bone, as a skinned mesh of the model.
    static engine::Ref<engine::Mesh> SkinnedQuad(float side = 1, engine::Vector3 centre = {}) {
        engine::MeshData data = QuadData(side);
        for (engine::Vector3& position : data.positions) position = position + centre;
        data.bindPoses.emplace_back();
        engine::BoneWeight weight;
        weight.weights[0] = 1;
        data.boneWeights.assign(data.positions.size(), weight);
        return engine::MakeAsset<engine::Mesh>(std::move(data));
    }

    /// "Model" with "Hips" and "Body" below it; the body's controller is added by the caller.
    engine::Ref<engine::SceneObject> Model(std::vector<engine::Ref<engine::Material>> materials) {
        const auto model = engine::SceneObject::Create("Model");
        const auto hips = engine::SceneObject::Create("Hips");
        hips->GetTransform().SetParent(&model->GetTransform());
        const auto body = engine::SceneObject::Create("Body");
        body->GetTransform().SetParent(&model->GetTransform());
        const auto renderer = body->AddComponent<engine::SkinnedMeshRenderer>();
        renderer->SetSharedMesh(SkinnedQuad());
        renderer->SetBones({&hips->GetTransform()});
        renderer->SetSharedMaterials(std::move(materials));
        return model;
    }

    std::vector<engine::Ref<engine::Shader>> shaders;
    LogCapture log;
};

}  // namespace test
