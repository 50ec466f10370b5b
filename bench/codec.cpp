// The generated codec beside code that is written for one message: one bounds check for each run of numbers, and a
// cursor that stays in a register.

#include <benchmark/benchmark.h>

#include "net/codec/byte_ar_b.h"
#include "protocol/messages/pt_scene_add_c002.h"

namespace {

using namespace qz::net::NetBase;

// Decodes and encodes one scene message by hand, to be timed against the message's own fromBinary
// and toBinary. Decoding moves a cursor over the payload, with one Read for each record type and
// ReadList for counted lists. Encoding mirrors it: PutItem and PutList write through a bare
// pointer into a buffer whose exact size is worked out first. The order of fields in a Read and
// its PutItem is the order on the wire, so the two must change together. Before its loop, each
// benchmark checks the candidate's result against toBinary.
struct Input {
    // Returns the start of the bytes taken. It compares the size with what is left instead of
    // moving the cursor first, so a huge size cannot carry the pointer past the end, and a throw
    // leaves the cursor where it was.
    const std::uint8_t* Take(std::size_t size) {
        if (size > static_cast<std::size_t>(end - at)) throw DecodeError("too short");
        at += size;
        return at - size;
    }

    // Adds up the widths of all the fields and checks them once: a 4-byte and a 2-byte field need
    // 6 bytes. The comma fold runs from left to right, so the fields fill in the order of the
    // arguments, and each field's C++ type must be as wide as its number on the wire.
    template <class... T>
    void Numbers(T&... numbers) {
        const std::uint8_t* from = Take((sizeof(T) + ...));
        ((numbers = LoadBigEndian<T>(from), from += sizeof(T)), ...);
    }

    // Two bytes, high byte first: 01 04 reads as 260. No count can exceed 65,535.
    std::size_t Count() { return LoadBigEndian<std::uint16_t>(Take(2)); }

    // The length is in bytes, not characters, and an empty text is just its two-byte count.
    void Text(std::string& text) {
        const std::size_t size = Count();
        text = ByteAr_b::b2str({Take(size), size});
    }

