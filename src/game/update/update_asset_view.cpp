/*
 * Drives the progress display in two ways: the text is pushed by the stage's static event while
 * the view is enabled, and the slider is polled from the current stage on each update.
 */
#include "game/update/update_asset_view.h"

#include "engine/canvas/controls/slider.h"
#include "engine/canvas/text/text.h"
#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "game/game_center.h"
#include "game/update/update_asset_stage.h"

MIREL_REGISTER(UpdateAssetView);

void UpdateAssetView::Describe(engine::Fields<UpdateAssetView>& fields) {
    fields.Add("slider", &UpdateAssetView::slider).Add("text", &UpdateAssetView::text);
}

void UpdateAssetView::OnEnable() {
    UpdateAssetStage::OnLoadCountUpdate.Add(this, &UpdateAssetView::ShowText);
}

void UpdateAssetView::OnDisable() {
    // The event is static, so a subscription left in place would keep calling a disabled view.
    UpdateAssetStage::OnLoadCountUpdate.Remove(this, &UpdateAssetView::ShowText);
}

void UpdateAssetView::OnUpdate() {
    const engine::Ref<UpdateAssetStage> stage = GameCenter::curGameStage.As<UpdateAssetStage>();
    if (stage && slider) slider->SetNormalizedValue(stage->CurLoadRate());
}

void UpdateAssetView::ShowText(const std::string& progress) {
    if (text) text->SetText(progress);
}
