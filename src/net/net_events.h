#pragma once

#include <string>

#include "engine/core/event.h"
#include "net/codec/bytes.h"

namespace qz::net::NetBase {

class MySocketNet;

struct EventArgs {};

/// One received body: id, sequence number and payload. The last subscriber may move the bytes out.
struct PtMsg : EventArgs {
    Bytes bytes;
};

struct NetErr : EventArgs {
    std::string err;
};

/// An event of the socket; its handlers get the sender and the argument.
template <class Args>
using NetEvent = engine::Event<MySocketNet&, Args&>;

template <class Args>
using NetEventHandler = typename NetEvent<Args>::Handler;

}  // namespace qz::net::NetBase
