#include "engine/math/random.h"

#include <random>

namespace engine::Random {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

Vector2 OnUnitCircle() {
    const float angle = Value() * 2 * kPi;
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace

void Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

float Value() {
    return std::uniform_real_distribution<float>()(Generator());
}

float Range(float min, float max) {
    return LerpUnclamped(min, max, Value());
}

int Range(int min, int max) {
    if (min == max) return min;
    using Distribution = std::uniform_int_distribution<int>;
    return (min < max ? Distribution(min, max - 1) : Distribution(max + 1, min))(Generator());
}

Vector2 InsideUnitCircle() {
    const float radius = std::sqrt(Value());
    return OnUnitCircle() * radius;
}

Vector3 OnUnitSphere() {
    const float z = Range(-1.f, 1.f);
    return ToVector3(OnUnitCircle() * std::sqrt(1 - z * z), z);
}

}  // namespace engine::Random
