#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "net/net_events.h"
#include "net/pt.h"

/// Manages one connection: owns its socket, keeps the flags that the game polls, and queues what arrives for the
/// dispatcher. The flags are shared by all instances and may be read on any thread.
class NetCenter {
public:
    NetCenter();
    ~NetCenter();

    /// True from the connect until it is closed here. A close by the peer shows only while reconnecting.
    static bool Connected() { return connected; }
    /// True after a failed connect or a close, until the next connect starts.
    static bool IsConnectedFaild() { return isConnectedFaild; }

    /// The root component's reconnection phase, in which any error of the socket closes the connection. The flag lives
    /// here because the socket's thread reads it.
    static bool IsReConnecteding() { return isReConnecteding; }
    static void SetIsReConnecteding(bool value) { isReConnecteding = value; }
    /// Back to the flags of a new run; for when no socket is left.
    static void ResetFlags() { connected = isConnectedFaild = isReConnecteding = false; }

    /// Makes the socket, without connecting.
    void init(const std::string& server, std::uint32_t port);

    /// Shuts the socket down without changing a flag. Once it has returned, nothing more arrives from that socket.
    void UnRegist();

    /// Resolves `ip` on this thread, which may block, and starts to connect. Throws when it has no IPv4 address.
    void start_connect(const std::string& ip, std::uint32_t port);

    /// Both drop the message silently while not connected.
    void send(const qz::net::NetBase::Pt* pt);
    void send(qz::net::NetBase::ByteView msgBytes);

    /// Does nothing while not connected.
    void close();
    void ForceClose();

    void reConnect() { connected = true; }
    void TIP() {}

private:
    using MySocketNet = qz::net::NetBase::MySocketNet;

    void OnConnected(MySocketNet& sender, qz::net::NetBase::EventArgs& args);
    void OnConnectFailed(MySocketNet& sender, qz::net::NetBase::NetErr& args);
    void OnClosed(MySocketNet& sender, qz::net::NetBase::EventArgs& args);
    void OnReceived(MySocketNet& sender, qz::net::NetBase::PtMsg& args);
    void OnError(MySocketNet& sender, qz::net::NetBase::NetErr& args);

    static void MarkFailed();

    static inline std::atomic<bool> connected = false;
    static inline std::atomic<bool> isConnectedFaild = false;
    static inline std::atomic<bool> isReConnecteding = false;

    std::unique_ptr<MySocketNet> net;
};
