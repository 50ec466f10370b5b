/*
 * Turns a string into one mesh of glyph quads and moves it along a path until its time is up.
 * DoAnim stores the text, colours and size, rebuilds the mesh and fixes the start and end points;
 * Advance then derives position and scale from the elapsed time. The renderer and mesh are made by
 * the first UpdateMesh, so a visibility set before that is only stored. Each object has a mesh of
 * its own, while the material is shared.
 */
#include "behaviour/ability/damage_mesh_text.h"

#include <utf8.h>

#include "assets/shader_manager.h"
#include "behaviour/ability/damage_mgr.h"
#include "engine/canvas/text/picture_font.h"
#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/device/application.h"
#include "engine/math/random.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

void DamageMeshText::Describe(engine::Fields<DamageMeshText>& fields) {
    fields.Add("m_Font", &DamageMeshText::m_Font).Add("m_AlignType", &DamageMeshText::m_AlignType);
}

void DamageMeshText::OnCreate() {
    if (!m_Text.empty()) UpdateMesh();
}

// UpdateMesh made the mesh for this object alone, so it is destroyed here; the shared material
// stays for the other texts.
void DamageMeshText::OnDestroy() {
    if (mesh) {
        if (engine::Application::IsPlaying()) {
            engine::Destroy(mesh);
        } else {
            engine::DestroyNow(mesh);
        }
    }
    m_Font = nullptr;
    m_Text.clear();
    meshRenderer = nullptr;
    mesh = nullptr;
}

void DamageMeshText::text(const std::string& value) {
    if (value == m_Text) return;
    m_Text = value;
    // A hidden text only stores the value; once the renderer exists, SetVisible rebuilds the mesh
    // on showing.
    if (m_visible) UpdateMesh();
}

void DamageMeshText::SetVisible(bool visible) {
    if (visible == m_visible) return;
    m_visible = visible;
    if (!meshRenderer) return;
    meshRenderer->SetEnabled(visible);
    if (visible) {
        UpdateMesh();
    } else if (mesh) {
        mesh->Edit().Clear();
    }
}

void DamageMeshText::DoAnim(const std::string& txt, engine::Vector3 localPos, engine::Color topColor,
                            engine::Color bottomColor, int fontSize) {
    SetVisible(true);
    m_TopColor = topColor;
    m_BottomColor = bottomColor;
    m_FontSize = fontSize;
    m_Text = txt;
    // SetVisible may have built the mesh from the previous text and colours, so it is built again
    // now that the new ones are stored.
    UpdateMesh();
    m_startTime = engine::Time::Now();

    engine::Vector2 range;
    engine::Vector3 offset;
    if (DamageMgr* manager = DamageMgr::Instance.Get()) {
        range = manager->randomPosY;
        offset = manager->posOffset;
    }
    const float r1 = engine::Random::Range(range.x, range.y);
    const float r2 = engine::Random::Range(range.x, range.y);
    // r1 shifts both ends of the path, r2 only the far end. With localPos.y 100, posOffset.y 50,
    // r1 4 and r2 3, the text goes from 104 to 157.
    m_startPos = localPos + engine::Vector3{0, r1, 0};
    m_targetPos = m_startPos + offset + engine::Vector3{0, r2, 0};
}

bool DamageMeshText::Advance() {
    if (!m_visible) return true;
    DamageMgr* manager = DamageMgr::Instance.Get();
    const float showTime = manager ? manager->showTime : 1;
    const float t = (engine::Time::Now() - m_startTime) / showTime;
    // Written as a negation so that NaN also ends the number: a showTime of 0 gives 0/0 in the
    // starting frame and infinity later, and both finish here.
    if (!(t <= 1)) {
        SetVisible(false);
        return true;
    }
    engine::Transform& transform = GetTransform();
    const float along = manager ? manager->posCurve.Evaluate(t) : t;
    transform.SetLocalPosition(engine::Lerp(m_startPos, m_targetPos, along));
    const float s = manager ? manager->scaleCurve.Evaluate(t) : 1;
    transform.SetLocalScale({s, s, s});
    return false;
}

