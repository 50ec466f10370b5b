#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "net/net_events.h"

namespace qz::net::NetBase {

class Pt;

/// The TCP client of one connection to the game server: it frames what is sent and delivers the bodies that arrive.
///
/// Its operations belong to the main thread, and handlers are attached before Connect. Events fire on the socket's own
/// thread, except those that an operation raises before it returns. A handler may call Close, but must not destroy
/// the socket.
class MySocketNet {
public:
    /// The size of the length word.
    static constexpr std::size_t HEADER_SIZE = 4;
    /// How many bytes may wait to be sent.
    static constexpr std::size_t MAX_SEND_SIZE = 262'144;
    /// The longest frame that a peer may announce.
    static constexpr std::size_t kMaxFrameSize = 16 << 20;

    MySocketNet();
    MySocketNet(std::string server, std::uint32_t port);
    /// Shuts the connection down without an event and ends the thread.
    virtual ~MySocketNet();

    /// Whether the connect has started; `Connected` or `ConnectFailed` follows. Throws, without an event, when
    /// `server` is no address literal.
    bool Connect();

    /// Starts the receive loop of a connected socket, unless it runs. A successful connect does this by itself.
    void Receive();

    /// Both drop the frame while not connected, and throw std::length_error when it does not fit the send buffer.
    void Send(const Pt* pt);
    /// `data` is a whole body: id, sequence number and payload.
    void Send(ByteView data);

    void Close();

    /// Empties all events. Once it has returned, no handler is running or will run.
    void ClearHandlers();

    /// The address-family probe: "ADDRESS&&ipv4" or "ADDRESS&&ipv6".
    static std::string GetIPv6(const std::string& mHost, const std::string& mPort);

    std::string server = "127.0.0.1";
    std::uint32_t port = 5000;

    NetEvent<NetErr> Error;
    NetEvent<NetErr> Info;
    NetEvent<PtMsg> Received;
    NetEvent<NetErr> ConnectFailed;
    NetEvent<EventArgs> Connected;
    NetEvent<EventArgs> Closed;

protected:
    virtual void OnError(std::string_view err_str);
    virtual void OnInfo(std::string_view info_str);
    virtual void OnReceived(Bytes pt);
    virtual void OnConnectFailed(const std::exception& e, EventArgs eventArgs);
    virtual void OnConnected(EventArgs eventArgs);
    virtual void OnClosed(EventArgs e);

private:
    class IoThread;
    class Connection;

    struct Address {
        std::string ip;
        bool isIPv6 = false;
    };

    Address getIPType(const std::string& serverIp, const std::string& serverPorts);
    void SendFrame(ByteView head, ByteView rest);

    /// Scrambles every length word, sent and received.
    const std::uint32_t PswCode;
    std::unique_ptr<IoThread> ioThread;
    /// Changes only on the socket's thread and while the main thread waits for that, so both may read it.
    std::shared_ptr<Connection> connection;
};

}  // namespace qz::net::NetBase
