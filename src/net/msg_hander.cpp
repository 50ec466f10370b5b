#include "net/msg_hander.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "net/codec/big_endian.h"
#include "net/frame_layout.h"

namespace MsgHander {
namespace {

using namespace qz::net::NetBase;

struct Registration {
    /// Grows with every registration, so that a dispatch finds its place again in a list that has changed.
    std::uint64_t serial;
    Handler action;
};

/// The bodies on their way from the socket's thread. The lock is never held while one is handled: a handler that
/// connects anew waits for that thread, which may be waiting here.
class BodyQueue {
public:
    void Push(Bytes body) {
        const std::lock_guard lock(mutex);
        bodies.push_back(std::move(body));
    }

    std::optional<Bytes> Pop() {
        const std::lock_guard lock(mutex);
        if (bodies.empty()) return std::nullopt;
        Bytes body = std::move(bodies.front());
        bodies.pop_front();
        return body;
    }

    std::size_t Size() {
        const std::lock_guard lock(mutex);
        return bodies.size();
    }

    void Clear() {
        const std::lock_guard lock(mutex);
        bodies.clear();
    }

private:
    std::mutex mutex;
    std::deque<Bytes> bodies;
};

std::unordered_map<int, std::shared_ptr<Pt>> msgStructDic;
std::unordered_map<int, std::vector<Registration>> msgHandDictionary;
BodyQueue unHandMsgList;
std::uint64_t lastSerial = 0;
bool initialised = false;

/// Handlers and queued bodies of a run, and the scripts that took them, go with it; the prototypes stay.
void Forget() {
    msgHandDictionary.clear();
    unHandMsgList.Clear();
    initialised = false;
    toScripts = nullptr;
}

const engine::Frame::System forget{engine::Frame::Phase::Restart, &Forget};

/// The first registration for `id` that was made after the one with this serial.
const Registration* NextRegistration(int id, std::uint64_t serial) {
    const auto handlers = msgHandDictionary.find(id);
    if (handlers == msgHandDictionary.end()) return nullptr;
    for (const Registration& registration : handlers->second) {
        if (registration.serial > serial) return &registration;
    }
    return nullptr;
}

void CallHandlers(ByteView body) {
    const int id = LoadBigEndian<std::uint16_t>(&body[kBodyIdOffset]);
    const Registration* next = NextRegistration(id, 0);
    if (!next) return;

    const std::shared_ptr<Pt> message = msgStructDic.at(id)->createNew();
    message->seq = LoadBigEndian<std::uint32_t>(&body[kBodySeqOffset]);
    message->fromBinary(body.subspan(kBodyPayloadOffset));

    const std::uint64_t newestAtStart = lastSerial;
    while (next && next->serial <= newestAtStart) {
        const Registration current = *next;
        engine::Log::Guarded([&] { current.action(message); });
        next = NextRegistration(id, current.serial);
    }
}

/// Drops the handlers whose objects are gone.
void ForgetDead() {
    for (auto& [id, handlers] : msgHandDictionary) {
        std::erase_if(handlers, [](const Registration& registration) { return registration.action.IsDead(); });
    }
}

}  // namespace

void Init() {
    msgHandDictionary.clear();
    unHandMsgList.Clear();
    initialised = true;
    RegistAll();
}

void RegistAll() {
    if (!makePrototypes) return;
    for (const std::shared_ptr<Pt>& prototype : makePrototypes()) msgStructDic[prototype->GetID()] = prototype;
}

void Regist(int head, Handler action) {
    if (!msgStructDic.contains(head)) {
        return engine::Log::Error("编号为: {}的协议未在MsgHander中声明，无法注册事件！", head);
    }
    ForgetDead();
    msgHandDictionary[head].push_back({++lastSerial, std::move(action)});
}

std::size_t HandlerCount() {
    ForgetDead();
    std::size_t count = 0;
    for (const auto& [id, handlers] : msgHandDictionary) count += handlers.size();
    return count;
}

void UnRegist(int head, const Handler& action) {
    ForgetDead();
    const auto found = msgHandDictionary.find(head);
    if (found == msgHandDictionary.end()) return;

    std::vector<Registration>& handlers = found->second;
    const auto match = std::find_if(handlers.begin(), handlers.end(),
                                    [&](const Registration& registration) { return registration.action == action; });
    if (match != handlers.end()) handlers.erase(match);
}

void PutCmd(Bytes bytes) {
    unHandMsgList.Push(std::move(bytes));
}

void Update() {
    if (!initialised) return;
    // What arrives meanwhile waits, so that a flood cannot keep the frame from ending.
    for (std::size_t left = unHandMsgList.Size(); left > 0; --left) {
        const std::optional<Bytes> body = unHandMsgList.Pop();
        if (!body) return;
        // A body that cannot be decoded is dropped, and the rest wait for the next frame.
        if (!engine::Log::Guarded([&] { ProcMsg(*body); })) return;
    }
}

void ProcMsg(ByteView bts) {
    if (bts.size() < kBodyPayloadOffset) return;
    CallHandlers(bts);
    if (bts.size() > kBodyPayloadOffset && bts[kBodyPayloadOffset] == 1) {
        engine::Log::Guarded([&] { toScripts(bts); });
    }
}

}  // namespace MsgHander
