#include <gmock/gmock.h>

#include "mercenary_rows.h"
#include "support/engine/harness.h"
#include "support/play/mercenary_rig.h"
#include "world/data/actor_info.h"
#include "world/mercenary/equipment_info.h"

namespace {

using test::MercenaryRig;

// Items of the shared rows: 501 a sword with a model, 502 a weapon without one (model "0"), 503 a helmet; 504 is a
// helmet without a model.
class EquipmentShown : public testing::Test {
protected:
    EquipmentShown()
        : rig({.items = R"([
              {"id": 501, "equip_model": "sword", "oldSort": 5}, {"id": 502, "equip_model": "0", "oldSort": 5},
              {"id": 503, "equip_model": "helm", "oldSort": 1}, {"id": 504, "equip_model": "", "oldSort": 1}])"}) {
        info.OnCurShowEquipUpdate.Add([this](EquipmentSort slot) { raised.push_back(slot); });
    }

    static std::shared_ptr<EquipmentInfo> Item(int id) { return std::make_shared<EquipmentInfo>(id); }

    MercenaryRig rig;
    ActorInfo info;
    std::vector<EquipmentSort> raised;
};

TEST_F(EquipmentShown, EachSlotShowsTheCosmeticWithAModelElseTheWornOneElseTheDefault) {
    const auto helmet = Item(503);
    const auto bareHead = Item(504);
    const auto plainWeapon = Item(502);
    info.DefaultDictionary().Set(EquipmentSort::HEAD, bareHead);
    info.DefaultDictionary().Set(EquipmentSort::WEAPON, plainWeapon);

    // An empty list shows the defaults and raises for the slots that have one.
    info.UpadateEquipments({});
    EXPECT_EQ(info.CurShowDictionary().Get(EquipmentSort::HEAD), bareHead);
    EXPECT_EQ(info.CurShowDictionary().Get(EquipmentSort::WEAPON), plainWeapon);
    EXPECT_EQ(info.CurShowDictionary().Count(), static_cast<int>(EquipmentSort::COUNT) + 1);
    EXPECT_EQ(raised, (std::vector{EquipmentSort::HEAD, EquipmentSort::WEAPON}));

    // Worn items with a model win over the default; of two in one slot the later is kept.
    raised.clear();
    const auto sword = Item(501);
    info.UpadateEquipments({Item(502), sword, helmet});
    EXPECT_EQ(info.CurShowDictionary().Get(EquipmentSort::WEAPON), sword);
    EXPECT_EQ(info.CurShowDictionary().Get(EquipmentSort::HEAD), helmet);
    EXPECT_EQ(raised, (std::vector{EquipmentSort::HEAD, EquipmentSort::WEAPON}));

    // A cosmetic without a model does not hide the worn helmet; nothing changes, so nothing is raised.
    raised.clear();
    info.CosmeticDictionary().Set(EquipmentSort::HEAD, Item(504));
    info.UpdateCurShowEquipments();
    EXPECT_EQ(info.CurShowDictionary().Get(EquipmentSort::HEAD), helmet);
    EXPECT_TRUE(raised.empty());
}

}  // namespace
