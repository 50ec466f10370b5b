// The light and the scene's environment.

#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "script/wrap.h"

using namespace engine;

MIREL_WRAP(Light) {
    vm.Class<Light, Behaviour>("Light").Variable<&Light::color>("color").Variable<&Light::intensity>("intensity");
}

// Each accessor asks for Environment::Current() when it is called and keeps no reference, so a
// script acts on the environment that is current at that moment. Lambdas are needed because the
// values are fields of that object, some of them nested in fog.
MIREL_WRAP(RenderSettings) {
    vm.Library("RenderSettings")
        .Getter("fog", [] { return Environment::Current().fog.enabled; })
        .Setter("fog", [](bool enabled) { Environment::Current().fog.enabled = enabled; })
        .Getter("fogColor", [] { return Environment::Current().fog.color; })
        .Setter("fogColor", [](Color color) { Environment::Current().fog.color = color; })
        .Getter("ambientLight", [] { return Environment::Current().ambientLight; })
        .Setter("ambientLight", [](Color color) { Environment::Current().ambientLight = color; });
}
