// The sample's screens of recycled lists, opened through the scripts in the running client.

#include <gmock/gmock.h>

#include "engine/core/scene_object.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "game/scripting/lua_engine.h"
#include "support/app/sample_client.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "ui/ui_manager.h"
#include "ui/widgets/lists/grid_view.h"
#include "ui/widgets/lists/list_view.h"
#include "ui/widgets/lists/spin_wheel.h"
#include "ui/widgets/lists/table_view.h"

namespace {

using engine::Ref;
using engine::SceneObject;

/// The client on the sample's content, at the login screen, without a game server.
class SampleScreens : public test::SampleClientTest {
protected:
    SampleScreens() : SampleClientTest("1280x720") {}

    // Goes from the object's world position through the UI camera to a screen point, so the camera
    // must exist and the object must be placed before the call.
    void Tap(const SceneObject& object) {
        TapAt(UIManager::uiCamera->WorldToScreenPoint(object.GetTransform().Position()).XY());
    }
};

TEST_F(SampleScreens, TheBagTheRankingAndTheWheelOpenFillAndTurn) {
    Open("Lists.OpenBag");
    Ref<GridView> grid;
    // The lambda stores the result of each lookup and tests it, so `grid` is set once the wait
    // succeeds; the ASSERT ends the test before a null one is used.
    ASSERT_TRUE(StepUntil([&] { return bool(grid = Find<GridView>("BagPanel/Card/Grid")); }, 300));
    // The count alone would not show that cells exist: 40 is the number of items, while index 19
    // must have a cell of its own.
    ASSERT_TRUE(StepUntil([&] { return grid->GetCellsCount() == 40 && grid->GetCellAtIndex(19); }, 300));
    // The cells come one at a time.
    for (int frame = 0; frame < 30; ++frame) client->RunFrame();
    test::SavePicture(engine::Drawing::ReadScreen(), "sample_bag");
    EXPECT_FALSE(grid->GetCellAtIndex(39)) << "only the rows in view have cells";

    Open("Lists.OpenRanking");
    Ref<ListView> list;
    ASSERT_TRUE(StepUntil([&] { return bool(list = Find<ListView>("RankingPanel/Card/List")); }, 300));
    ASSERT_TRUE(StepUntil([&] { return list->GetCellsCount() == 100000; }, 300));
    // Indices start at 0, so 70000 is well inside the 100000 items and far from the rows shown at
    // first.
    list->ScrollToIndex(70000, ScrollToIndexWay::Immediate);
    client->RunFrame();
    client->RunFrame();
    test::SavePicture(engine::Drawing::ReadScreen(), "sample_ranking");
    // The bound holds the cells in use to 12 for 100000 items, so a list that made a cell per item
    // fails here.
    EXPECT_LE(list->GetUsedCells().size(), 12u);
    ASSERT_TRUE(list->GetCellAtIndex(70000));

    Open("Lists.OpenWheel");
    Ref<SceneObject> spin;
    ASSERT_TRUE(StepUntil([&] { return bool(spin = SceneObject::Find("WheelPanel/Card/Spin")); }, 300));
    const Ref<SpinWheel1> wheel = SceneObject::Find("WheelPanel/Card/Wheel")->GetComponent<SpinWheel1>();
    Tap(*spin);
    // The wheel must already be turning when `Tap` returns; otherwise the wait below would succeed
    // at once without a spin.
    EXPECT_TRUE(wheel->IsSpin());
    ASSERT_TRUE(StepUntil([&] { return !wheel->IsSpin(); }, 1000));
    client->RunFrame();
    test::SavePicture(engine::Drawing::ReadScreen(), "sample_wheel");

    Open("Lists.OpenMail");
    Ref<TableView> letters;
    ASSERT_TRUE(StepUntil([&] { return bool(letters = Find<TableView>("MailPanel/Card/Letters")); }, 300));
    const Ref<SuperTableView> news = Find<SuperTableView>("MailPanel/Card/News");
    for (int frame = 0; frame < 5; ++frame) client->RunFrame();
    ASSERT_TRUE(letters->GetCellAtIndex(0));
    ASSERT_TRUE(news->GetCellAtIndex(0));
    // `rfind` with position 0 can match only at the start: "Heading2" gives 0, "SubHeading" gives
    // `npos`.
    EXPECT_EQ(news->GetCellAtIndex(0)->node->Name().rfind("Heading", 0), 0u) << "item 0 is a heading";
    test::SavePicture(engine::Drawing::ReadScreen(), "sample_mail");
    // Checked last, so that it comes after all four panels have been opened.
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

}  // namespace
