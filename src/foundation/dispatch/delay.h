#pragma once

#include "engine/core/behaviour.h"

/// Hides its object when it starts and shows it again after a while.
class Delay : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Delay>& fields);

    float delayTime = 1;

private:
    void OnStart() override;
    void DelayFunc();
};
