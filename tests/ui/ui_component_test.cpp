/*
 * Exercises the helpers that panels use to find and measure their parts. UIComponent resolves
 * names over its DllUseGameObjects list and has to cope with null, duplicate and destroyed
 * entries. The merge tests place children of known size under a box on a canvas, compute the
 * rectangle that covers them and let ChildSizeFillter apply such a measurement. The last test
 * checks a graphic that takes the pointer without having any geometry.
 */
#include "ui/ui_component.h"

#include <gmock/gmock.h>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/layout/layout_element.h"
#include "engine/canvas/rect_transform.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "ui/child_size_fillter.h"
#include "ui/ui_click_box.h"
#include "ui/ui_merge_rect.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;

Ref<SceneObject> Named(const std::string& name) {
    return SceneObject::Create(name);
}

TEST(UIComponent, LooksUpItsPartsByName) {
    const test::LogCapture log;
    const Ref<UIComponent> panel = SceneObject::Create("Panel")->AddComponent<UIComponent>();
    EXPECT_FALSE(panel->GetGameObject("Title"));
    EXPECT_FALSE(panel->GetChild("Title"));
    EXPECT_FALSE(panel->GetTransform("Title"));
    // Both start at 1, so the zeros below show that a missing name still writes the outputs.
    float x = 1, y = 1;
    panel->GetPositionXY("Title", x, y);
    EXPECT_EQ(Vector2(x, y), Vector2::zero);
    // Switching a missing part does nothing. None of these failed lookups logs an error, since the
    // count below finds just the one about the duplicate name.
    panel->SetActive("Title", false);

    const Ref<UIComponent> fresh = SceneObject::Create("Fresh")->AddComponent<UIComponent>();
    const Ref<SceneObject> title = Named("Title"), other = Named("Title"), icon = Named("Icon");
    title->AddComponent<engine::RectTransform>();
    // The null entry is skipped and the first of the two titles wins.
    fresh->DllUseGameObjects = {title, nullptr, other, icon};
    EXPECT_EQ(fresh->GetGameObject("Title"), title);
    EXPECT_EQ(log.Errors().size(), 1u) << "two parts of one name";
    EXPECT_EQ(fresh->GetTransform("Title"), engine::RectTransform::Of(*title));
    EXPECT_FALSE(fresh->GetTransform("Icon")) << "no rectangle";

    // The position can be set without a rectangle, unlike the lookup above, which returns a
    // RectTransform or nothing.
    fresh->SetPositionXY("Icon", 3, 4);
    fresh->GetPositionXY("Icon", x, y);
    EXPECT_EQ(Vector2(x, y), Vector2(3, 4));
    // Hides the part without deactivating it: a canvas group, added here because the icon had
    // none, goes to alpha 0 and lets the pointer through.
    fresh->SetActiveWithCanvasGroup("Icon", false);
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_EQ(icon->GetComponent<engine::CanvasGroup>()->Alpha(), 0);
    EXPECT_FALSE(icon->GetComponent<engine::CanvasGroup>()->BlocksRaycasts());
    fresh->SetAllActive(false);
    EXPECT_FALSE(title->ActiveSelf() || icon->ActiveSelf());
    EXPECT_EQ(fresh->GetComponent("Icon", "CanvasGroup"), icon->GetComponent<engine::CanvasGroup>());
    EXPECT_EQ(fresh->GetComponent("UIComponent"), fresh);

    // A destroyed object stays in the list as a dead reference, and a lookup must not hand it out.
    engine::DestroyNow(icon);
    EXPECT_FALSE(fresh->GetGameObject("Icon"));
}

TEST(UIComponent, AddGameObjectReplacesOnlyADeadPartAndOnlyOneSlot) {
    const Ref<UIComponent> cell = SceneObject::Create("Cell")->AddComponent<UIComponent>();
    const Ref<SceneObject> name = Named("Name"), level = Named("Level"), icon = Named("Icon");
    cell->DllUseGameObjects = {name, level, icon};
    // Looks a part up while all three are alive, so what follows works on a component that has
    // already resolved its names.
    cell->GetGameObject("Name");

    const Ref<SceneObject> newcomer = Named("Copy");
    // The slot's object is alive, so the newcomer is turned away and keeps its own name.
    EXPECT_FALSE(cell->AddGameObject("Name", newcomer));
    EXPECT_EQ(newcomer->Name(), "Copy");

    engine::DestroyNow(name);
    engine::DestroyNow(level);
    // Two slots are dead now. The newcomer takes the one that belonged to "Name" and is renamed to
    // match, while the slot of "Level" stays empty and the order of the list is kept.
    EXPECT_TRUE(cell->AddGameObject("Name", newcomer));
    EXPECT_EQ(newcomer->Name(), "Name");
    EXPECT_EQ(cell->GetGameObject("Name"), newcomer);
    ASSERT_EQ(cell->DllUseGameObjects.size(), 3u);
    EXPECT_EQ(cell->DllUseGameObjects[0], newcomer);
    EXPECT_FALSE(cell->DllUseGameObjects[1]) << "the other dead slot waits for its own name";
    EXPECT_EQ(cell->DllUseGameObjects[2], icon);

    const Ref<SceneObject> badge = Named("x");
    // A name that the list has never held is appended; a null object is refused further down.
    EXPECT_TRUE(cell->AddGameObject("Badge", badge));
    EXPECT_EQ(cell->DllUseGameObjects.size(), 4u);
    EXPECT_EQ(cell->GetGameObject("Badge"), badge);
    EXPECT_FALSE(cell->AddGameObject("Other", {}));
}

