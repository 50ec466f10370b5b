/*
 * Relies on a CallLater timer that goes on counting while the object is inactive, as OnStart
 * deactivates it first.
 */
#include "foundation/dispatch/delay.h"

#include "engine/core/class_info.h"

MIREL_REGISTER(Delay);

void Delay::Describe(engine::Fields<Delay>& fields) {
    fields.Add("delayTime", &Delay::delayTime);
}

void Delay::OnStart() {
    Owner().SetActive(false);
    CallLater("DelayFunc", delayTime, {this, &Delay::DelayFunc});
}

void Delay::DelayFunc() {
    Owner().SetActive(true);
}
