#include "engine/device/phone.h"

#include "engine/core/frame.h"
#include "engine/device/stand_in_phone.h"

namespace engine {
namespace {

std::shared_ptr<Phone> current;

/// The next run finds a new stand-in, without the calls and callbacks of this one.
void Forget() {
    current = nullptr;
}

const Frame::System forget{Frame::Phase::Restart, &Forget};

}  // namespace

Phone& Phone::Current() {
    if (!current) StandInPhone::InstallNew();
    return *current;
}

void Phone::Install(std::shared_ptr<Phone> phone) {
    current = std::move(phone);
}

}  // namespace engine
