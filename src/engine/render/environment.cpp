#include "engine/render/environment.h"

#include "engine/core/class_info.h"
#include "engine/core/frame.h"
#include "engine/render/material.h"

namespace engine {
namespace {

/// In the order in which they were enabled; the last one is in force.
std::vector<const SceneEnvironment*> enabledEnvironments;

/// What was set in code goes with the run; what the scenes set has gone with their objects.
void ClearEnvironment() {
    Environment::Current() = {};
}

const Frame::System clearEnvironment{Frame::Phase::Restart, &ClearEnvironment};

}  // namespace

MIREL_REGISTER(SceneEnvironment);

void Fog::Describe(Fields<Fog>& fields) {
    fields.Add("enabled", &Fog::enabled)
        .Add("mode", &Fog::mode)
        .Add("color", &Fog::color)
        .Add("start", &Fog::start)
        .Add("end", &Fog::end)
        .Add("density", &Fog::density);
}

void Environment::Describe(Fields<Environment>& fields) {
    fields.Add("fog", &Environment::fog)
        .Add("ambientLight", &Environment::ambientLight)
        .Add("skyBox", &Environment::skyBox);
}

Environment& Environment::Current() {
    static Environment current;
    return current;
}

void SceneEnvironment::Describe(Fields<SceneEnvironment>& fields) {
    fields.Add("environment", &SceneEnvironment::environment);
}

void SceneEnvironment::OnEnable() {
    enabledEnvironments.push_back(this);
    Environment::Current() = environment;
}

void SceneEnvironment::OnDisable() {
    const bool wasInForce = !enabledEnvironments.empty() && enabledEnvironments.back() == this;
    std::erase(enabledEnvironments, this);
    if (!wasInForce) return;
    Environment::Current() = enabledEnvironments.empty() ? Environment{} : enabledEnvironments.back()->environment;
}

}  // namespace engine
