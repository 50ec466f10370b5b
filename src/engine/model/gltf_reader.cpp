/*
 * Turns the bytes of a glTF file into a ModelData. Parse checks the nesting and runs tinygltf,
 * then GltfReader walks the parsed file, using small converters that also mirror x. Read fixes the
 * order of meshes, nodes, skins and clips, because the later stages look up what earlier ones
 * stored. ReadAccessor is the one way into the binary buffers and checks bounds, finite numbers
 * and a budget shared by the whole file. A fault found on the way throws, so no half-read model is
 * handed out.
 */
#include "engine/model/gltf_reader.h"

#include <fmt/core.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>
#include <set>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/io/json.h"
#include "engine/math/glm_bridge.h"

namespace engine {
namespace {

/// Keeps every walk of the tree within the stack, and its template within what JSON may nest.
constexpr int kMaxDepth = 90;
/// A small file can name the same data over and over; this bounds what it may unfold to.
constexpr size_t kMaxNumbers = 64'000'000;

void Require(bool condition, std::string_view fault) {
    if (!condition) throw std::runtime_error(fmt::format("damaged model: {}", fault));
}

// Looks up an index that came from the file. tinygltf marks a missing reference with -1, which
// fails here like an index past the end, so callers with an optional reference must test for that
// first.
template <class T>
const T& Item(const std::vector<T>& items, int index, std::string_view what) {
    Require(index >= 0 && static_cast<size_t>(index) < items.size(), fmt::format("there is no {} {}", what, index));
    return items[index];
}

/// The JSON of a binary file is its first chunk.
std::string_view JsonOf(std::string_view bytes) {
    if (!bytes.starts_with("glTF")) return bytes;
    constexpr size_t kHeaders = 20;
    // Twelve bytes of file header and eight of chunk header come before the JSON, with the chunk's
    // length at byte 12. The subtraction in the next check relies on this one, as it would wrap
    // around for a shorter file.
    Require(bytes.size() >= kHeaders, "it is cut short");
    uint32_t size = 0;
    std::memcpy(&size, &bytes[12], sizeof size);
    Require(size <= bytes.size() - kHeaders, "it is cut short");
    return bytes.substr(kHeaders, size);
}

tinygltf::Model Parse(std::string_view bytes) {
    // The library follows nested values by recursion, however deep; our own parser refuses those first.
    Json::Parse(JsonOf(bytes));

    tinygltf::TinyGLTF loader;
    // A model must not make us open other files.
    loader.SetFsCallbacks(
        {[](const std::string&, void*) { return false; }, [](const std::string& path, void*) { return path; },
         [](std::vector<unsigned char>*, std::string*, const std::string&, void*) { return false; }, nullptr, nullptr});
    // Accepts each image without decoding it. Images are not part of the result, and one that
    // cannot be decoded would otherwise fail the whole file.
    loader.SetImageLoader([](auto...) { return true; }, nullptr);

    tinygltf::Model model;
    std::string error;
    std::string warning;
    const auto size = static_cast<unsigned>(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const bool parsed = bytes.starts_with("glTF")
                            ? loader.LoadBinaryFromMemory(&model, &error, &warning, data, size)
                            : loader.LoadASCIIFromString(&model, &error, &warning, bytes.data(), size, "");
    Require(parsed, error.substr(0, error.find('\n')));
    return model;
}

// Maps a normalized integer onto 0..1 or -1..1 by dividing by the largest value of its type. A
// uint8_t of 255 gives 1.0; an int8_t of -128 would give about -1.008 and is held at -1.0. Floats
// ignore the flag.
template <class T>
double ReadAs(const unsigned char* bytes, bool normalized) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    if (!normalized || !std::is_integral_v<T>) return value;
    return std::max(static_cast<double>(value) / std::numeric_limits<T>::max(), -1.0);
}

// Numbers travel as double, which holds every 32-bit integer exactly; a float would round some
// vertex indices above 16,777,216.
double ReadNumber(const unsigned char* bytes, const tinygltf::Accessor& accessor) {
    switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            return ReadAs<int8_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return ReadAs<uint8_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return ReadAs<int16_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return ReadAs<uint16_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return ReadAs<uint32_t>(bytes, false);
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return ReadAs<float>(bytes, false);
        default:
            throw std::runtime_error("damaged model: an accessor has an unknown type");
    }
}

// Each of these makes one element from the file's numbers.

float ToFloat(const double* n) {
    return static_cast<float>(n[0]);
}
uint32_t ToIndex(const double* n) {
    return ToInt<uint32_t>(n[0]);
}
BoneWeight ToJoints(const double* n) {
    return {{ToInt<uint16_t>(n[0]), ToInt<uint16_t>(n[1]), ToInt<uint16_t>(n[2]), ToInt<uint16_t>(n[3])}};
}
Vector3 ToScale(const double* n) {
    return {ToFloat(n), ToFloat(n + 1), ToFloat(n + 2)};
}
// Mirrors a position, offset or normal: (1, 2, 3) becomes (-1, 2, 3). ToScale must not do this,
// because scaling along the axes is the same in the mirrored space.
Vector3 ToPoint(const double* n) {
    return Scale(ToScale(n), {-1, 1, 1});
}
Vector4 ToFour(const double* n) {
    return ToVector4(ToScale(n), ToFloat(n + 3));
}
Color32 ToRgba(const double* n) {
    return ToColor32(ToColor(ToFour(n)));
}
// Mirroring in x keeps turns about x and reverses those about y and z, so only y and z change
// sign. The length stays as it was; ReadPlacement normalizes afterwards.
Quaternion ToRotation(const double* n) {
    return {ToFloat(n), -ToFloat(n + 1), -ToFloat(n + 2), ToFloat(n + 3)};
}
/// The file counts rows from the top.
Vector2 ToUv(const double* n) {
    return {ToFloat(n), 1 - ToFloat(n + 1)};
}
Matrix4 ToMatrix(const double* n) {
    // The mirror stands on both sides: the right one takes a point back into the file's space, the
    // left one mirrors the result. With only one of them, the matrix itself would flip handedness.
    const Matrix4 mirror = Matrix4::TRS({}, {}, {-1, 1, 1});
    return mirror * Matrix4{{ToFour(n), ToFour(n + 4), ToFour(n + 8), ToFour(n + 12)}} * mirror;
}

/// Hands out names that differ from each other.
class Names {
public:
    // All repeats share one counter, so "arm", "arm", "leg", "leg" come out as "arm", "arm 1",
    // "leg", "leg 2". The results depend on the order of the claims, and changing that order
    // breaks settings that refer to such names.
    std::string Claim(std::string wanted, std::string_view fallback) {
        if (wanted.empty()) wanted = fallback;
        const auto isReserved = [](char c) { return c == '/' || c == '#'; };
        std::replace_if(wanted.begin(), wanted.end(), isReserved, '_');
        std::string name = wanted;
        while (!taken.insert(name).second) name = fmt::format("{} {}", wanted, ++repeats);
        return name;
    }

private:
    std::set<std::string> taken;
    int repeats = 0;
};

// One reader serves one file, once: Read moves the model out. The file and the model order their
// nodes differently; ReadNodes records the link in nodeIndices, and ReadSkin and ReadTracks
// translate through it.
class GltfReader {
public:
    explicit GltfReader(std::string_view bytes) : file(Parse(bytes)), nodeIndices(file.nodes.size(), -1) {}

