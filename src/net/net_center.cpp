/*
 * Ties one socket to the static connection flags and to the dispatcher. init creates the socket
 * and must come before start_connect, which throws without one. From then on the socket's events
 * move the flags, and received bodies go on to MsgHander, while sends pass through only when
 * `connected` is set.
 */
#include "net/net_center.h"

#include "foundation/utils/utils.h"
#include "net/msg_hander.h"
#include "net/my_socket_net.h"
#include "net/resolver.h"

using namespace qz::net::NetBase;

NetCenter::NetCenter() = default;

NetCenter::~NetCenter() {
    UnRegist();
}

void NetCenter::init(const std::string& server, std::uint32_t port) {
    UnRegist();
    isConnectedFaild = false;
    net = std::make_unique<MySocketNet>(server, port);
    // The handlers are bound to this object, so UnRegist has to detach them before it is
    // destroyed.
    net->Error.Add(this, &NetCenter::OnError);
    net->Received.Add(this, &NetCenter::OnReceived);
    net->ConnectFailed.Add(this, &NetCenter::OnConnectFailed);
    net->Connected.Add(this, &NetCenter::OnConnected);
    net->Closed.Add(this, &NetCenter::OnClosed);
}

void NetCenter::UnRegist() {
    if (!net) return;
    // OnError reads `net` on the socket's thread, so the handlers must have ended before it changes.
    net->ClearHandlers();
    net = nullptr;
}

void NetCenter::start_connect(const std::string& ip, std::uint32_t port) {
    if (!net) throw std::logic_error("the connection manager has no socket");
    isConnectedFaild = false;
    try {
        // Connect throws for anything but an address literal, so a host name is resolved first.
        net->server = ResolveIPv4(ip);
        net->port = port;
        net->Connect();
    } catch (...) {
        // Otherwise the flags would read as "still connecting" for ever.
        MarkFailed();
        throw;
    }
}

void NetCenter::send(const Pt* pt) {
    if (connected && net) net->Send(pt);
}

void NetCenter::send(ByteView msgBytes) {
    if (connected && net) net->Send(msgBytes);
}

void NetCenter::close() {
    if (!connected) return;
    isConnectedFaild = true;
    if (net) ForceClose();
}

void NetCenter::ForceClose() {
    MarkFailed();
    if (!net) return;
    net->Close();
    // A connect that completed just before the close has cleared the flag again.
    MarkFailed();
}

void NetCenter::MarkFailed() {
    connected = false;
    isConnectedFaild = true;
}

void NetCenter::OnConnected(MySocketNet&, EventArgs&) {
    isConnectedFaild = false;
    connected = true;
}

void NetCenter::OnConnectFailed(MySocketNet&, NetErr& args) {
    MarkFailed();
    Utils::DebugLog("OnConnectFailed error = " + args.err);
}

void NetCenter::OnClosed(MySocketNet&, EventArgs&) {
    connected = false;
}

void NetCenter::OnReceived(MySocketNet&, PtMsg& args) {
    // The bytes may be moved out because this is the only subscriber of Received.
    MsgHander::PutCmd(std::move(args.bytes));
}

void NetCenter::OnError(MySocketNet&, NetErr&) {
    // A handler may close the socket but must not destroy it, so `net` stays in place here.
    if (isReConnecteding) close();
}
