#include "engine/device/phone.h"

#include "engine/device/stand_in_phone.h"

namespace engine {
namespace {

std::shared_ptr<Phone> current;

}  // namespace

Phone& Phone::Current() {
    if (!current) StandInPhone::InstallNew();
    return *current;
}

void Phone::Install(std::shared_ptr<Phone> phone) {
    current = std::move(phone);
}

}  // namespace engine
