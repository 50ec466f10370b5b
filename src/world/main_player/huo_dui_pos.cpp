/*
 * Exposes the references of a camp spot by field name, switches its light and touch box between
 * fight and rest, and hands out its stand places by a number that starts at 1.
 */
#include "world/main_player/huo_dui_pos.h"

#include <fmt/format.h>

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

MIREL_REGISTER(HuoDuiPos);

void HuoDuiPos::Describe(engine::Fields<HuoDuiPos>& fields) {
    fields.Add("StandPos", &HuoDuiPos::StandPos)
        .Add("NormalLight", &HuoDuiPos::NormalLight)
        .Add("touchBox", &HuoDuiPos::touchBox)
        .Add("CampObj", &HuoDuiPos::CampObj)
        .Add("HarvestObj", &HuoDuiPos::HarvestObj)
        .Add("PetObj", &HuoDuiPos::PetObj);
}

void HuoDuiPos::SwitchModel(bool isFight) {
    if (!NormalLight) {
        engine::Log::Error("Light  obj is null!");
        return;
    }
    NormalLight->SetActive(!isFight);
    // The touch box is optional, unlike the light, whose absence ends the call above.
    if (touchBox) touchBox->SetActive(!isFight);
}

engine::Ref<engine::Transform> HuoDuiPos::GetPos(int index) const {
    if (index == 0) {
        engine::Log::Warning("索引从0开始的??");
        return nullptr;
    }
    // A negative number counts as one past the last.
    if (index < 0 || index - 1 >= static_cast<int>(StandPos.size())) {
        engine::Log::Error(fmt::format("{} -- Index error", index - 1));
        return nullptr;
    }
    // Number 1 reads StandPos[0] and number 6 reads StandPos[5]. Number 7 was refused above, as 6
    // is not below the size 6.
    const engine::Ref<engine::Transform>& slot = StandPos[static_cast<std::size_t>(index - 1)];
    if (!slot) {
        engine::Log::Warning(fmt::format("{} - Index Is Null!", index));
        return nullptr;
    }
    return slot;
}
