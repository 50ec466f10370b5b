/*
 * Builds messages of every type in the dispatcher's table and fills them with random values, many
 * of them chosen to be awkward. The constructor pairs each prototype with a filler for its class;
 * Any() picks an id from the deck and Make() creates the message and runs the filler over its
 * fields. All draws come from the one generator `random`, so a seed repeats a run only if the
 * calls come in the same order, and an added draw changes all that follows.
 */
#include "random_messages.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "net/codec/field_codec.h"
#include "net/msg_hander.h"
#include "protocol/catalogue.h"

namespace test {

using qz::net::NetBase::FieldList;

/// Gives every field of a message a random value. A budget keeps one message to a few hundred kilobytes.
struct FieldFiller {
    // The comma fold fills the fields from left to right, which keeps the draws in a fixed order.
    void operator()(auto&... fields) { (Fill(fields), ...); }

    template <std::integral T>
    void Fill(T& number) {
        using Limits = std::numeric_limits<T>;
        switch (source.Between(0, 9)) {
            case 0:
            case 1:
            case 2:
                // Ids, scenes, actions and tags of the sample; what does not fit the type wraps, as the wire would.
                number = static_cast<T>(source.remembered[source.random() % source.remembered.size()]);
                break;
            case 3:
            case 4:
                number = static_cast<T>(source.Between(0, 12));
                break;
            case 5:
                number = Limits::max();
                break;
            case 6:
                number = Limits::min();
                break;
            case 7:
                number = static_cast<T>(Limits::max() - 1);
                break;
            default:
                number = static_cast<T>((std::uint64_t{source.random()} << 32) | source.random());
        }
        // Numbers are charged but never held back. Once the budget is below zero, only strings and
        // lists react, by coming out empty.
        budget -= sizeof(T);
    }

    void Fill(float& number) {
        constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
        constexpr float kInfinity = std::numeric_limits<float>::infinity();
        constexpr float kExtremes[] = {kNaN,
                                       -kNaN,
                                       kInfinity,
                                       -kInfinity,
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min(),
                                       0.f,
                                       -0.f,
                                       1e20f,
                                       -1e20f};
        // One in three is an extreme; the rest lie between -50 and 450.99.
        if (source.Between(0, 2) == 0) {
            number = kExtremes[source.random() % std::size(kExtremes)];
        } else {
            // Mostly where the sample's scenes lie, so that what stands on a map is reached.
            number = static_cast<float>(source.Between(-50, 450)) + static_cast<float>(source.Between(0, 99)) / 100;
        }
        budget -= sizeof(float);
    }

    void Fill(std::string& text) {
        static const char* const kTexts[] = {"",
                                             "1001",
                                             "-1",
                                             "nil",
                                             "%s%d%n",
                                             "<color=red>a</color>",
                                             "[e]01",
                                             "\xe4\xbd\xa0\xe5\xa5\xbd",
                                             "\xff\xfe\xc0",
                                             "\xed\xa0\x80",
                                             "a\nb\tc",
                                             "Lua/Main",
                                             "../../x",
                                             "{\"a\":1}"};
        switch (source.Between(0, 9)) {
            case 0:
                // The length is given because a plain C string would end at the first zero byte,
                // as "a".
                text.assign("a\0b\0", 4);
                break;
            // Above 70000 even the longest text fits: 70001 less 65535 and the 2 for its count
            // leaves 4464. Below that it is ten characters.
            case 1:
                // Up to the most that a count can say.
                text.assign(budget > 70000 ? static_cast<std::size_t>(source.Between(1000, 65535)) : 10,
                            static_cast<char>(source.Between(1, 255)));
                break;
            case 2:
            case 3: {
                text.clear();
                for (int i = source.Between(1, 40); i > 0; --i) text += static_cast<char>(source.Between(0, 255));
                break;
            }
            default:
                text = kTexts[source.random() % std::size(kTexts)];
        }
        if (budget < 0) text.clear();
        budget -= static_cast<std::ptrdiff_t>(text.size() + 2);
    }

    template <FieldList T>
    void Fill(T& record) {
        // Visits the nested record with this same filler, so that budget and depth carry on
        // through it.
        T::VisitFields(record, *this);
    }

