#pragma once

#include <memory>
#include <vector>

#include "engine/core/callback.h"
#include "net/pt.h"

/// The dispatcher: turns received bodies into messages for their handlers, and hands those that ask for it to the
/// scripts. Main thread only, except for PutCmd.
namespace MsgHander {

using qz::net::NetBase::Pt;
using Handler = engine::Callback<void(const std::shared_ptr<Pt>&)>;

/// Gives one object of each class that can be received. protocol/prototypes.cpp sets it.
inline std::vector<std::shared_ptr<Pt>> (*makePrototypes)() = nullptr;

/// Gets every body whose first payload byte is 1, whole and after its handlers. The script host sets it.
inline engine::Callback<void(qz::net::NetBase::ByteView)> toScripts;

/// Drops all handlers and queued bodies, and runs RegistAll.
void Init();

/// Fills the table of prototypes.
void RegistAll();

/// Handlers run in the order of registration and share one message, which they may keep. An id without a prototype is
/// refused with an error in the log. A handler whose object is gone (see Callback) is not called, and is dropped.
void Regist(int head, Handler action);

/// Removes the first match. It is not called any more, even for the message that is being dispatched.
void UnRegist(int head, const Handler& action);

/// How many handlers are registered, over all ids; a scene that is left must leave it where it was.
std::size_t HandlerCount();

/// Queues one body: id, sequence number and payload. Any thread.
void PutCmd(qz::net::NetBase::Bytes bytes);

/// Dispatches the bodies that are queued now. A handler that throws, or the scripts' entry, is logged and costs only
/// its own call. A body that cannot be decoded is logged and dropped, and the rest wait for the next call.
void Update();

/// Dispatches one body; a decoding failure reaches the caller.
void ProcMsg(qz::net::NetBase::ByteView bts);

namespace detail {

/// The message class of a handler's parameter, and how a received message becomes that parameter.
template <class Message>
struct Parameter {
    static constexpr int kId = Message::kId;
    static const Message& From(const std::shared_ptr<Pt>& pt) { return static_cast<const Message&>(*pt); }
};

template <class Message>
struct Parameter<std::shared_ptr<Message>> {
    static constexpr int kId = Message::kId;
    static std::shared_ptr<Message> From(const std::shared_ptr<Pt>& pt) {
        return std::static_pointer_cast<Message>(pt);
    }
};

template <class T, class Owner, class Arg>
Handler Adapt(T* object, void (Owner::*method)(const Arg&)) {
    const engine::Callback<void(const Arg&)> typed(object, method);
    return Handler::Like(typed, [typed](const std::shared_ptr<Pt>& pt) { typed(Parameter<Arg>::From(pt)); });
}

}  // namespace detail

/// Registers a method for the message class that it takes: `void S2C_Ping(const pt_ping_a10a&)`, or
/// `(const std::shared_ptr<pt_ping_a10a>&)` to keep the message.
template <class T, class Owner, class Arg>
void Regist(T* object, void (Owner::*method)(const Arg&)) {
    Regist(detail::Parameter<Arg>::kId, detail::Adapt(object, method));
}

template <class T, class Owner, class Arg>
void UnRegist(T* object, void (Owner::*method)(const Arg&)) {
    UnRegist(detail::Parameter<Arg>::kId, detail::Adapt(object, method));
}

}  // namespace MsgHander