    const std::uint8_t* at;
    const std::uint8_t* end;
};

// Declared ahead of the records because some of them hold lists of their own.
template <class T>
void ReadList(Input& in, std::vector<T>& list);

inline void Read(Input& in, attr_info& attr) {
    in.Numbers(attr.attr, attr.val);
}

inline void Read(Input& in, id_list& id) {
    in.Numbers(id.id);
}

inline void Read(Input& in, scene_ply& player) {
    in.Numbers(player.pid);
    in.Text(player.name);
    // A text's length is known only once it is read, so each text ends one run of numbers and the
    // next run needs its own check.
    in.Numbers(player.level, player.prof, player.dir, player.x, player.y, player.z, player.camp, player.hp,
               player.max_hp, player.mp, player.max_mp, player.team_id, player.team_leader, player.is_die, player.title,
               player.fighting, player.ride_state, player.ride_type, player.currskin, player.shenqi_id,
               player.shenqi_star, player.shenqi_lev, player.military);
    in.Text(player.guildName);
    in.Numbers(player.model_clothes, player.paragon_level, player.vip_lev, player.camp_leader, player.relife);
}

inline void Read(Input& in, scene_monster& monster) {
    in.Numbers(monster.mid, monster.type, monster.level, monster.dir, monster.x, monster.y, monster.z, monster.camp,
               monster.hp, monster.mp, monster.ownerID, monster.master);
    in.Text(monster.name);
    in.Numbers(monster.scale);
    ReadList(in, monster.property_list);
}

inline void Read(Input& in, scene_item& item) {
    in.Numbers(item.iid, item.type, item.dir, item.x, item.y, item.z, item.camp);
}

inline void Read(Input& in, scene_entourage& hero) {
    in.Numbers(hero.eid, hero.type, hero.level, hero.star, hero.dir, hero.x, hero.y, hero.z, hero.owner, hero.position);
    in.Text(hero.owner_name);
    in.Numbers(hero.camp, hero.hp, hero.max_hp, hero.mp, hero.max_mp);
}

inline void Read(Input& in, usr_equip_list& equip) {
    in.Numbers(equip.uid, equip.equip_id);
}

inline void Read(Input& in, pet_list& pet) {
    in.Numbers(pet.uid, pet.pet_id, pet.pet_type);
}

inline void Read(Input& in, camp_model_list& model) {
    in.Numbers(model.pid);
    in.Text(model.name);
    in.Numbers(model.prof, model.dir, model.x, model.y, model.z, model.camp, model.model_clothes, model.is_camp_model);
    ReadList(in, model.equips);
}

template <class T>
void ReadList(Input& in, std::vector<T>& list) {
    const std::size_t count = in.Count();
    // Rejects a count that the remaining bytes cannot hold before any memory is set aside for it:
    // with 10 bytes left, a count of 65,535 throws here. Items may be longer than their minimum,
    // so each Read still checks for itself.
    if (count * T::kMinWireSize > static_cast<std::size_t>(in.end - in.at)) throw DecodeError("too short");
    list.resize(count);
    for (T& item : list) Read(in, item);
}

// flatten asks the compiler to inline the whole tree of calls, which lets the cursor live in
// registers instead of being passed by address.
[[gnu::flatten]] void DecodeByHand(pt_scene_add_c002& message, ByteView payload) {
    Input in{payload.data(), payload.data() + payload.size()};
    in.Numbers(message.use_lua);
    ReadList(in, message.ply_list);
    ReadList(in, message.monster_list);
    ReadList(in, message.item_list);
    ReadList(in, message.entourage_list);
    ReadList(in, message.usr_equip_list);
    ReadList(in, message.pets);
    ReadList(in, message.models);
}

// Each number's type decides how many bytes it takes, so a field must be passed in its own type,
// without widening. Nothing here checks the room left: EncodeByHand must have counted every byte.
std::uint8_t* Put(std::uint8_t* to, auto... numbers) {
    ((to = StoreBigEndian(to, numbers)), ...);
    return to;
}

// Writes the length that Input::Count reads back, then the bytes with no terminator.
inline std::uint8_t* PutText(std::uint8_t* to, const std::string& text) {
    to = Put(to, ByteWriter::Count(text.size()));
    std::memcpy(to, text.data(), text.size());
    return to + text.size();
}

template <class T>
std::uint8_t* PutList(std::uint8_t* to, const std::vector<T>& list);

inline std::uint8_t* PutItem(std::uint8_t* to, const attr_info& attr) {
    return Put(to, attr.attr, attr.val);
}

inline std::uint8_t* PutItem(std::uint8_t* to, const id_list& id) {
    return Put(to, id.id);
}

inline std::uint8_t* PutItem(std::uint8_t* to, const scene_ply& player) {
    to = Put(to, player.pid);
    to = PutText(to, player.name);
    to = Put(to, player.level, player.prof, player.dir, player.x, player.y, player.z, player.camp, player.hp,
             player.max_hp, player.mp, player.max_mp, player.team_id, player.team_leader, player.is_die, player.title,
             player.fighting, player.ride_state, player.ride_type, player.currskin, player.shenqi_id,
             player.shenqi_star, player.shenqi_lev, player.military);
    to = PutText(to, player.guildName);
    return Put(to, player.model_clothes, player.paragon_level, player.vip_lev, player.camp_leader, player.relife);
}

inline std::uint8_t* PutItem(std::uint8_t* to, const scene_monster& monster) {
    to = Put(to, monster.mid, monster.type, monster.level, monster.dir, monster.x, monster.y, monster.z, monster.camp,
             monster.hp, monster.mp, monster.ownerID, monster.master);
    to = PutText(to, monster.name);
    to = Put(to, monster.scale);
    return PutList(to, monster.property_list);
}

inline std::uint8_t* PutItem(std::uint8_t* to, const scene_item& item) {
    return Put(to, item.iid, item.type, item.dir, item.x, item.y, item.z, item.camp);
}

inline std::uint8_t* PutItem(std::uint8_t* to, const scene_entourage& hero) {
    to = Put(to, hero.eid, hero.type, hero.level, hero.star, hero.dir, hero.x, hero.y, hero.z, hero.owner,
             hero.position);
    to = PutText(to, hero.owner_name);
    return Put(to, hero.camp, hero.hp, hero.max_hp, hero.mp, hero.max_mp);
}

inline std::uint8_t* PutItem(std::uint8_t* to, const usr_equip_list& equip) {
    return Put(to, equip.uid, equip.equip_id);
}

inline std::uint8_t* PutItem(std::uint8_t* to, const pet_list& pet) {
    return Put(to, pet.uid, pet.pet_id, pet.pet_type);
}

inline std::uint8_t* PutItem(std::uint8_t* to, const camp_model_list& model) {
    to = Put(to, model.pid);
    to = PutText(to, model.name);
    to =
        Put(to, model.prof, model.dir, model.x, model.y, model.z, model.camp, model.model_clothes, model.is_camp_model);
    return PutList(to, model.equips);
}

template <class T>
std::uint8_t* PutList(std::uint8_t* to, const std::vector<T>& list) {
    to = Put(to, ByteWriter::Count(list.size()));
    for (const T& item : list) to = PutItem(to, item);
    return to;
}

// Counts each item as if its texts and inner lists were empty; their two-byte counts are already
// in kMinWireSize. 20 items with a minimum of 10 bytes give 200.
template <class... T>
std::size_t FixedSize(const std::vector<T>&... lists) {
    return ((lists.size() * T::kMinWireSize) + ...);
}

// One pass adds up the size and a second one writes. A new text or list in a record must also be
// added to the sums below, or the writes would run past the end of the buffer.
[[gnu::flatten]] Bytes EncodeByHand(const pt_scene_add_c002& message) {
    std::size_t size =
        message.kMinWireSize + FixedSize(message.ply_list, message.monster_list, message.item_list,
                                         message.entourage_list, message.usr_equip_list, message.pets, message.models);
    // Only the contents are added, as the counts are in the fixed size: "player7" with a guild
    // name of three Chinese characters adds 7 + 9 = 16 bytes.
    for (const auto& player : message.ply_list) size += player.name.size() + player.guildName.size();
    for (const auto& monster : message.monster_list) size += monster.name.size() + FixedSize(monster.property_list);
    for (const auto& hero : message.entourage_list) size += hero.owner_name.size();
    for (const auto& model : message.models) size += model.name.size() + FixedSize(model.equips);

    Bytes payload(size);
    std::uint8_t* to = Put(payload.data(), message.use_lua);
    to = PutList(to, message.ply_list);
    to = PutList(to, message.monster_list);
    to = PutList(to, message.item_list);
    to = PutList(to, message.entourage_list);
    to = PutList(to, message.usr_equip_list);
    to = PutList(to, message.pets);
    PutList(to, message.models);
    return payload;
}

/// 20 players, 20 monsters and 10 heroes.
pt_scene_add_c002 Crowd() {
    pt_scene_add_c002 message;
    for (std::uint32_t i = 0; i < 20; ++i) {
        const std::string name = "player" + std::to_string(i);
        message.ply_list.push_back({.pid = 1000 + i, .name = name, .hp = 900, .guildName = "青龙会"});
        message.monster_list.push_back({.mid = i, .x = 2.5F, .property_list = {{1, 500}, {2, 40}, {3, i}}});
        // Even numbers only, from 0 to 18. The owner matches the pid of the player made in the
        // same round.
        if (i % 2 == 0) message.entourage_list.push_back({.eid = i, .owner = 1000 + i, .owner_name = name});
    }
    return message;
}

// Takes the decoder as a function pointer, so both candidates share the same payload, check and
// loop.
void Decode(benchmark::State& state, void (*decode)(pt_scene_add_c002&, ByteView)) {
    const Bytes payload = Crowd().toBinary();
    pt_scene_add_c002 check;
    decode(check, payload);
    // Encoding the decoded message again must give the same bytes, so a lost or swapped field
    // shows up before the timing.
    if (check.toBinary() != payload) state.SkipWithError("the message has changed");

    for (auto _ : state) {
        // A new message each time, so the cost of growing its lists and texts, and of freeing
        // them, is part of the result.
        pt_scene_add_c002 message;
        decode(message, payload);
        // Passing the address makes the compiler assume that the message is read, so it cannot
        // drop the decoding.
        benchmark::DoNotOptimize(&message);
    }
}

void Encode(benchmark::State& state, Bytes (*encode)(const pt_scene_add_c002&)) {
    const pt_scene_add_c002 message = Crowd();
    // The two encoders must agree byte for byte, or their times would not compare the same work.
    if (encode(message) != message.toBinary()) state.SkipWithError("the bytes differ");

    for (auto _ : state) {
        Bytes payload = encode(message);
        benchmark::DoNotOptimize(payload.data());
    }
}

// A member function does not fit the plain function pointer that Decode takes, hence this wrapper.
void DecodeGenerated(pt_scene_add_c002& message, ByteView payload) {
    message.fromBinary(payload);
}

Bytes EncodeGenerated(const pt_scene_add_c002& message) {
    return message.toBinary();
}

BENCHMARK_CAPTURE(Decode, generated, DecodeGenerated)->Name("Codec/Decode");
BENCHMARK_CAPTURE(Decode, byHand, DecodeByHand)->Name("Codec/DecodeByHand");
BENCHMARK_CAPTURE(Encode, generated, EncodeGenerated)->Name("Codec/Encode");
BENCHMARK_CAPTURE(Encode, byHand, EncodeByHand)->Name("Codec/EncodeByHand");

}  // namespace
