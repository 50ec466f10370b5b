#include "net/resolver.h"

#include <stdexcept>
#include <utility>

#include <fmt/core.h>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

std::string ResolveIPv4(const std::string& host) {
    using asio::ip::tcp;

    asio::io_context context;
    tcp::resolver resolver(context);
    std::error_code error;
    const auto answer = resolver.resolve(tcp::v4(), host, "0", tcp::resolver::numeric_service, error);
    if (answer.empty()) {
        throw std::runtime_error(fmt::format("\"{}\" has no IPv4 address: {}", host, error.message()));
    }
    return answer.begin()->endpoint().address().to_string();
}
