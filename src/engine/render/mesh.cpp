/*
 * Holds mesh data and works out its bounds, soundness and device copy on demand. Edit drops the
 * first two and moves the version on, which tells OnDevice to upload again.
 */
#include "engine/render/mesh.h"

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/render/gpu/geometry.h"

namespace engine {

MIREL_REGISTER(Mesh);

Mesh::Mesh(MeshData data) : data(std::move(data)) {}

Mesh::~Mesh() = default;

MeshData& Mesh::Edit() {
    // Skips 0 on overflow, because `deviceVersion` uses it for never stored: 4294967295 is
    // followed by 1.
    if (++version == 0) version = 1;
    bounds.reset();
    sound.reset();
    return data;
}

const Bounds& Mesh::GetBounds() const {
    if (bounds) return *bounds;
    // Starting at a vertex keeps the origin out of the box; an empty mesh gets a point at the
    // origin.
    Vector3 min = data.positions.empty() ? Vector3{} : data.positions.front();
    Vector3 max = min;
    for (const Vector3& position : data.positions) {
        min = Min(min, position);
        max = Max(max, position);
    }
    return bounds.emplace(Bounds::MinMax(min, max));
}

bool Mesh::IsSound() const {
    if (sound) return *sound;
    const std::string fault = data.FindFault();
    sound = fault.empty();
    if (!fault.empty()) Log::Error("Mesh '{}' cannot be drawn: {}", Name(), fault);
    return fault.empty();
}

gpu::Geometry& Mesh::OnDevice() const {
    if (!device) device = std::make_unique<gpu::Geometry>();
    if (std::exchange(deviceVersion, version) != version) device->Store(data);
    return *device;
}

}  // namespace engine
