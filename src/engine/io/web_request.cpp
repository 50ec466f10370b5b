/*
 * Sends requests for web addresses and files and completes them on the main thread. SendLimited
 * hands an http(s) address to HttpThread and a file path to a worker; either one fills a shared
 * Transfer and sets `finished` last. The pending list keeps a request alive until
 * CompleteFinished, registered for the Services phase, moves the result over and completes it.
 * Abort completes a request at once and leaves its list entry to the next pass.
 */
#include "engine/io/web_request.h"

#include <strings.h>

#include <algorithm>
#include <vector>

#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/transfer.h"
#include "engine/io/workers.h"

namespace engine {
namespace {

constexpr std::string_view kFileScheme = "file://";

/// In the order in which they were sent.
std::vector<std::shared_ptr<WebRequest>>& Pending() {
    // Never destroyed, so the list stays usable while other statics are torn down at exit.
    static auto* const pending = new std::vector<std::shared_ptr<WebRequest>>;
    return *pending;
}

bool HasScheme(const std::string& address, std::string_view scheme) {
    return strncasecmp(address.c_str(), scheme.data(), scheme.size()) == 0;
}

void ReadFile(const std::string& path, Transfer& transfer) {
    try {
        std::error_code unknown;
        // Refuses a file that is too large before reading it. If the size cannot be had, the read
        // goes ahead and is checked afterwards, which also catches a file that grew in between.
        const std::uintmax_t size = std::filesystem::file_size(path, unknown);
        if (transfer.mostBytes && !unknown && size > *transfer.mostBytes) {
            transfer.error = HttpThread::TooLongError(*transfer.mostBytes);
            transfer.finished = true;
            return;
        }
        transfer.bytes = Files::Read(path);
        if (transfer.mostBytes && transfer.bytes.size() > *transfer.mostBytes) {
            transfer.bytes.clear();
            transfer.error = HttpThread::TooLongError(*transfer.mostBytes);
        }
        transfer.received = transfer.bytes.size();
    } catch (const std::exception& error) {
        std::error_code ignored;
        transfer.error = error.what();
        transfer.notFound = std::filesystem::status(path, ignored).type() == std::filesystem::file_type::not_found;
    }
    transfer.finished = true;
}

void StopAll() {
    HttpThread::Stop();
    Pending().clear();
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::SendLimited(std::string address, std::optional<std::uint64_t> mostBytes) {
    static const Frame::System completions{Frame::Phase::Services, &CompleteFinished};
    static const Frame::System shutdown{Frame::Phase::Shutdown, &StopAll};

    const auto transfer = std::make_shared<Transfer>();
    transfer->mostBytes = mostBytes;
    // C string functions stop at a NUL and would act on a shorter address than the one given. The
    // request still joins the list and fails in a later pass.
    if (address.find('\0') != std::string::npos) {
        transfer->error = "the address holds a NUL";
        transfer->finished = true;
    } else if (HasScheme(address, "http://") || HasScheme(address, "https://")) {
        HttpThread::Fetch(address, transfer);
    } else {
        std::string path = address.substr(HasScheme(address, kFileScheme) ? kFileScheme.size() : 0);
        Workers::Run([path = std::move(path), transfer] { ReadFile(path, *transfer); });
    }

    auto request = std::make_shared<WebRequest>();
    request->address = std::move(address);
    request->transfer = transfer;
    return Pending().emplace_back(std::move(request));
}

float WebRequest::Progress() const {
    if (IsDone()) return 1;
    const auto expected = static_cast<double>(transfer->expected);
    return expected > 0 ? static_cast<float>(std::min(static_cast<double>(Received()) / expected, 1.0)) : 0;
}

std::uint64_t WebRequest::Received() const {
    return transfer->received;
}

void WebRequest::Abort() {
    if (IsDone()) return;
    // Makes the HTTP thread drop the transfer. A file read does not look at the flag and runs on,
    // but its result is ignored because the request is already done.
    transfer->aborted = true;
    HttpThread::Wake();
    Complete("Request aborted");
}

void WebRequest::CompleteFinished() {
    // Taken off the list first, since a completion may send and abort requests.
    std::vector<std::shared_ptr<WebRequest>> finished;
    std::erase_if(Pending(), [&](const std::shared_ptr<WebRequest>& request) {
        // An aborted request is done though its transfer may not be finished, and it leaves the
        // list as well.
        if (!request->IsDone() && !request->transfer->finished) return false;
        finished.push_back(request);
        return true;
    });

    for (const std::shared_ptr<WebRequest>& request : finished) {
        // True for requests aborted earlier, and for those that a completion in this very loop has
        // just aborted.
        if (request->IsDone()) continue;
        Transfer& transfer = *request->transfer;
        request->bytes = std::move(transfer.bytes);
        request->status = transfer.status;
        request->notFound = transfer.notFound;
        Log::Guarded([&] { request->Complete(transfer.error); });
    }
}

}  // namespace engine