class MergeRectTest : public testing::Test {
protected:
    /// A child of the given width and height whose pivot, at the middle, lies at (x, y) of `parent`.
    Ref<engine::RectTransform> Child(const Ref<engine::RectTransform>& parent, float x, float y, float width,
                                     float height) const {
        const Ref<engine::RectTransform> child = SceneObject::Create("Child")->AddComponent<engine::RectTransform>();
        child->SetParent(&parent->GetTransform(), engine::Keep::Local);
        // With both anchors at one point the size delta is the size itself, and the anchored
        // position counts from the parent's middle.
        child->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        child->SetSizeDelta({width, height});
        child->SetAnchoredPosition({x, y});
        return child;
    }

    test::CanvasRig rig;
    Ref<engine::RectTransform> box = rig.AddRect({100, 100, 300, 300});
};

TEST_F(MergeRectTest, TheBoxCoversTheActiveChildren) {
    EXPECT_EQ(UIMergeRect::GetBoxSize(box), Vector2::zero);
    Child(box, -50, 0, 20, 10);
    Child(box, 30, 20, 20, 10);
    const Ref<engine::RectTransform> hidden = Child(box, 500, 500, 10, 10);
    hidden->Owner().SetActive(false);
    // In x the children cover -60 to -40 and 20 to 40, in y -5 to 5 and 15 to 25. Together that is
    // -60 to 40 by -5 to 25, so 100 by 30; the inactive child at 500 would stretch it far beyond.
    EXPECT_EQ(UIMergeRect::GetBoxSize(box), Vector2(100, 30));
    const UIMergeRect::Corners corners = UIMergeRect::GetChildrenRect(box);
    EXPECT_EQ(corners[0], Vector2(-60, -5));
    EXPECT_EQ(corners[1], Vector2(40, 25));
    EXPECT_EQ(UIMergeRect::GetChildrenRect(nullptr)[1], Vector2::zero);

    const engine::RectOffset padding{.left = 5, .right = 5, .top = 2, .bottom = 3};
    const Vector2 position = box->AnchoredPosition();
    // The padding is added to both sides: 100 + 5 + 5 = 110 and 30 + 2 + 3 = 35. Resizing about
    // the chosen corner leaves the anchored position where it was.
    EXPECT_EQ(UIMergeRect::MergeRect(box, MergeAnchor::LeftTop, &padding), Vector2(110, 35));
    EXPECT_EQ(box->AnchoredPosition(), position);
    EXPECT_EQ(UIMergeRect::MergeRect(box, MergeAnchor::RightTop), Vector2(100, 30));
    // A value outside the enumeration falls back to the centre.
    EXPECT_EQ(UIMergeRect::GetAnchorValue(static_cast<MergeAnchor>(9)), Vector2(0.5f, 0.5f));
    // The upper-right corner lies half a size from the pivot: 500 + 10 / 2 = 505. An inactive
    // rectangle can still be measured.
    EXPECT_EQ(UIMergeRect::GetVertexPos(*hidden, 1, 1), (engine::Vector3{505, 505, 0}));
}

TEST_F(MergeRectTest, AChildSizeFillterTakesItsChildrensPreferredHeights) {
    const Ref<ChildSizeFillter> filler = box->Owner().AddComponent<ChildSizeFillter>();
    const Ref<engine::RectTransform> row = Child(box, 0, 0, 80, 10);
    const Ref<engine::LayoutElement> preferred = row->Owner().AddComponent<engine::LayoutElement>();
    preferred->SetPreferredWidth(60);
    preferred->SetPreferredHeight(40);
    filler->UpdateSize();
    EXPECT_EQ(row->SizeDelta(), Vector2(80, 40)) << "the child keeps its width and takes its preferred height";
    EXPECT_EQ(box->SizeDelta(), Vector2(60, 40)) << "measured at the preferred width, which is narrower";

    // With a layout element, only the element's preferred size changes; it is looked up when the filler is made.
    const Ref<engine::RectTransform> other = rig.AddRect({0, 0, 300, 300});
    const Ref<engine::LayoutElement> element = other->Owner().AddComponent<engine::LayoutElement>();
    const Ref<ChildSizeFillter> withElement = other->Owner().AddComponent<ChildSizeFillter>();
    withElement->offset.top = 10;
    const Ref<engine::LayoutElement> inner = Child(other, 0, 0, 80, 10)->Owner().AddComponent<engine::LayoutElement>();
    inner->SetPreferredWidth(90);
    inner->SetPreferredHeight(40);
    withElement->UpdateSize();
    EXPECT_EQ(other->SizeDelta(), Vector2(300, 300));
    // The width is the smaller of the child's own and its preferred one: 80 against 90 here, 60
    // against 80 above. The height is the preferred 40 plus the top offset of 10.
    EXPECT_EQ(element->PreferredWidth(), 80);
    EXPECT_EQ(element->PreferredHeight(), 50);
}

TEST_F(MergeRectTest, AClickBoxCatchesThePointerAndDrawsNothing) {
    const Ref<UIClickBox> clickBox = rig.Add<UIClickBox>({0, 0, 800, 600});
    // Lets the canvas build the graphic before its vertices are counted and the pointer arrives.
    test::Step();
    EXPECT_EQ(clickBox->GetRenderer().Geometry().VertexCount(), 0);
    rig.Press({400, 300});
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI(0));
    rig.Release();
}

}  // namespace
