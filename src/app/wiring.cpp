#include "app/wiring.h"

#include "engine/device/application.h"
#include "engine/packages/resources.h"

void StartApplication() {
    engine::Resources::Mount(engine::Application::AppFolder());
}
