/*
 * Times a frame over pairs of objects, one with a component that moves it and one whose component
 * overrides nothing, so the result includes what idle components cost.
 */
#include "allocations.h"
#include "engine/core/behaviour.h"
#include "engine/core/frame.h"
#include "engine/core/time.h"

namespace {

using namespace engine;

class Mover : public Behaviour {
    void OnUpdate() override {
        Transform& transform = GetTransform();
        transform.SetPosition(transform.Position() + Vector3::forward * Time::Delta());
    }
};

class Idler : public Behaviour {};

void FrameUpdate(benchmark::State& state) {
    std::vector<Ref<SceneObject>> objects;
    // An argument of 1,000 makes 2,000 objects.
    for (int i = 0; i < state.range(0); ++i) {
        objects.emplace_back(SceneObject::Create())->AddComponent<Mover>();
        objects.emplace_back(SceneObject::Create())->AddComponent<Idler>();
    }
    // Work that new components need in their first frame stays out of the timing.
    Frame::Step(Time::kFixedDelta);
    {
        const bench::AllocationCounter counter(state);
        for (auto _ : state) Frame::Step(Time::kFixedDelta);
    }
    for (const Ref<SceneObject>& object : objects) Destroy(object);
    // Lets the destruction finish before the next benchmark.
    Frame::Step(Time::kFixedDelta);
}

BENCHMARK(FrameUpdate)->Name("Frame/Update")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
