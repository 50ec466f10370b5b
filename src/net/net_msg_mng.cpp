#include "net/net_msg_mng.h"

#include "engine/core/frame.h"
#include "net/codec/byte_ar_b.h"
#include "net/msg_hander.h"
#include "net/net_center.h"

namespace {

/// Hands out the numbers above `floor` up to `top`, over and over.
class SequenceCounter {
public:
    constexpr SequenceCounter(std::uint32_t floor, std::uint32_t top) : floor(floor), top(top), last(floor) {}

    std::uint32_t Next() {
        if (last >= top) Reset();
        return ++last;
    }

    void Reset() { last = floor; }

private:
    std::uint32_t floor;
    std::uint32_t top;
    std::uint32_t last;
};

SequenceCounter serializeID(0, 990'000);
SequenceCounter unLockSerializeID(1'000'000, 10'000'000);

/// Made on first use and so destroyed before the statics of any file: its socket's thread has ended when they go.
std::unique_ptr<NetCenter>& Center() {
    static std::unique_ptr<NetCenter> netCenter;
    return netCenter;
}

/// The connection goes with the run: its socket's thread ends, and the next run starts without a facade, flags or
/// numbers of this one.
void CloseDown() {
    if (Center()) Center()->UnRegist();
    Center() = nullptr;
    NetMsgMng::current = nullptr;
    NetCenter::ResetFlags();
    serializeID.Reset();
    unLockSerializeID.Reset();
}

const engine::Frame::System closeDown{engine::Frame::Phase::Restart, &CloseDown};

}  // namespace

std::shared_ptr<NetMsgMng> NetMsgMng::CreateNew(const std::string& server, std::uint32_t port) {
    if (current) return current;
    auto facade = std::make_shared<NetMsgMng>();
    facade->Init(server, port);
    return facade;
}

void NetMsgMng::Init(const std::string& server, std::uint32_t port) {
    ReCreateNetCenter(server, port);
    MsgHander::Init();
}

void NetMsgMng::ReCreateNetCenter(const std::string& ip, std::uint32_t port) {
    if (Center()) Center()->UnRegist();
    Center() = std::make_unique<NetCenter>();
    Center()->init(ip, port);
}

void NetMsgMng::ConectServer(const std::string& ip, std::uint32_t port) {
    ReCreateNetCenter(ip, port);
    Center()->start_connect(ip, port);
}

void NetMsgMng::SendMsg(const Pt* pt) {
    if (Center()) Center()->send(pt);
}

void NetMsgMng::SendLuaMsg(ByteView msg) {
    if (Center()) Center()->send(msg);
}

void NetMsgMng::ConectClose() {
    if (Center()) Center()->close();
}

void NetMsgMng::ForceConnectClose() {
    if (!Center()) throw std::logic_error("there is no connection manager to close");
    Center()->ForceClose();
}

std::uint32_t NetMsgMng::CreateNewSerializeID() {
    return serializeID.Next();
}

std::uint32_t NetMsgMng::CreateNewUnLockSerializeID() {
    return unLockSerializeID.Next();
}

void NetMsgMng::ResetSerializeID() {
    serializeID.Reset();
}

void NetMsgMng::ResetUnLockSerializeID() {
    unLockSerializeID.Reset();
}

float NetMsgMng::b2f(ByteView bytes) {
    return ByteAr_b::b2f(bytes);
}

NetMsgMng::Bytes NetMsgMng::f2b(float fValue) {
    return ByteAr_b::f2b(fValue);
}
