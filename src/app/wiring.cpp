#include "app/wiring.h"

void StartApplication() {
    // TODO: open the application's built-in resources and load its first scene.
}
