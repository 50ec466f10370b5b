#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "net/pt.h"

namespace test {

/// Messages of the classes that the client's dispatcher can receive, made through those classes with random field
/// values: numbers at their limits, NaN and infinities, ids that the sample's world uses, texts that are empty, long,
/// broken UTF-8 or hold NUL, lists of many items. The same seed makes the same messages.
class RandomMessages {
public:
    using Pt = qz::net::NetBase::Pt;

    explicit RandomMessages(std::uint32_t seed);

    /// The ids of the dispatcher's table, in its order.
    const std::vector<std::uint16_t>& Ids() const { return ids; }

    /// A message of one of those ids, with random fields and sequence number.
    std::shared_ptr<Pt> Make(std::uint16_t id);
    /// A message of a random one of them; each comes once in every run of as many messages as there are ids.
    std::shared_ptr<Pt> Any();

    /// Adds a number that the fields should often take, such as the id of an object on the stage.
    void Remember(std::uint64_t value);

    std::mt19937& Random() { return random; }
    /// A whole number in [low, high].
    int Between(int low, int high);

private:
    struct Maker {
        std::shared_ptr<Pt> prototype;
        std::function<void(Pt&, RandomMessages&)> fill;
    };

    std::mt19937 random;
    std::vector<std::uint16_t> ids;
    std::vector<std::uint16_t> deck;
    std::unordered_map<std::uint16_t, Maker> makers;
    std::vector<std::uint64_t> remembered;

    friend struct FieldFiller;
};

}  // namespace test
