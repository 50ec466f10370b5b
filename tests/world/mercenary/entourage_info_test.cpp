/*
 * Checks the data object behind a mercenary, which can be built from a bare profession id, from
 * the player's own lineup entry or from the scene record of another player's mercenary. The source
 * decides which fields are filled and how the script is asked for skills. Looks, sizes and effects
 * are read from the configured row of the profession, with fallbacks when there is none. Later
 * server messages update the object and fire its events, which the last tests count.
 */
#include <gmock/gmock.h>

#include "assets/asset_mng.h"
#include "config/rows/item_rows.h"
#include "config/rows/mercenary_rows.h"
#include "game/scripting/lua_engine.h"
#include "mercenary_rows.h"
#include "protocol/messages/pt_entourage_create_model_f03a.h"
#include "protocol/messages/pt_scene_hero_prop_change_f141.h"
#include "protocol/records/on_battle_heros.h"
#include "protocol/records/scene_entourage.h"
#include "support/engine/harness.h"
#include "support/play/mercenary_rig.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/equipment_info.h"

namespace {

using test::MercenaryRig;

// The tables and the skill script go in through the rig, so they are in place before a test builds
// its first mercenary.
class EntourageInfoTest : public testing::Test {
protected:
    EntourageInfoTest()
        : rig({.entourage = test::kEntourageRows, .items = test::kItemRows, .script = test::kSkillScript}) {}

    // Returns the skill requests the script has received, each as id/level and separated by
    // spaces. Reading also empties the list, so a test can discard earlier requests by calling
    // this once.
    std::string Asked() { return rig.host->GetLuaFunction("Asked").Call<std::string>(); }

    // Builds a mercenary of the player's own from a lineup entry, where type carries the
    // profession and item_id the item that ConfigID later returns. The place is fixed at 2.
    static std::shared_ptr<EntourageInfo> Own(std::uint64_t item, std::uint32_t prof) {
        qz::net::NetBase::on_battle_heros hero;
        hero.item_id = item;
        hero.type = prof;
        hero.pos = 2;
        return std::make_shared<EntourageInfo>(std::make_shared<EntourageMngData>(hero));
    }

