#include "platform/sdk/ios_shield.h"

#include "engine/device/settings.h"

namespace IOSShield {
namespace {

/// Nothing tells this build which server it talks to.
constexpr std::string_view kCurrentAddress;

}  // namespace

std::string testIPOne() {
    return engine::Settings::GetString("testIPOne");
}

bool CurPlaformNeedShield() {
    return false;
}
bool CurPlaformNeedShieldNpc() {
    return false;
}
bool CurIpNeedShield() {
    return !kCurrentAddress.empty() && kCurrentAddress == testIPOne();
}

bool CDKRewardIsShield() {
    return CurPlaformNeedShield() || CurIpNeedShield();
}
bool ChargeReturnRewardNpcIsShield(int npc) {
    return npc == npcID && CurPlaformNeedShieldNpc();
}
bool WeiXinIsShield() {
    return CurPlaformNeedShield() || CurIpNeedShield();
}

}  // namespace IOSShield
