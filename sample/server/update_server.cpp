/*
 * Runs an HTTP server on the local machine that hands out the files of a folder under `/update`
 * and answers account logins by checking their signature. The constructor sets up the routes and
 * binds the port before it starts the listening thread, and the destructor stops the server and
 * joins that thread. The path of each request is noted under a mutex, because the server's threads
 * write the list while `Requests` copies it.
 */
#include "update_server.h"

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/io/md5.h"
#include "platform/sdk/request_text.h"

namespace sample {

namespace {

// The stretch of the key that goes into a signature: its 2nd to 11th characters.
constexpr std::size_t kSecretStart = 1;
// For the key "abcdefghijklmnop" the stretch is "bcdefghijk", so a key needs at least 11
// characters.
constexpr std::size_t kSecretLength = 10;

}  // namespace

class UpdateServer::Impl {
public:
    // Throws when the folder is missing or the port cannot be bound. Both happen before the thread
    // starts, so a failed construction leaves nothing to join.
    Impl(std::uint16_t wanted, std::string folder, std::string key) : accountKey(std::move(key)) {
        if (!http.set_mount_point("/update", folder)) throw std::runtime_error("there is no folder " + folder);
        http.Get("/account/login",
                 [this](const httplib::Request& request, httplib::Response& answer) { Account(request, answer); });
        // Noted as each request arrives: a logger runs once the answer has gone, by when the client may have sent
        // its next request to another of the server's threads.
        http.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            const std::scoped_lock lock(mutex);
            requests.push_back(request.path);
            // Lets the request go on to its route or file.
            return httplib::Server::HandlerResponse::Unhandled;
        });
        // Port 0 asks for any free port; a given port is taken or the construction fails. Binding
        // here, not on the thread, makes `Port` right as soon as the constructor returns.
        port = wanted ? (http.bind_to_port("127.0.0.1", wanted) ? wanted : -1) : http.bind_to_any_port("127.0.0.1");
        if (port <= 0) throw std::runtime_error("cannot listen on port " + std::to_string(wanted));
        thread = std::thread([this] {
            http.listen_after_bind();
            // Set however the loop ends, so that the destructor does not wait forever for a loop
            // that has already failed.
            ended = true;
        });
    }

    ~Impl() {
        // A stop before the listening loop has begun would go unseen, and the loop would never end.
        while (!http.is_running() && !ended) std::this_thread::yield();
        http.stop();
        // The thread uses `http` and `ended`, so it must finish before the members go.
        thread.join();
    }

    // Every parameter except `Sign` itself counts toward the signature.
    void Account(const httplib::Request& request, httplib::Response& answer) const {
        std::vector<std::pair<std::string, std::string>> pairs;
        std::string sign;
        for (const auto& [key, value] : request.params) {
            if (key == "Sign") {
                sign = value;
            } else {
                pairs.emplace_back(key, value);
            }
        }
        // The length is tested first, so a key too short to hold the whole stretch refuses every
        // login and `Signature` is not called.
        const bool valid = accountKey.size() >= kSecretStart + kSecretLength && sign == Signature(pairs, accountKey);
        answer.status = valid ? 200 : 403;
        answer.set_content(valid ? R"({"code":0})" : R"({"code":1,"msg":"bad signature"})", "application/json");
    }

    httplib::Server http;
    const std::string accountKey;
    int port = 0;
    mutable std::mutex mutex;
    std::vector<std::string> requests;
    std::atomic<bool> ended = false;
    std::thread thread;
};

UpdateServer::UpdateServer(std::uint16_t port, std::string updateFolder, std::string accountKey)
    : impl(std::make_unique<Impl>(port, std::move(updateFolder), std::move(accountKey))) {}

UpdateServer::~UpdateServer() = default;

std::uint16_t UpdateServer::Port() const {
    return static_cast<std::uint16_t>(impl->port);
}

std::vector<std::string> UpdateServer::Requests() const {
    const std::scoped_lock lock(impl->mutex);
    return impl->requests;
}

// The MD5, in hex, of the joined pairs, a colon and the key's stretch. `pairs` must not hold the
// signature itself, and an empty key makes `substr` throw.
std::string UpdateServer::Signature(const std::vector<std::pair<std::string, std::string>>& pairs,
                                    const std::string& accountKey) {
    engine::Value parameters = engine::Value::Record();
    for (const auto& [key, value] : pairs) parameters.Set(key, value);
    return engine::Md5Hex(RequestText::Join(parameters, RequestText::Form::ToSign) + ':' +
                          accountKey.substr(kSecretStart, kSecretLength));
}

}  // namespace sample