    MercenaryRig rig;
};

TEST_F(EntourageInfoTest, ReadsComeFromTheProfessionsRowAndFallBackWithoutOne) {
    const EntourageInfo known(1203);
    EXPECT_EQ(known.RacialType(), 2);
    EXPECT_EQ(known.Profession(), 4);
    EXPECT_EQ(known.Sex(), 1);
    EXPECT_FLOAT_EQ(known.AnimationMoveSpeedBase(), 4);
    EXPECT_FLOAT_EQ(known.ModelScale(), 1.5f);
    EXPECT_FLOAT_EQ(known.NameHeight(), 2.6f);
    EXPECT_FLOAT_EQ(known.ColliderRadius(), 0.7f);
    EXPECT_EQ(known.Assetname(), "hero_a");
    EXPECT_EQ(known.PreviewPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(known.PreviewRotation(), (engine::Vector3{0, 180, 0}));
    // A mercenary built from a profession alone gets no skills.
    EXPECT_TRUE(known.SkillIdList().empty());

    const test::LogCapture log;
    // There is no row for 9. Speed, scale, name height and collider radius then fall back to
    // usable values above zero, while the ids become 0 and the asset name is empty.
    const EntourageInfo unknown(9);
    EXPECT_EQ(unknown.RacialType(), 0);
    EXPECT_EQ(unknown.Profession(), 0);
    EXPECT_FLOAT_EQ(unknown.AnimationMoveSpeedBase(), 5);
    EXPECT_FLOAT_EQ(unknown.ModelScale(), 1);
    EXPECT_FLOAT_EQ(unknown.NameHeight(), 2);
    EXPECT_FLOAT_EQ(unknown.ColliderRadius(), 0.5f);
    EXPECT_EQ(unknown.Assetname(), "");
    EXPECT_EQ(unknown.PreviewPosition(), engine::Vector3::zero);
    EXPECT_EQ(unknown.GetCurEffect(), nullptr);
    EXPECT_TRUE(unknown.CurShowDictionary().Empty());
    EXPECT_TRUE(log.Has("找不到id为：9的佣兵数据"));
}

TEST_F(EntourageInfoTest, TheStarLevelPicksTheStarEffects) {
    EntourageInfo info(1203);
    // The highest step not above the star wins. With steps at 5, 6 and 10, star 9 still gets the
    // effects of 6, star 15 those of 10, and stars below 5 get none.
    const struct {
        int star;
        const char* effect;
    } cases[] = {{1, nullptr}, {4, nullptr}, {5, "five"}, {6, "six"}, {9, "six"}, {10, "ten"}, {15, "ten"}};
    for (const auto& c : cases) {
        info.CurStar = c.star;
        const auto* effects = info.GetCurEffect();
        if (!c.effect) {
            EXPECT_EQ(effects, nullptr) << c.star;
        } else {
            ASSERT_NE(effects, nullptr) << c.star;
            EXPECT_EQ(effects->at(0).starEff, c.effect) << c.star;
        }
    }
}

TEST_F(EntourageInfoTest, EquipmentShowsOneItemASlotTheLaterWinningAndSkipsUnknownItems) {
    const test::LogCapture log;
    const EntourageInfo info(1203);
    const auto& shown = info.CurShowDictionary();
    // Item 501, read below, is a weapon too, but the slot holds 502.
    EXPECT_EQ(shown.Keys(), (std::vector{EquipmentSort::WEAPON, EquipmentSort::HEAD}));
    EXPECT_EQ(shown.Get(EquipmentSort::WEAPON)->itemId, 502);
    EXPECT_EQ(shown.Get(EquipmentSort::HEAD)->itemId, 503);

    EquipmentInfo sword(501);
    // Has to stay the first read on this object, since a later one may already have looked the
    // item up.
    EXPECT_TRUE(sword.BoneEffectList().empty());  // nothing is looked up by this read
    EXPECT_TRUE(sword.HasModel());
    EXPECT_EQ(sword.ModelName(), "sword");
    EXPECT_EQ(sword.GetShowType(), ShowType::SKIN);
    EXPECT_EQ(sword.OldSort(), EquipmentSort::WEAPON);
    EXPECT_EQ(sword.ShortUrl(), AssetMng::GetPathWithExtension("Item/sword"));
    EXPECT_EQ(sword.FightWeaponPointName(), "");

    EquipmentInfo zero(502);
    EXPECT_FALSE(zero.HasModel());
    EquipmentInfo missing(999);
    EXPECT_FALSE(missing.HasModel());
    // An unknown item gives the name 0 rather than an empty one, and HasModel is false for it.
    EXPECT_EQ(missing.ModelName(), "0");
    EXPECT_EQ(missing.OldSort(), EquipmentSort::None);
    EXPECT_EQ(missing.GetShowType(), ShowType::NO);
    EXPECT_EQ(missing.ShortUrl(), "");
}

TEST_F(EntourageInfoTest, AnOwnMercenaryAsksForItsSkillsByItemIdAndTakesThePlayersCampAndId) {
    const auto info = Own(101, 1203);
    // The request carries the item id 101 and level 0, not the profession 1203.
    EXPECT_EQ(Asked(), "101/0");
    EXPECT_EQ(info->SkillIdList(), (std::vector{3001, 3002}));
    EXPECT_EQ(info->ConfigID(), 101u);
    EXPECT_EQ(info->Pos(), 2);
    EXPECT_EQ(info->Camp(), MercenaryRig::kPlayerCamp);
    EXPECT_EQ(info->OwnerInstanceID(), MercenaryRig::kPlayerId);

    // No table, or a script error, leaves the list empty; the error is logged.
    EXPECT_TRUE(Own(5, 1203)->SkillIdList().empty());
    const test::LogCapture log;
    EXPECT_TRUE(Own(666, 1203)->SkillIdList().empty());
    EXPECT_THAT(log.Errors(), testing::Contains(testing::HasSubstr("broken hero")));
}

TEST_F(EntourageInfoTest, AnotherPlayersMercenaryComesFromItsSceneRecord) {
    qz::net::NetBase::scene_entourage record;
    record.eid = 9001;
    record.type = 1203;
    record.level = 7;
    record.star = 6;
    // The fraction shows how the angle becomes a whole number: 91.7 is cut to 91, where rounding
    // would give 92.
    record.dir = 91.7f;
    record.x = 3;
    record.z = 4;
    record.owner = 55;
    record.owner_name = "Ada";
    record.position = 3;
    record.camp = 2;
    record.hp = 40;
    record.max_hp = 80;
    record.mp = 5;
    record.max_mp = 10;
    EntourageInfo info(record);
    // Unlike an own mercenary, this one is asked for by its profession and real level. There is no
    // item id in the record, so ConfigID stays 0 below.
    EXPECT_EQ(Asked(), "1203/7");
    EXPECT_EQ(info.SkillIdList(), std::vector{3003});
    EXPECT_EQ(info.ServerInstanceID(), 9001u);
    EXPECT_EQ(info.RotationY(), 91);
    EXPECT_EQ(info.ServerPos(), (engine::Vector3{3, 0, 4}));
    EXPECT_EQ(info.OwnerInstanceID(), 55u);
    EXPECT_EQ(info.OwnerName(), "Ada");
    EXPECT_EQ(info.Pos(), 3);
    EXPECT_EQ(info.Camp(), 2);
    EXPECT_EQ(info.CurStar, 6);
    EXPECT_EQ(info.CurLevel(), 7);
    EXPECT_EQ(info.CurHP(), 40);
    EXPECT_EQ(info.MaxHP(), 80);
    EXPECT_EQ(info.CurMP(), 5);
    EXPECT_EQ(info.MaxMP(), 10);
    EXPECT_EQ(info.ConfigID(), 0u);
    EXPECT_EQ(info.CurShowDictionary().Count(), 2);
}

TEST_F(EntourageInfoTest, TheAwakeningSetsAliveAndAwakeTogetherAndAnnouncesOnlyChanges) {
    const auto info = Own(101, 1203);
    std::vector<bool> announced;
    info->OnAwakeUpdate.Add([&](bool awake) { announced.push_back(awake); });

    pt_entourage_create_model_f03a message;
    // Larger than 32 bits can hold, so the id check below would fail if the value were narrowed on
    // the way.
    message.oid = 1000000000000ULL + 101;
    message.hp = 100;
    message.cur_hp = 60;
    message.mp = 20;
    message.cur_mp = 4;
    message.star = 5;
    // Health is 60 here, yet the mercenary is not alive: the state comes from played_state and not
    // from the health. Nothing is announced, because it was not awake before either.
    message.played_state = 0;
    info->Update(message);
    EXPECT_FALSE(info->IsAlive());
    EXPECT_FALSE(info->HasAwake());
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(info->ServerInstanceID(), message.oid);
    EXPECT_EQ(info->CurHP(), 60);
    EXPECT_EQ(info->MaxMP(), 20);
    EXPECT_EQ(info->CurStar, 5);

    message.played_state = 1;
    info->Update(message);
    // Repeats the same message on purpose; the list must still hold a single true.
    info->Update(message);
    EXPECT_TRUE(info->IsAlive());
    EXPECT_EQ(announced, std::vector{true});
    message.played_state = 0;
    info->Update(message);
    EXPECT_EQ(announced, (std::vector{true, false}));
}

TEST_F(EntourageInfoTest, APropertyChangeRefreshesNumbersAndSkillsAndAlwaysAnnouncesIt) {
    const auto info = Own(101, 1203);
    // Discards the request made while the mercenary was built, so that the updates below are
    // counted alone.
    Asked();
    int announced = 0;
    info->OnStarUpdate.Add([&] { ++announced; });
    pt_scene_hero_prop_change_f141 message;
    message.max_hp = 90;
    message.cur_hp = 30;
    message.max_mp = 12;
    message.cur_mp = 6;
    message.val = 8;
    // The value is 8 in each message and the type decides where it goes: 1 sets the star, 2 the
    // level, and 3 neither. Type 3 runs first, while star 1 and level 0 are still untouched. The
    // cases share one mercenary, so star 8 remains in the last row.
    const struct {
        std::uint32_t type;
        int star;
        int level;
    } cases[] = {{3, 1, 0}, {1, 8, 0}, {2, 8, 8}};
    for (const auto& c : cases) {
        message.type = c.type;
        info->PropUpdate(message);
        EXPECT_EQ(info->CurStar, c.star) << c.type;
        EXPECT_EQ(info->CurLevel(), c.level) << c.type;
    }
    EXPECT_EQ(announced, 3);
    // Three requests for three messages: the skills are asked for again even when neither star nor
    // level changed. The level in the request stays 0 although the last message set it to 8.
    EXPECT_EQ(Asked(), "101/0 101/0 101/0");
    EXPECT_EQ(info->MaxHP(), 90);
    EXPECT_EQ(info->CurHP(), 30);
    EXPECT_EQ(info->MaxMP(), 12);
    EXPECT_EQ(info->CurMP(), 6);
}

}  // namespace
