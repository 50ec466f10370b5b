#include "foundation/debug/time_scale_keys.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/device/input.h"

using namespace engine;

void SteerTimeScaleByKeys() {
    if (Input::GetKey(Key::Minus)) {
        Time::SetScale(std::max(Time::Scale() - 0.01f, 0.f));
    } else if (Input::GetKey(Key::Equals)) {
        Time::SetScale(std::min(Time::Scale() + 0.01f, 10.f));
    }

    if (Input::GetKey(Key::Alpha0)) {
        Time::SetScale(0);
    } else if (Input::GetKey(Key::Alpha9)) {
        Time::SetScale(1);
    }
}
