#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/operation.h"

namespace engine {

struct Transfer;

/// Fetches an http(s) address, a "file://" address or a bare path. The bytes move on another thread at their own pace,
/// and the request completes on the main thread, in a later frame. It runs to its end even if nobody holds it.
///
/// A file that cannot be read and a status from 400 up are failures. Certificates are verified, and redirects never
/// leave http(s). What follows "file://" is the path as it stands: nothing in it is decoded.
class WebRequest final : public Operation {
public:
    static std::shared_ptr<WebRequest> Send(std::string address) { return SendLimited(std::move(address), {}); }
    /// An answer longer than `mostBytes` fails as soon as it shows that it is, before it is held whole.
    static std::shared_ptr<WebRequest> SendLimited(std::string address, std::optional<std::uint64_t> mostBytes);

    const std::string& Address() const { return address; }

    /// Stays 0 until the end when the server does not say how much will come; `Received` grows all the same.
    float Progress() const override;
    std::uint64_t Received() const;

    /// The answer, once the request is done. After a failure it is empty, unless it is the page of an error status.
    const std::string& Bytes() const { return bytes; }
    /// The HTTP status; 0 for a file, and when no answer came.
    int Status() const { return status; }
    /// Whether it failed because there is no such file (or with status 404), as opposed to one that cannot be read.
    bool NotFound() const { return notFound; }

    /// Fails the request inside this call, unless it is done.
    void Abort();

private:
    static void CompleteFinished();

    std::string address;
    std::shared_ptr<Transfer> transfer;
    std::string bytes;
    int status = 0;
    bool notFound = false;
};

}  // namespace engine
