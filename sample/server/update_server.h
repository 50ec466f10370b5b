#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sample {

/// The HTTP side of the stand-in server, on loopback only: the update folder as files below "/update/", and the
/// account side below "/account/", which checks each request's signature. Runs its own thread.
class UpdateServer {
public:
    /// Listens at `port`, or at a free port when it is 0. The key signs account requests; it is never logged.
    UpdateServer(std::uint16_t port, std::string updateFolder, std::string accountKey);
    ~UpdateServer();
    UpdateServer(const UpdateServer&) = delete;

    std::uint16_t Port() const;

    /// The paths of all requests so far, in order, query excluded.
    std::vector<std::string> Requests() const;

    /// The signature that the account side expects of a query's pairs, "Sign" left out.
    static std::string Signature(const std::vector<std::pair<std::string, std::string>>& pairs,
                                 const std::string& accountKey);

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace sample