void DamageMeshText::UpdateMesh() {
    if (!meshRenderer) {
        if (!s_Mat) {
            // The text that creates the shared material gives it its own font's texture, and later
            // ones leave it as it is, so all texts have to use the same font texture.
            s_Mat = ShaderManager::GetMaterial("Unlit/DamageText");
            if (s_Mat && m_Font) s_Mat->SetMainTexture(m_Font->texture);
        }
        engine::SceneObject& object = Owner();
        meshRenderer = object.GetComponent<engine::MeshRenderer>();
        engine::Ref<engine::MeshFilter> filter = object.GetComponent<engine::MeshFilter>();
        if (!filter) filter = object.AddComponent<engine::MeshFilter>();
        if (!meshRenderer) meshRenderer = object.AddComponent<engine::MeshRenderer>();
        meshRenderer->SetCastsShadows(false);
        meshRenderer->SetReceivesShadows(false);
        meshRenderer->SetSortingLayer("Scene");
        meshRenderer->SetSharedMaterial(s_Mat);
        mesh = engine::MakeAsset<engine::Mesh>();
        mesh->SetName("DamageMesh");
        filter->SetSharedMesh(mesh);
        meshRenderer->SetEnabled(m_visible);
    }

    engine::MeshData& data = mesh->Edit();
    data.Clear();
    if (m_Text.empty() || !m_Font) return;

    std::u32string characters;
    // Only the part before the first invalid byte is converted, so broken input shortens the text
    // instead of making utf8to32 throw.
    utf8::utf8to32(m_Text.begin(), utf8::find_invalid(m_Text.begin(), m_Text.end()), std::back_inserter(characters));
    const std::size_t n = characters.size();
    data.positions.resize(4 * n);
    data.uvs[0].resize(4 * n);
    data.colors.resize(4 * n);
    std::vector<std::uint32_t>& indices = data.subMeshes[0];
    indices.resize(6 * n);

    // With m_FontSize 64 and a font of size 32, k is 2 and a glyph with advance 20 moves the pen
    // by 40. A font size of 0 or less counts as 1, which avoids dividing by zero.
    const float k = static_cast<float>(m_FontSize) / static_cast<float>(m_Font->fontSize > 0 ? m_Font->fontSize : 1);
    const engine::Color32 top = engine::ToColor32(m_TopColor);
    const engine::Color32 bottom = engine::ToColor32(m_BottomColor);
    const engine::Color32 white{255, 255, 255, 255};
    engine::Vector3 pen;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t v = 4 * i;
        if (const engine::PictureFont::Character* glyph = m_Font->Find(characters[i])) {
            data.positions[v] = pen + engine::Vector3{glyph->minX * k, glyph->maxY * k, 0};
            data.positions[v + 1] = pen + engine::Vector3{glyph->maxX * k, glyph->maxY * k, 0};
            data.positions[v + 2] = pen + engine::Vector3{glyph->maxX * k, glyph->minY * k, 0};
            data.positions[v + 3] = pen + engine::Vector3{glyph->minX * k, glyph->minY * k, 0};
            const engine::Rect& uv = glyph->uv;
            data.uvs[0][v] = {uv.x, uv.YMax()};
            data.uvs[0][v + 1] = {uv.XMax(), uv.YMax()};
            data.uvs[0][v + 2] = {uv.XMax(), uv.y};
            data.uvs[0][v + 3] = {uv.x, uv.y};
            pen.x += glyph->advance * k;
        } else {
            // An unknown character keeps its four vertices, all at the pen, so the index
            // arithmetic still holds; it covers no area and takes no width.
            for (std::size_t c = 0; c < 4; ++c) {
                data.positions[v + c] = pen;
                data.uvs[0][v + c] = {};
            }
        }
        // A lower-case letter is a picture of its own colours; the rest take the gradient, the bottom colour above.
        const bool picture = characters[i] >= U'a' && characters[i] <= U'z';
        data.colors[v] = picture ? white : bottom;
        data.colors[v + 1] = picture ? white : bottom;
        data.colors[v + 2] = picture ? white : top;
        data.colors[v + 3] = picture ? white : top;

        const auto base = static_cast<std::uint32_t>(v);
        std::uint32_t* quad = &indices[6 * i];
        // The triangles share the diagonal from base to base + 2 but wind in opposite directions,
        // so the material has to draw both faces. The third character uses 8, 9, 10 and 8, 11, 10.
        quad[0] = base;
        quad[1] = base + 1;
        quad[2] = base + 2;
        quad[3] = base;
        quad[4] = base + 3;
        quad[5] = base + 2;
    }

    const float width = pen.x;
    if (width > 0 && m_AlignType != AlignType::Left) {
        // The pen started at 0, so a width of 90 runs from -45 to 45 when centred and from -90 to
        // 0 when right-aligned.
        const float shift = m_AlignType == AlignType::Right ? width : width / 2;
        for (engine::Vector3& position : data.positions) position.x -= shift;
    }
}

MIREL_REGISTER(DamageMeshText);
