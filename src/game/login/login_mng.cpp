/*
 * Registers the sign-in handlers with the message dispatcher and carries their results into the
 * root component. The player's record message creates the main player manager, and the first-login
 * flag is then written into that manager's record, so the record has to come first. A ping stores
 * its start time on the root, and the answer turns it into the measured delay. The manager keeps
 * no record or time of its own; that state lives in GameCenter.
 */
#include "game/login/login_mng.h"

#include <limits>

#include "engine/core/log.h"
#include "game/game_center.h"
#include "net/msg_hander.h"
#include "net/net_msg_mng.h"
#include "protocol/messages/pt_login_ui_f182.h"
#include "protocol/messages/pt_ping_a10a.h"
#include "protocol/messages/pt_usr_info_b102.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"

std::shared_ptr<LoginMng> LoginMng::CreateNew() {
    // The local copy holds the manager alive through the calls. Removing the handlers before Init
    // adds them keeps each one registered a single time.
    if (const std::shared_ptr<LoginMng> current = GameCenter::loginMng) {
        current->UnRegist();
        current->Init();
        return current;
    }
    auto created = std::make_shared<LoginMng>();
    // Init runs after make_shared and not in a constructor, where shared_from_this would not work
    // yet.
    created->Init();
    return created;
}

void LoginMng::Init() {
    MsgHander::Regist(this, &LoginMng::S2C_OnGetMainPlayerInfo);
    MsgHander::Regist(this, &LoginMng::S2C_Ping);
    MsgHander::Regist(this, &LoginMng::S2C_OnGetMainPlayerIsFirst);
}

void LoginMng::UnRegist() {
    MsgHander::UnRegist(this, &LoginMng::S2C_OnGetMainPlayerInfo);
    MsgHander::UnRegist(this, &LoginMng::S2C_Ping);
    MsgHander::UnRegist(this, &LoginMng::S2C_OnGetMainPlayerIsFirst);
}

void LoginMng::C2S_Ping() {
    const pt_ping_a10a ping;
    // The start is stored before the message leaves, so an answer cannot be measured from an older
    // one. There is only one start: a second ping before the answer replaces it.
    if (GameCenter::instance) GameCenter::instance->PingStartTime(GameCenter::PingClockTicks());
    NetMsgMng::SendMsg(ping);
}

void LoginMng::S2C_Ping(const pt_ping_a10a&) {
    if (!GameCenter::instance) return;
    GameCenter& root = *GameCenter::instance;
    // The scripts may have written any start; the difference saturates instead of overflowing.
    std::int64_t elapsed = 0;
    if (__builtin_sub_overflow(GameCenter::PingClockTicks(), root.PingStartTime(), &elapsed)) {
        elapsed = std::numeric_limits<std::int64_t>::max();
    }
    // Integer division drops the rest: 125000 ticks give 12. A saturated difference gives
    // 922337203685477.
    root.PingTime(elapsed / 10000);
}

void LoginMng::S2C_OnGetMainPlayerInfo(const pt_usr_info_b102& message) {
    // The new manager is stored in the root before ApplySubData runs, so code that this call
    // reaches through GameCenter finds the new player.
    GameCenter::mainPlayerMng = MainPlayerMng::CreateNew(std::make_shared<MainPlayerInfo>(message));
    GameCenter::mainPlayerMng->ApplySubData();
}

void LoginMng::S2C_OnGetMainPlayerIsFirst(const pt_login_ui_f182& message) {
    if (!GameCenter::mainPlayerMng) {
        engine::Log::Warning("The first-login flag {0} came before the player's record, and is ignored",
                             message.is_first);
        return;
    }
    if (const auto& info = GameCenter::mainPlayerMng->MainPlayerInfo()) info->RefreshIsfirst(message.is_first);
}
