#pragma once

#include <string>

/// Tells which features stay hidden on iOS while a build is in review. This build hides none.
namespace IOSShield {

/// The NPC who hands out the charge-return reward.
inline constexpr int npcID = 520017;

/// The review's server address, from the setting of this name.
std::string testIPOne();

bool CurPlaformNeedShield();
bool CurPlaformNeedShieldNpc();
bool CurIpNeedShield();

bool CDKRewardIsShield();
bool ChargeReturnRewardNpcIsShield(int npc);
bool WeiXinIsShield();

}  // namespace IOSShield