    ModelData Read() {
        Names meshNames;
        for (const tinygltf::Mesh& mesh : file.meshes) {
            model.meshes.push_back(ReadMesh(mesh));
            model.meshes.back().name = meshNames.Claim(mesh.name, "mesh");
        }
        // Without a default scene the index is -1 and the first scene is taken. A file with no
        // scenes yields meshes and clips but no nodes.
        if (!file.scenes.empty()) ReadNodes(Item(file.scenes, std::max(file.defaultScene, 0), "scene").nodes, -1, 0);
        // Skins wait until the whole tree is read, because a joint may come later in it than the
        // mesh that it bends.
        for (size_t i = 0; i < file.nodes.size(); ++i) {
            const tinygltf::Node& node = file.nodes[i];
            if (nodeIndices[i] < 0 || node.mesh < 0 || node.skin < 0) continue;
            ReadSkin(Item(file.skins, node.skin, "skin"), model.nodes[nodeIndices[i]]);
        }
        // Without bind poses, no node in the scene uses this mesh with a skin, so nothing says
        // which bones its weights mean.
        for (ModelMesh& mesh : model.meshes) {
            if (mesh.data.bindPoses.empty()) mesh.data.boneWeights.clear();
        }
        Names clipNames;
        for (const tinygltf::Animation& animation : file.animations) {
            model.clips.push_back({clipNames.Claim(animation.name, "clip"), ReadTracks(animation)});
        }
        return std::move(model);
    }

private:
    /// Numbers that the accessor's elements lack are 1.
    template <class T>
    std::vector<T> ReadAccessor(int index, T (*convert)(const double*)) {
        const tinygltf::Accessor& accessor = Item(file.accessors, index, "accessor");
        Require(!accessor.sparse.isSparse, "sparse accessors are not supported");
        const tinygltf::BufferView& view = Item(file.bufferViews, accessor.bufferView, "buffer view");
        const std::vector<unsigned char>& buffer = Item(file.buffers, view.buffer, "buffer").data;
        const int width = tinygltf::GetNumComponentsInType(accessor.type);
        const int numberSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const int stride = accessor.ByteStride(view);
        Require(width > 0 && numberSize > 0 && stride > 0, "an accessor has an unknown type");

        // Dividing avoids a product that could overflow: with 64,000,000 numbers left, at most
        // 4,000,000 matrices of 16 pass. This must come before the allocation, and a count of zero
        // would make count - 1 below wrap around.
        Require(accessor.count > 0 && accessor.count <= numbersLeft / width, "an accessor is empty or too large");
        numbersLeft -= accessor.count * width;
        // The last element needs only its own bytes, not a whole stride: three points of 12 bytes
        // with a stride of 16 take 2 * 16 + 12 = 44.
        const size_t size = (accessor.count - 1) * stride + static_cast<size_t>(width * numberSize);
        // Each offset is compared before it is subtracted, and no offsets and sizes are added up,
        // so huge values from the file cannot wrap around and pass.
        Require(view.byteOffset <= buffer.size() && view.byteLength <= buffer.size() - view.byteOffset &&
                    accessor.byteOffset <= view.byteLength && size <= view.byteLength - accessor.byteOffset,
                "an accessor lies outside its buffer");

        std::vector<T> elements(accessor.count);
        std::array<double, 16> numbers;
        // Once is enough: width is the same for all elements, so the slots from width on keep
        // their 1.
        numbers.fill(1);
        for (size_t i = 0; i < elements.size(); ++i) {
            const unsigned char* element = &buffer[view.byteOffset + accessor.byteOffset + i * stride];
            for (int n = 0; n < width; ++n) {
                numbers[n] = ReadNumber(element + n * numberSize, accessor);
                Require(std::isfinite(numbers[n]), "a number is not finite");
            }
            elements[i] = convert(numbers.data());
        }
        return elements;
    }

