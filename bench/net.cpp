// The whole receive path, from the socket to a handler, beside a bare blocking socket that takes the same stream.

#include <benchmark/benchmark.h>

#include <thread>
#include <utility>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include "engine/device/settings.h"
#include "net/msg_hander.h"
#include "net/net_msg_mng.h"
#include "protocol/messages/pt_scene_move_c001.h"

namespace {

using namespace qz::net::NetBase;
using asio::ip::tcp;

constexpr int kFrames = 100'000;

/// A loopback server that writes all the frames to one client.
class Peer {
public:
    // The stream is built once and sent again in each iteration, so encoding is not part of the
    // measured work.
    Peer() {
        pt_scene_move_c001 move;
        move.point_list = {{1, 0, 2}, {5, 0, 8}};
        const Bytes payload = move.toBinary();
        for (std::uint32_t seq = 0; seq < kFrames; ++seq) {
            // The length counts the whole frame: 4 bytes for itself, 2 for the id, 4 for the
            // sequence number, then the payload.
            stream.write_int(static_cast<std::uint32_t>(10 + payload.size()));
            stream.write_short(move.GetID());
            stream.write_int(seq);
            stream.write_bytes(payload);
        }
    }

    tcp::endpoint Endpoint() const { return acceptor.local_endpoint(); }

    // The thread takes one client, writes the stream and closes the connection. The returned
    // jthread joins when it is destroyed, so the caller must connect before it lets go of it.
    [[nodiscard]] std::jthread Serve() {
        return std::jthread([this] {
            tcp::socket client = acceptor.accept();
            asio::write(client, asio::buffer(stream.data));
        });
    }

private:
    asio::io_context context;
    // Port 0 lets the system choose a free port, which Endpoint reads back.
    tcp::acceptor acceptor{context, tcp::endpoint(asio::ip::address_v4::loopback(), 0)};
    ByteWriter stream;
};

void Dispatch(benchmark::State& state) {
    // The peer's length words are not masked; the code of the run before comes back after.
    const std::int64_t code = engine::Settings::GetInt("pswCode");
    engine::Settings::Set("pswCode", std::int64_t{0});
    Peer peer;
    NetMsgMng::CreateNew("127.0.0.1", peer.Endpoint().port());
    int handled = 0;
    const MsgHander::Handler count = [&](const std::shared_ptr<Pt>&) { ++handled; };
    MsgHander::Regist(pt_scene_move_c001::kId, count);

    for (auto _ : state) {
        const std::jthread server = peer.Serve();
        NetMsgMng::ConectServer("127.0.0.1", peer.Endpoint().port());
        // Update is called until the handler has counted the last frame, so the time covers the
        // stream up to its final handler call. A frame that never arrived would keep the loop
        // going.
        for (handled = 0; handled < kFrames; std::this_thread::yield()) MsgHander::Update();
        NetMsgMng::ConectClose();
    }
    MsgHander::UnRegist(pt_scene_move_c001::kId, count);
    engine::Settings::Set("pswCode", code);
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void RawSocket(benchmark::State& state) {
    Peer peer;
    asio::io_context context;
    std::uint8_t lengthWord[4];
    std::uint8_t body[256];

    for (auto _ : state) {
        const std::jthread server = peer.Serve();
        tcp::socket socket(context);
        socket.connect(peer.Endpoint());
        for (int frame = 0; frame < kFrames; ++frame) {
            asio::read(socket, asio::buffer(lengthWord));
            // The length word has been read already, so its 4 bytes come off. The rest must fit
            // into body, as asio cuts the buffer to the array's size.
            asio::read(socket, asio::buffer(body, LoadBigEndian<std::uint32_t>(lengthWord) - sizeof lengthWord));
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// Wall time, because part of the work happens on the server's thread.
BENCHMARK(Dispatch)->Name("Net/Dispatch")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RawSocket)->Name("Net/RawSocket")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
