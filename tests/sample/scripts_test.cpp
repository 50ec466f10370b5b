// The sample's scripts build and read message bodies by hand; they must give the bytes of the generated classes.

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "game_server.h"
#include "protocol/messages/pt_login_a001.h"
#include "protocol/messages/pt_usr_enter_b001.h"
#include "protocol/messages/pt_usr_list_a102.h"
#include "sample_world.h"
#include "support/engine/lua_state.h"

namespace {

const std::filesystem::path kScripts = std::filesystem::path(MIREL_SAMPLE_FOLDER) / "update/Lua";

// Builds the string from the whole range, so zero bytes inside a body are kept and the comparison
// covers its full length.
std::string Text(const sample::GameServer::Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

class SampleScripts : public testing::Test {
protected:
    // Runs the Codec chunk once and makes the table it returns a global, so that the Lua in each
    // test can name Codec directly.
    SampleScripts() {
        lua.Set("Codec",
                lua.vm.Load(engine::Files::Read(kScripts / "Net/Codec.lua"), "Net/Codec").Call<engine::LuaTableRef>());
    }

    test::LuaState lua;
};

TEST_F(SampleScripts, WriteTheBodiesThatTheServerReads) {
    pt_login_a001 login;
    login.account = "sample 样例";
    login.password = "";
    login.pt_version = 1;
    EXPECT_EQ(lua.Eval<std::string>(R"(Codec.Encode(0xa001, 0, Codec.Writer():Str("sample 样例"):Str(""):U32(1)))"),
              Text(sample::GameServer::Body(login)));

    pt_usr_enter_b001 enter;
    // The sum is 4294968297, the literal in the Lua below. It is 2^32 + 1001, so a U64 that lost
    // its upper half would write 1001 and fail here.
    enter.uid = 4294967297 + 1000;
    enter.phone_type = 1;
    enter.seq = 7;
    // The sequence number goes to Encode, not to the writer. The last U32(0) stands for what the
    // message leaves at its default.
    EXPECT_EQ(lua.Eval<std::string>("Codec.Encode(0xb001, 7, Codec.Writer():U64(4294968297):U8(1):U32(0))"),
              Text(sample::GameServer::Body(enter)));
}

TEST_F(SampleScripts, ReadTheBodiesThatTheServerWrites) {
    pt_usr_list_a102 list;
    list.use_lua = 1;
    list.default_camp = 3;
    list.usr_list.push_back({.id = 1001, .name = "Mirel", .level = 12, .prof = 2, .camp = 3});
    // Two entries, so that the nested list has to be read to its end; Lua counts from 1, which
    // makes equips[2] the 6.
    list.usr_list.front().equip_id_list = {{.equip_id = 5}, {.equip_id = 6}};
    lua.Set("body", Text(sample::GameServer::Body(list)));
    lua.Run(R"(
        local id, seq, reader = Codec.Decode(body)
        same(id, 0xa102)
        same(seq, 0)
        same(reader:U32(), 3)
        same(reader:U32(), 0)
        local heroes = reader:List(function(item)
            local hero = {id = item:U64(), name = item:Str(), level = item:U32(), prof = item:U32(), camp = item:U32()}
            hero.equips = item:List(function(equip) return equip:U32() end)
            return hero
        end)
        same(#heroes, 1)
        same(heroes[1].id, 1001)
        same(heroes[1].name, "Mirel")
        same(heroes[1].level, 12)
        same(heroes[1].equips[2], 6)
        same(reader:U32(), 0)  -- is_version_matched
        -- What the body lacks reads as nothing.
        same(reader:U32(), 0)
        same(reader:Str(), "")
    )");
}

// Loads each script without calling it: a syntax error fails the test, an error that appears only
// on running does not.
TEST_F(SampleScripts, AllCompile) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kScripts)) {
        if (entry.path().extension() != ".lua") continue;
        EXPECT_NO_THROW(lua.vm.Load(engine::Files::Read(entry.path()), entry.path().filename())) << entry.path();
    }
}

}  // namespace