    ModelMesh ReadMesh(const tinygltf::Mesh& source) {
        ModelMesh mesh;
        // Primitives with the same attributes share their vertices: the first of them, and how many.
        std::map<std::map<std::string, int>, std::pair<size_t, size_t>> ranges;
        for (const tinygltf::Primitive& primitive : source.primitives) {
            Require(primitive.mode == TINYGLTF_MODE_TRIANGLES, "only triangles are supported");
            // The size is taken before AppendVertices runs, so it marks where a new range begins.
            // With 100 vertices in the first primitive, the second starts at 100; a third with the
            // first one's attributes gets (0, 100) and adds no vertices.
            const auto [range, isNew] = ranges.try_emplace(primitive.attributes, mesh.data.positions.size(), 0);
            auto& [first, count] = range->second;
            if (isNew) count = AppendVertices(primitive, mesh.data);

            mesh.data.subMeshes.push_back(ReadTriangles(primitive, first, count));
            const int material = primitive.material;
            mesh.materials.push_back(material < 0 ? "" : Item(file.materials, material, "material").name);
        }
        return mesh;
    }

    // Leaves each vertex list either empty or as long as the positions, whichever attributes the
    // primitives have. If 100 vertices without normals are followed by 50 with them, the normals
    // become 100 times up and then the 50 that were read.
    size_t AppendVertices(const tinygltf::Primitive& primitive, MeshData& mesh) {
        const auto& attributes = primitive.attributes;
        Require(attributes.contains("POSITION"), "a mesh has no positions");
        const size_t first = mesh.positions.size();
        const size_t count = Item(file.accessors, attributes.at("POSITION"), "accessor").count;

        // What only some primitives have is filled up for the others.
        const auto append = [&](const char* name, auto& list, auto convert, auto filler) {
            if (const auto found = attributes.find(name); found != attributes.end()) {
                const auto values = ReadAccessor(found->second, convert);
                Require(values.size() == count, "the attributes of a mesh differ in length");
                list.resize(first, filler);
                list.insert(list.end(), values.begin(), values.end());
            }
            if (!list.empty()) list.resize(first + count, filler);
        };
        // Positions go first: count is only the file's claim until reading them has proved it
        // against the buffer and the budget, and the other lists are resized by it.
        append("POSITION", mesh.positions, &ToPoint, Vector3::zero);
        append("NORMAL", mesh.normals, &ToPoint, Vector3::up);
        append("COLOR_0", mesh.colors, &ToRgba, ToColor32(Color::white));
        append("TEXCOORD_0", mesh.uvs[0], &ToUv, Vector2::zero);
        append("TEXCOORD_1", mesh.uvs[1], &ToUv, Vector2::zero);
        append("JOINTS_0", mesh.boneWeights, &ToJoints, BoneWeight{});
        if (attributes.contains("JOINTS_0")) {
            Require(attributes.contains("WEIGHTS_0"), "a mesh has joints but no weights");
            const std::vector<Vector4> weights = ReadAccessor(attributes.at("WEIGHTS_0"), &ToFour);
            Require(weights.size() == count, "the attributes of a mesh differ in length");
            for (size_t i = 0; i < count; ++i) {
                mesh.boneWeights[first + i].weights = {weights[i].x, weights[i].y, weights[i].z, weights[i].w};
            }
        }
        return count;
    }

