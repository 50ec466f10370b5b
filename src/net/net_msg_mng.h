#pragma once

#include <memory>
#include <string>

#include "net/pt.h"

/// The facade through which the game and the scripts use the network. Main thread only. Its state is static; an object
/// exists so that the root component can hold one.
class NetMsgMng {
public:
    using Bytes = qz::net::NetBase::Bytes;
    using ByteView = qz::net::NetBase::ByteView;
    using Pt = qz::net::NetBase::Pt;

    static constexpr std::uint32_t kDefaultPort = 8000;

    /// The facade that the root component holds; its `netMsgMng` reads and writes this.
    static inline std::shared_ptr<NetMsgMng> current;

    /// `current`, or while that is empty a new, initialised facade.
    static std::shared_ptr<NetMsgMng> CreateNew(const std::string& server, std::uint32_t port);

    /// Makes the connection manager and resets the dispatcher, without connecting.
    void Init(const std::string& server, std::uint32_t port);
    void UnRegist() {}

    /// Shuts the old connection down but leaves NetCenter::Connected, so that a change of server is no lost connection.
    static void ReCreateNetCenter(const std::string& ip, std::uint32_t port);

    /// Starts to connect; NetCenter's flags tell how it went. Throws for a name that does not resolve.
    static void ConectServer(const std::string& ip, std::uint32_t port = kDefaultPort);

    /// Encodes before it returns, and drops the message while not connected. Throws when a field is too long or the
    /// send buffer too full.
    static void SendMsg(const Pt& pt) { SendMsg(&pt); }
    static void SendMsg(const Pt* pt);

    /// `msg` is a whole body: id, sequence number and payload.
    static void SendLuaMsg(ByteView msg);

    static void ConectClose();
    /// Also ends a connect that is under way. Throws before Init.
    static void ForceConnectClose();

    /// 1 to 990,000, and round again.
    static std::uint32_t CreateNewSerializeID();
    /// 1,000,001 to 10,000,000, and round again.
    static std::uint32_t CreateNewUnLockSerializeID();
    static void ResetSerializeID();
    static void ResetUnLockSerializeID();

    static float b2f(ByteView bytes);
    static Bytes f2b(float fValue);
};