    template <class T>
    void Fill(std::vector<T>& list) {
        // Three lists in ten are empty, four have 1 to 3 items, two have 4 to 20, and one is long.
        int count = 0;
        switch (source.Between(0, 9)) {
            case 0:
            case 1:
            case 2:
                break;
            case 3:
            case 4:
            case 5:
            case 6:
                count = source.Between(1, 3);
                break;
            case 7:
            case 8:
                count = source.Between(4, 20);
                break;
            default:
                // Only an outermost list may reach 300. Two levels then hold at most 300 * 30 =
                // 9000 items instead of 90000.
                count = source.Between(21, depth == 0 ? 300 : 30);
        }
        // Tested once, before the items: a list begun with budget left keeps its full count,
        // though strings and lists inside it may turn out empty.
        if (budget < 0) count = 0;
        ++depth;
        list.resize(count);
        for (T& item : list) Fill(item);
        --depth;
        budget -= 2;
    }

    RandomMessages& source;
    // Signed, since the last charge may take it below zero, which is what the tests for an empty
    // result look for.
    std::ptrdiff_t budget = 256 * 1024;
    int depth = 0;
};

RandomMessages::RandomMessages(std::uint32_t seed) : random(seed) {
    // Ids of the sample's world, its tables and the wire's own tags.
    remembered = {0,
                  1,
                  2,
                  3,
                  4,
                  6,
                  7,
                  12,
                  100,
                  1001,
                  1002,
                  2001,
                  3001,
                  3002,
                  6001,
                  10001,
                  11047,
                  20001,
                  20024,
                  30001,
                  30002,
                  30003,
                  30005,
                  0xffff,
                  1000000001001,
                  1000000000001,
                  0xffffffff,
                  0x7fffffff};

    std::unordered_map<std::type_index, std::function<void(Pt&, RandomMessages&)>> fillers;
// The cast holds because the constructor looks a filler up by the prototype's own dynamic type.
// Each call makes a new FieldFiller, so every message starts with a full budget and depth 0.
#define MIREL_ADD_FILLER(Message)                                        \
    fillers[typeid(Message)] = [](Pt& message, RandomMessages& source) { \
        FieldFiller{source}.Fill(static_cast<Message&>(message));        \
    };
    MIREL_FOR_EACH_MESSAGE(MIREL_ADD_FILLER)
#undef MIREL_ADD_FILLER

    if (!MsgHander::makePrototypes) throw std::logic_error("the dispatcher has no table of prototypes");
    // The order of this table becomes the order of `ids`, from which the deck is shuffled, so
    // reordering it changes what a seed yields.
    for (const std::shared_ptr<Pt>& prototype : MsgHander::makePrototypes()) {
        const auto filler = fillers.find(typeid(*prototype));
        if (filler == fillers.end()) throw std::logic_error("a prototype of the dispatcher is no generated message");
        ids.push_back(prototype->GetID());
        makers[prototype->GetID()] = {prototype, filler->second};
    }
}

std::shared_ptr<RandomMessages::Pt> RandomMessages::Make(std::uint16_t id) {
    // An id without a prototype throws std::out_of_range here.
    const Maker& maker = makers.at(id);
    std::shared_ptr<Pt> message = maker.prototype->createNew();
    maker.fill(*message, *this);
    // Zero comes up half the time, 1 and a random number a quarter each. The random one is drawn
    // even when it is not picked.
    const std::uint32_t sequences[] = {0, 0, 1, static_cast<std::uint32_t>(random())};
    message->seq = sequences[random() % std::size(sequences)];
    return message;
}

std::shared_ptr<RandomMessages::Pt> RandomMessages::Any() {
    // Dealt from a shuffled deck, so that every id comes once in each round of the deck.
    if (deck.empty()) {
        deck = ids;
        std::shuffle(deck.begin(), deck.end(), random);
    }
    const std::uint16_t id = deck.back();
    deck.pop_back();
    return Make(id);
}

// Duplicates are kept and raise the odds: 2001 is in the list from the start, and when HostilePeer
// adds it again it is two of 39 entries.
void RandomMessages::Remember(std::uint64_t value) {
    remembered.push_back(value);
}

// Both ends are included, and `low` must not exceed `high`. The standard leaves the distribution's
// algorithm open, so another library may give other values for the same seed.
int RandomMessages::Between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

}  // namespace test