    std::vector<uint32_t> ReadTriangles(const tinygltf::Primitive& primitive, size_t firstVertex, size_t vertexCount) {
        std::vector<uint32_t> indices;
        if (primitive.indices >= 0) {
            indices = ReadAccessor(primitive.indices, &ToIndex);
        } else {
            Require(vertexCount <= numbersLeft, "a mesh is too large");
            numbersLeft -= vertexCount;
            indices.resize(vertexCount);
            std::iota(indices.begin(), indices.end(), 0);
        }
        Require(indices.size() % 3 == 0, "a triangle is cut short");
        for (uint32_t& index : indices) {
            // Tested against the primitive's own range before shifting. With 50 vertices starting
            // at 100, index 49 becomes 149, and 50 is refused.
            Require(index < vertexCount, "a triangle's index is out of range");
            index += static_cast<uint32_t>(firstVertex);
        }
        // The picture is the same after mirroring, and our front faces run the other way round.
        for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
        return indices;
    }

    // Adds each node before its children, so a parent's index is smaller than its child's, which
    // the template code relies on. The call for a leaf's empty list counts as a level too, so a
    // chain of nodes can be at most 90 long.
    void ReadNodes(const std::vector<int>& siblings, int parent, int depth) {
        Require(depth <= kMaxDepth, "its nodes are nested too deeply");
        Names names;
        for (const int index : siblings) {
            const tinygltf::Node& source = Item(file.nodes, index, "node");
            Require(nodeIndices[index] < 0, "a node has two parents");
            // Set before the children are read, so a node that leads back to itself is refused
            // above instead of being followed without end.
            nodeIndices[index] = static_cast<int>(model.nodes.size());

            ModelNode node;
            node.name = names.Claim(source.name, "node");
            node.path = parent < 0 ? node.name : model.nodes[parent].path + '/' + node.name;
            node.parent = parent;
            Require(source.mesh < static_cast<int>(model.meshes.size()), "a node's mesh is out of range");
            node.mesh = source.mesh;
            ReadPlacement(source, node);
            model.nodes.push_back(std::move(node));
            ReadNodes(source.children, nodeIndices[index], depth + 1);
        }
    }

    static void ReadPlacement(const tinygltf::Node& source, ModelNode& node) {
        if (source.translation.size() == 3) node.position = ToPoint(source.translation.data());
        if (source.rotation.size() == 4) node.rotation = Normalized(ToRotation(source.rotation.data()));
        if (source.scale.size() == 3) node.scale = ToScale(source.scale.data());
        if (source.matrix.size() == 16) {
            glm::vec3 scale, position, skew;
            glm::quat rotation;
            glm::vec4 perspective;
            // The test for a matrix without an inverse is absolute, and would refuse a model scaled to centimetres.
            glm::mat4 matrix = ToGlm(ToMatrix(source.matrix.data()));
            // With an even scale of 0.01, size is 0.01, the axes get length 1, and the scale of 1
            // found by decompose is multiplied back to 0.01. The position column is not divided
            // and needs no such step. If the first axis is zero, size > 0 fails before decompose
            // runs.
            const float size = glm::length(glm::vec3(matrix[0]));
            for (int axis = 0; axis < 3; ++axis) matrix[axis] /= size;
            Require(size > 0 && glm::decompose(matrix, scale, rotation, position, skew, perspective),
                    "a node's matrix is no placement");
            node.position = FromGlm(position);
            node.rotation = Normalized(FromGlm(rotation));
            node.scale = FromGlm(scale * size);
        }
        Require(IsFinite(node.position) && IsFinite(node.scale), "a number is not finite");
    }

