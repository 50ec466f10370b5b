/*
 * Keeps a mesh in GL buffers and draws its sub-meshes. `Store` lays the vertex lists end to end in
 * one buffer and the indices of all sub-meshes in another; `Draw` picks a range out of the latter,
 * so `Store` has to come first. The bound vertex array is remembered across all geometries, which
 * spares binding it again for repeated draws.
 */
#include "engine/render/gpu/geometry.h"

#include <GLES3/gl3.h>

#include <utility>

#include "engine/device/window.h"

namespace engine::gpu {
namespace {

/// The locations that the shaders' prelude gives the attributes.
enum Location : GLuint { kPosition, kNormal, kColor, kUv0, kUv1, kUv2, kUv3, kBoneIndices, kBoneWeights };

// 0 when none is known to be bound, which makes the next `Bind` go through.
GLuint boundVertexArray = 0;
std::uint64_t drawCalls = 0;

template <class T>
GLsizeiptr BytesOf(const std::vector<T>& list) {
    return static_cast<GLsizeiptr>(list.size() * sizeof(T));
}

const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

/// Lays lists of vertex values one after the other in the bound buffer.
class VertexWriter {
public:
    template <class T>
    void Write(const std::vector<T>& list) {
        start = end;
        end += BytesOf(list);
        stride = sizeof(T);
        if (end > start) glBufferSubData(GL_ARRAY_BUFFER, start, end - start, list.data());
    }

    /// Feeds an attribute from the list that was written last, or switches it off if that was empty.
    void Feed(GLuint location, GLint count, GLenum type = GL_FLOAT, std::size_t offset = 0) const {
        // A switched-off attribute reads a constant value of the context instead, as colours do in
        // `Bind`.
        if (end == start) return glDisableVertexAttribArray(location);
        glEnableVertexAttribArray(location);
        // Only bytes are normalised: a colour's 255 arrives as 1, while a bone index of 3 arrives
        // as 3.0.
        glVertexAttribPointer(location, count, type, type == GL_UNSIGNED_BYTE, stride, BufferOffset(start + offset));
    }

private:
    GLsizeiptr start = 0;
    GLsizeiptr end = 0;
    GLsizei stride = 0;
};

}  // namespace

Geometry::Geometry() {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
}

Geometry::~Geometry() {
    // GL may give the same name to a later vertex array, which would then pass for bound.
    if (boundVertexArray == vertexArray) boundVertexArray = 0;
    if (!Window::IsOpen()) return;
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertices);
    glDeleteBuffers(1, &indices);
}

std::uint64_t Geometry::DrawCalls() {
    return drawCalls;
}

void Geometry::ForgetBinding() {
    boundVertexArray = 0;
}

void Geometry::Bind() const {
    if (std::exchange(boundVertexArray, vertexArray) == vertexArray) return;
    glBindVertexArray(vertexArray);
    // Makes a mesh without colours read as white. The constant belongs to the context, not to the
    // vertex array.
    if (!hasColors) glVertexAttrib4f(kColor, 1, 1, 1, 1);
}

void Geometry::Store(const MeshData& data) {
    // A mesh that has changed once is likely to change again.
    const GLenum usage = starts.empty() ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    topology = data.topology;
    hasColors = !data.colors.empty();
    // Forces the bind below, so that the constant colour is also set for a mesh that has just lost
    // its colours.
    boundVertexArray = 0;
    // The vertex array records the attribute feeds and the index buffer, so it must be bound
    // before either is set.
    Bind();
    StoreVertices(data, usage);
    StoreIndices(data, usage);
}

void Geometry::StoreVertices(const MeshData& data, unsigned usage) {
    // Has to count each list that is written below, or the later ones would not fit.
    GLsizeiptr size =
        BytesOf(data.positions) + BytesOf(data.normals) + BytesOf(data.colors) + BytesOf(data.boneWeights);
    for (const auto& uvs : data.uvs) size += BytesOf(uvs);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, usage);

    VertexWriter writer;
    writer.Write(data.positions);
    writer.Feed(kPosition, 3);
    writer.Write(data.normals);
    writer.Feed(kNormal, 3);
    writer.Write(data.colors);
    writer.Feed(kColor, 4, GL_UNSIGNED_BYTE);
    for (GLuint set = 0; set < data.uvs.size(); ++set) {
        writer.Write(data.uvs[set]);
        // The locations leave room for four sets; a fifth would land on the bone indices.
        writer.Feed(kUv0 + set, 2);
    }
    writer.Write(data.boneWeights);
    writer.Feed(kBoneIndices, 4, GL_UNSIGNED_SHORT, offsetof(BoneWeight, bones));
    writer.Feed(kBoneWeights, 4, GL_FLOAT, offsetof(BoneWeight, weights));
}

void Geometry::StoreIndices(const MeshData& data, unsigned usage) {
    // Running totals, with one entry more than there are sub-meshes: sizes of 6 and 3 give 0, 6,
    // 9, so `Draw` takes 9 - 6 = 3 indices from byte 24 for sub-mesh 1.
    starts.assign(1, 0);
    for (const auto& subMesh : data.subMeshes) starts.push_back(starts.back() + subMesh.size());

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, starts.back() * sizeof(GLuint), nullptr, usage);
    for (std::size_t i = 0; i < data.subMeshes.size(); ++i) {
        const auto& subMesh = data.subMeshes[i];
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, starts[i] * sizeof(GLuint), BytesOf(subMesh), subMesh.data());
    }
}

void Geometry::Draw(std::size_t subMesh) const {
    Bind();
    const auto count = static_cast<GLsizei>(starts[subMesh + 1] - starts[subMesh]);
    glDrawElements(topology == Topology::Lines ? GL_LINES : GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   BufferOffset(starts[subMesh] * sizeof(GLuint)));
    ++drawCalls;
}

}  // namespace engine::gpu
