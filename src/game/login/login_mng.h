#pragma once

#include <memory>

struct pt_login_ui_f182;
struct pt_ping_a10a;
struct pt_usr_info_b102;

/// Handles what the server says around signing in: the player's record, the first-login flag, and the answer to the
/// ping. Made once at start-up; its handlers stay registered for the whole run.
class LoginMng : public std::enable_shared_from_this<LoginMng> {
public:
    enum class ConnectServerType { Queue, Game };

    /// The root's manager with its handlers registered anew, or else a new one for the caller to store.
    static std::shared_ptr<LoginMng> CreateNew();
    void Init();
    void UnRegist();

    /// Sends a ping and counts it as waiting for an answer.
    void C2S_Ping();
    /// Measures the answer and forgets the pings that waited.
    void S2C_Ping(const pt_ping_a10a& message);
    void S2C_OnGetMainPlayerInfo(const pt_usr_info_b102& message);
    void S2C_OnGetMainPlayerIsFirst(const pt_login_ui_f182& message);

    /// Nothing in the client changes it, so a lost connection always starts the reconnect state.
    ConnectServerType CurConnectServerType() const { return curConnectServerType; }

private:
    ConnectServerType curConnectServerType = ConnectServerType::Queue;
};