    // Bones go to the node but bind poses to its mesh, so two nodes can draw one mesh with
    // different bones as long as their bind poses are equal.
    void ReadSkin(const tinygltf::Skin& skin, ModelNode& node) {
        for (const int joint : skin.joints) {
            node.bones.push_back(Item(nodeIndices, joint, "node"));
            Require(node.bones.back() >= 0, "a bone is not part of the scene");
        }
        std::vector<Matrix4> bindPoses(node.bones.size());
        if (skin.inverseBindMatrices >= 0) bindPoses = ReadAccessor(skin.inverseBindMatrices, &ToMatrix);
        Require(bindPoses.size() >= node.bones.size(), "a bone has no bind pose");
        bindPoses.resize(node.bones.size());

        MeshData& mesh = model.meshes[node.mesh].data;
        Require(mesh.bindPoses.empty() || mesh.bindPoses == bindPoses, "a mesh has two different skins");
        Require(!mesh.boneWeights.empty(), "a skinned mesh has no weights");
        for (const BoneWeight& vertex : mesh.boneWeights) {
            const auto& joints = vertex.bones;
            // A vertex names its joints by their place in the skin's list. A skin without joints
            // fails here for any vertex, so a mesh that passes has bind poses, which Read takes as
            // the sign of a skin.
            Require(*std::max_element(joints.begin(), joints.end()) < bindPoses.size(), "a joint is out of range");
        }
        mesh.bindPoses = std::move(bindPoses);
    }

    // Gathers a node's channels into one track, where a later channel for the same target replaces
    // an earlier one. The map is keyed by the model's index, so tracks of parents come before
    // those of children.
    std::vector<BoneTrack> ReadTracks(const tinygltf::Animation& animation) {
        std::map<int, BoneTrack> byNode;
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            if (channel.target_node < 0 || Item(nodeIndices, channel.target_node, "node") < 0) continue;
            const tinygltf::AnimationSampler& sampler = Item(animation.samplers, channel.sampler, "sampler");
            BoneTrack& track = byNode[nodeIndices[channel.target_node]];
            if (channel.target_path == "translation") track.position = ReadKeys(sampler, &ToPoint);
            if (channel.target_path == "rotation") track.rotation = ReadKeys(sampler, &ToRotation);
            if (channel.target_path == "scale") track.scale = ReadKeys(sampler, &ToScale);
        }

        std::vector<BoneTrack> tracks;
        for (auto& [node, track] : byNode) {
            track.path = model.nodes[node].path;
            tracks.push_back(std::move(track));
        }
        return tracks;
    }

    template <class T>
    Keys<T> ReadKeys(const tinygltf::AnimationSampler& sampler, T (*convert)(const double*)) {
        Keys<T> keys{ReadAccessor(sampler.input, &ToFloat), ReadAccessor(sampler.output, convert)};
        if (sampler.interpolation == "STEP") keys.interpolation = Interpolation::Step;
        if (sampler.interpolation == "CUBICSPLINE") keys.interpolation = Interpolation::Cubic;
        // A cubic key has a tangent in, a value and a tangent out, so 4 keys need 12 values. The
        // tangents can share the values' converter, as it only changes signs.
        const size_t valuesPerKey = keys.interpolation == Interpolation::Cubic ? 3 : 1;
        Require(keys.values.size() == keys.times.size() * valuesPerKey, "a clip's times and values differ in number");
        Require(std::is_sorted(keys.times.begin(), keys.times.end()), "a clip's keys are out of order");
        return keys;
    }

    const tinygltf::Model file;
    /// For each node of the file its place in the model, or -1 outside the scene.
    std::vector<int> nodeIndices;
    // Never refilled: data counts again each time it is read, so many references to one large
    // accessor use this up.
    size_t numbersLeft = kMaxNumbers;
    ModelData model;
};

}  // namespace

ModelData ReadGltf(std::string_view bytes) {
    return GltfReader(bytes).Read();
}

}  // namespace engine
