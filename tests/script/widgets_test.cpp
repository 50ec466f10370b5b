/*
 * Checks the list, table, tween, utility and widget bindings by running Lua chunks against objects
 * built in C++ and comparing results on either side. Objects reach a chunk as global variables, so
 * they have to be set before it runs, and what a later chunk needs must stay global as well. The
 * list tests share a rig that puts a list inside a panel, while the others build what they need in
 * place. The closing tests compare the widget classes with written-out names and entry counts, so
 * a change to a binding has to be repeated there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/i_prefab.h"
#include "assets/i_resource.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "support/engine/test_content.h"
#include "support/script/bound_state.h"
#include "ui/ui_component.h"
#include "ui/ui_manager.h"
#include "ui/widgets/graphics/polygon_image.h"
#include "ui/widgets/lists/list_view.h"
#include "ui/widgets/lists/super_list_view.h"
#include "ui/widgets/lists/table_view.h"

namespace {

using namespace engine;

/// A template of the UI objects that scripts load by name.
std::string Part(const std::string& name) {
    // The name is pasted into the JSON as it stands, so it must need no escaping.
    return R"({"name": ")" + name + R"(", "components": [{"class": "RectTransform", "sizeDelta": [20, 20]}]})";
}

/// Two UI object templates, "Icon" and "Badge", which the asset loader finds in the data folder.
class Parts {
public:
    // Each template sits in a .pakx folder of its own name; scripts ask for it by the bare name,
    // while the resource manager knows it by the path without "packages/". The content is built in
    // the initialiser list, before the folder is set and the resource manager initialised.
    Parts()
        : content({{"packages/uires/prefab/Icon.pakx/Icon.template.json", Part("Icon")},
                   {"packages/uires/prefab/Badge.pakx/Badge.template.json", Part("Badge")}}) {
        Application::SetDataFolder(content.DataFolder());
        IResourceManager::Init();
    }

    test::TestContent content;
};

/// A vertical list with a viewport of 400 and cells of 100, inside a panel handle that the UI can park and reuse.
class ListPanel {
public:
    // The nesting is panel, List, Viewport, Content, Cell. The rectangles are first added under
    // the canvas, and the finished list is then moved into the panel.
    ListPanel()
        : panel(IResourceManager::CreatePrefab({}, false)),
          holder(canvas.AddRect({100, 100, 400, 400}, {}, "List")),
          viewport(canvas.AddRect({0, 0, 400, 400}, holder, "Viewport")),
          content(canvas.AddRect({0, 0, 400, 0}, viewport, "Content")) {
        // The holder stays inactive while its components are added and wired, and is switched on
        // in the last line, so the list becomes active with its content, viewport, cell size and
        // template already set.
        holder->Owner().SetActive(false);
        holder->Owner().AddComponent<Graphic>();
        const Ref<ScrollView> scroll = holder->Owner().AddComponent<ScrollView>();
        viewport->Stretch();
        // Anchors and pivot at the top left hold the upper edge in place, so the content, which
        // starts with a height of 0, grows downwards.
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        scroll->content = content;
        scroll->SetViewport(viewport);
        list = holder->Owner().AddComponent<ListView>();
        list->direction = ScrollDirection::VERTICAL;
        list->cellSize = {100, 100};
        // The template stands in the content next to the cells made from it, so a count by name
        // over the panel includes the children of the template too.
        const Ref<RectTransform> cell = canvas.AddRect({0, 0, 100, 100}, content, "Cell");
        cell->Owner().AddComponent<UIComponent>();
        list->nodeTemplate = &cell->Owner();
        // Puts the list below the panel's object, so that parking and reusing the panel reaches
        // it.
        holder->SetParent(&panel->gameObject()->GetTransform());
        holder->Owner().SetActive(true);
    }

    // The order of these members matters, as they are initialised from top to bottom: Parts sets
    // the data folder before CreatePrefab is called, the canvas has to exist before rectangles are
    // added to it, and holder, viewport and content are each the parent of the next.
    Parts parts;
    test::CanvasRig canvas;
    std::shared_ptr<IPrefab> panel;
    Ref<RectTransform> holder;
    Ref<RectTransform> viewport;
    Ref<RectTransform> content;
    Ref<ListView> list;
};

// Needs the global `list` and resets its own counters, so it can run a second time in the same Lua
// state. A viewport of 400 shows four rows of 100, or five when it stands between rows, hence five
// created cells. The range after ScrollToIndex(6) fits a centred row: 6 * 100 + 50 - 200 = 450, so
// the view covers 450 to 850, which is rows 4 to 8. The callback also checks that each child found
// in a cell has that very cell as its parent.
constexpr const char* kFillTheList = R"(
    UtilsExport.LoadListViewChild("Icon", list)
    UtilsExport.LoadListViewChild("Badge", list, 0)
    shown, creates = {}, 0
    list.onCellUIRefresh = function(index, node, isCreate)
        if isCreate then creates = creates + 1 end
        shown[index] = node
        for _, name in ipairs({"Icon", "Badge"}) do
            local child = UtilsExport.GetChildGameObj(node, name)
            assert(UtilsExport.GetParentGameObj(child) == node, name .. " belongs to another cell")
        end
    end
    list:LoadData(10)
    same(creates, 5)
    list:ScrollToIndex(6)
    local range = list:GetCurrentOffsetBeginAndEndIndex()
    same(range[1], 4)
    same(range[2], 8)
    assert(list:GetCellAtIndex(6).node == shown[6])
    same(list:GetCellAtIndex(6).index, 6)
)";

// Counts the root itself and its descendants at every depth, by exact name.
int CountNamed(const SceneObject& root, const std::string& name) {
    int count = root.Name() == name ? 1 : 0;
    for (const Transform* child : root.GetTransform().Children()) count += CountNamed(child->Owner(), name);
    return count;
}

// The script loads both children into the template before LoadData, so each cell made from it
// brings its own pair. Parking the panel clears the cells and the template's children, because the
// script loads them again after the reuse.
TEST(ListScripts, CellsCarryTheChildrenThatTheScriptsLoadedIntoTheTemplateAlsoAfterPanelReuse) {
    ListPanel rig;
    test::BoundState lua;
    lua.Set("list", rig.list);
    lua.Run(kFillTheList);
    SceneObject& panel = *rig.panel->gameObject();
    // The count is taken after the scroll to row 6, so it also shows that the five cells were
    // refilled for other rows and no further ones were made.
    EXPECT_EQ(CountNamed(panel, "Icon"), 6) << "one in the template and one in each of five cells";

    UIManager::OnUICache(rig.panel);
    test::Step();
    EXPECT_EQ(rig.list->CellObjectCount(), 0);
    // Zero and not one: the template has lost its loaded child along with the cells.
    EXPECT_EQ(CountNamed(panel, "Icon"), 0);
    EXPECT_EQ(CountNamed(panel, "Badge"), 0);

    UIManager::OnUIReuse(rig.panel);
    lua.Run(kFillTheList);
    // If the template had kept its old child, the second load would leave two in each place, 12 in
    // all.
    EXPECT_EQ(CountNamed(panel, "Badge"), 6);
}

TEST(ListScripts, TheFormsOfTheMembersAreToldApartByTheirArguments) {
    ListPanel rig;
    test::BoundState lua;
    lua.Set("list", rig.list);
    // With a count alone the list would start with rows 0 to 4, so a cell for row 9 shows that the
    // second argument was taken as the row to go to. Three arguments match no form and raise an
    // error that names the method. ScrollEnabled can be written but not read. A new GridViewCell
    // starts with both indices at -1 and is therefore invalid; it answers IsInvalid and
    // IsNodeCreate through its base, ListViewCell.
    lua.Run(R"(
        list:LoadData(10, 9)
        assert(list:GetCellAtIndex(9) ~= nil)
        fails("invalid arguments to method: ListView.LoadData", list.LoadData, list, 1, 2, 3)
        list.ScrollEnabled = false
        fails("ScrollEnabled", function() return list.ScrollEnabled end)
        same(ListViewCell.INVALID_INDEX, -1)
        local cell = GridViewCell.New()
        same(cell.index, -1)
        same(cell.lineIndex, -1)
        assert(cell:IsInvalid() and not cell:IsNodeCreate())
        fails("invalid arguments to ctor method: ListViewCell.New", ListViewCell.New, 1)
    )");
}

// The value returned by onCellUIRefresh is the height of the row: 40 + index % 3 * 20 repeats 40,
// 60 and 80.
TEST(ListScripts, ATableLaysItsCellsOutByTheHeightsThatTheScriptReturns) {
    test::CanvasRig canvas;
    const Ref<RectTransform> holder = canvas.AddRect({100, 100, 200, 400});
    const Ref<RectTransform> viewport = canvas.AddRect({0, 0, 200, 400}, holder, "Viewport");
    const Ref<RectTransform> content = canvas.AddRect({0, 0, 200, 0}, viewport, "Content");
    holder->Owner().SetActive(false);
    viewport->Stretch();
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    // The template's height of 50 is none of the three that the script returns, so a row that kept
    // it would be noticed. No line hands this cell to the table; it only has to stand in the
    // content before the holder becomes active.
    canvas.AddRect({0, 0, 200, 50}, content, "Cell")->Owner().AddComponent<Graphic>();
    const Ref<TableView> table = holder->Owner().AddComponent<TableView>();
    table->content = content;
    table->SetViewport(viewport);
    table->is_vertical = true;
    holder->Owner().SetActive(true);

    test::BoundState lua;
    lua.Set("table", table);
    lua.Run(R"(
        table.onCellUIRefresh = function(index, node) return 40 + index % 3 * 20 end
        table:LoadData(100)
        table:SrollToIndex(20, 0)
    )");
    // Stops the test before the lambda below dereferences this cell.
    ASSERT_NE(table->GetCellAtIndex(20), nullptr);
    // Corner 1 is the top left one, as the corners run clockwise from the bottom left. It is
    // turned into the viewport's own space, where y points up and the origin lies in the middle,
    // so a viewport of 400 has its upper edge at 200.
    const auto top = [&](int index) {
        const RectTransform& cell = *RectTransform::Of(*table->GetCellAtIndex(index)->node);
        return viewport->InverseTransformPoint(cell.WorldCorners()[1]).y;
    };
    EXPECT_NEAR(top(20), 200, 0.5) << "item 20 stands first";
    // 20 % 3 is 2, which makes row 20 80 high; 21 % 3 is 0, which makes row 21 40 high. The upper
    // row has the larger y, so each difference is the height of the row named first.
    EXPECT_NEAR(top(20) - top(21), 40 + 20 % 3 * 20, 0.5);
    EXPECT_NEAR(top(21) - top(22), 40 + 21 % 3 * 20, 0.5);
}

// Each callback made by `count` adds to its own entry in `calls`, and the last chunk demands
// exactly 1 for all six names, so a missing call fails as well as a repeated one.
TEST(TweenScripts, EachFormReachesItsEndAndCallsBackOnce) {
    test::CanvasRig canvas;
    const Ref<RectTransform> box = canvas.AddRect({0, 0, 10, 10});
    const Ref<SceneObject> panel = SceneObject::Create("Panel");
    const Ref<UIComponent> parts = panel->AddComponent<UIComponent>();
    const Ref<SceneObject> star = SceneObject::Create("Star");
    const Ref<SceneObject> moon = SceneObject::Create("Moon");
    // Lets the script address this object as `parts` plus "Moon", the form of Jump that takes a
    // component and a name instead of the object itself.
    parts->AddGameObject("Moon", moon);

    test::BoundState lua;
    lua.Set("box", box);
    lua.Set("parts", parts);
    lua.Set("star", star);
    lua.Set("moon", moon);
    // The form with two numbers leaves z alone, so the next chunk expects it to be 1 still.
    lua.Run(R"(
        calls = {}
        function count(name) return function() calls[name] = (calls[name] or 0) + 1 end end
        TweenHelper.Scale(box, 2, 3, 0.2, count("xy"), 0)
    )");
    // Enough steps to outlast the 0.2 s of the tween, so the next chunk sees the final value.
    test::Step(20);
    lua.Run(R"(
        same(box.localScale.x, 2) same(box.localScale.y, 3) same(box.localScale.z, 1)
        TweenHelper.Scale(box, Vector3.New(4, 5, 6), 0.2, count("vector"), 0)
    )");
    test::Step(20);
    // A single number scales all three axes. The two jumps last 0.2 s and 0.4 s: the star has to
    // have landed after the next 15 steps, the moon only after 15 more.
    lua.Run(R"(
        same(box.localScale.z, 6)
        TweenHelper.Scale(box, 0.5, 0.2, count("uniform"), 0)
        TweenHelper.Jump(star, 10, 20, 0, 5, 2, 0.2, false, count("object"))
        local sequence = TweenHelper.Jump(parts, "Moon", 30, 40, 5, 1, 0.4, count("part"), 0)
        assert(sequence ~= nil)
    )");
    test::Step(15);
    lua.Run(R"(
        same(box.localScale.x, 0.5) same(box.localScale.z, 0.5)
        same(star.transform.position.x, 10)
        same(star.transform.position.y, 20)
    )");
    test::Step(15);
    // The tween would take 1 s, yet the kill with true puts the box at 3 and calls back without a
    // step in between. Killing the same tween a second time must not add another call.
    lua.Run(R"(
        same(moon.transform.position.x, 30)
        same(moon.transform.position.y, 40)
        local tween = TweenHelper.ScaleX(box, 3, 1, count("killed"), 0)
        TweenHelper.KillTweener(tween, true)
        same(box.localScale.x, 3)
        TweenHelper.KillTweener(tween)
        for _, name in ipairs({"xy", "vector", "uniform", "object", "part", "killed"}) do same(calls[name], 1) end
    )");
}

// The byte size here is not the UTF-8 length: an ASCII letter counts 1 and a Chinese character or
// an emoji counts 2, so "中文" gives 4 and not 6. A question mark counts 2 as well, making "a?" 1 +
// 2 = 3, and so does a byte that forms no valid character, making "a\255b" 1 + 2 + 1 = 4.
TEST(UtilityScripts, MeasuresChatTextAndSpellsCodePoints) {
    test::BoundState lua;
    // The raw C++ string passes the backslashes on, and Lua reads them as decimal bytes; \226\130
    // begins a three-byte character that never ends, so it counts as two bad bytes, 4 in all. A
    // chat tag with a pair adds 2 in both samples, 1 + 2 + 1 = 4. Chinese2Number joins code points
    // with hyphens and gives an emoji as one number. StrToMD5 trims before it hashes, line ends
    // and the wide space \227\128\128 included, so both padded forms of "abc" yield the same
    // digest.
    lua.Run(R"(
        local cases = {
            {"", 0}, {"abc", 3}, {"a?", 3}, {"中文", 4}, {"😀", 2}, {"a\255b", 4}, {"\226\130", 4},
        }
        for _, case in ipairs(cases) do same(UtilsExport.GetStringByteSize(case[1]), case[2]) end
        same(UtilsExport.GetChatStringByteSize("a<t=2 n=xy>b"), 4)
        same(UtilsExport.GetChatStringByteSize("a<t=2 n=xy|z k=q>b"), 4)
        same(UtilsExport.GetChatStringByteSize("<t=2 x>"), 7)  -- a tag without a pair counts as typed
        same(UtilsExport.GetChatStringByteSize("plain 中"), UtilsExport.GetStringByteSize("plain 中"))
        same(UtilsExport.Chinese2Number("AB"), "65-66")
        same(UtilsExport.Chinese2Number("A"), "65")
        same(UtilsExport.Chinese2Number(""), "")
        same(UtilsExport.Chinese2Number("a😀b"), "97-128512-98")
        same(UtilsExport.StrToMD5(" abc "), "900150983cd24fb0d6963f7d28e17f72")
        same(UtilsExport.StrToMD5("\227\128\128abc\n"), "900150983cd24fb0d6963f7d28e17f72")
        same(UtilsExport.StrToMD5("中"), "aed1dfbc31703955e64806b799b67645")
    )");
}

// The index argument places a child among its siblings. The parent starts with A and B at 0 and 1,
// so -1 appends the icon at 2, 99 lies past the end and appends the copy at 3, and 0 then moves
// the copy to the front.
TEST(UtilityScripts, ParentsClonesAndFindsObjects) {
    Parts parts;
    test::CanvasRig canvas;
    const Ref<RectTransform> parent = canvas.AddRect({0, 0, 200, 100}, {}, "Parent");
    for (const char* name : {"A", "B"}) canvas.AddRect({0, 0, 10, 10}, parent, name);
    test::BoundState lua;
    lua.Set("parent", parent);
    // Asking for a child past the end gives nil, while a negative index raises an error. The
    // icon's template is 20 wide, so a width of 200 shows that it took the parent's size.
    // LoadPrefab still returns an object of the requested name when there is no such template, and
    // GetPositionXY accepts nil in place of an object. The position is compared with a small
    // margin, to allow for rounding on the way through the transforms.
    lua.Run(R"(
        local icon = UtilsExport.LoadPrefab("Icon")
        same(icon.name, "Icon")
        UtilsExport.SetParentAndAdaptToParentSize(icon, parent, -1)
        same(UtilsExport.GetChildObj(parent, 2), icon)
        same(UtilsExport.GetChildObj(parent, 3), nil)
        fails("outside", UtilsExport.GetChildObj, parent, -1)
        same(icon.transform.rect.width, 200)
        local copy = UtilsExport.CloneGameObjectAndAdjustSize(icon, parent, 99)
        same(UtilsExport.GetChildObj(parent, 3), copy)
        UtilsExport.SetParentAndAdaptToParentSize(copy, parent, 0)
        same(UtilsExport.GetChildObj(parent, 0), copy)
        same(UtilsExport.GetParentName(copy), "Parent")

        local missing = UtilsExport.LoadPrefab("Nowhere")
        same(missing.name, "Nowhere")
        local x, y = UtilsExport.GetPositionXY(nil, 0, 0)
        same(x, 0) same(y, 0)
        UtilsExport.SetPositionXY(icon, 3, 4)
        x, y = UtilsExport.GetPositionXY(icon, 0, 0)
        assert(math.abs(x - 3) < 1e-4 and math.abs(y - 4) < 1e-4)
        fails("", UtilsExport.GetChildGameObj, icon, "Nothing")
    )");
}

TEST(UtilityScripts, ALoadedTemplateIsLetGoOfLaterAndAPreloadedOneIsCopiedActive) {
    Parts parts;
    test::BoundState lua;
    // These names are global because the last chunk looks at the objects again. LoadPrefab1 finds
    // only what was preloaded: it returns nil for "Icon" although LoadPrefab has just loaded it.
    lua.Run(R"(
        first, second = UtilsExport.LoadPrefab("Icon"), UtilsExport.LoadPrefab("Icon")
        UtilsExport.PreLoadResource("uires/prefab/Badge.pakx", 2)
        badge = UtilsExport.LoadPrefab("Badge")
        assert(badge.activeSelf and badge.activeInHierarchy)
        assert(UtilsExport.LoadPrefab1("Badge") ~= nil)
        same(UtilsExport.LoadPrefab1("Icon"), nil)
    )");
    // This pointer does not add to RefCount: the 2 comes from the two LoadPrefab calls, and the
    // count falls to 0 while the pointer is still held.
    const std::shared_ptr<IResource> icon = IResourceManager::GetResource("uires/prefab/Icon.pakx");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->RefCount(), 2);
    test::Step(2);
    EXPECT_EQ(icon->RefCount(), 0) << "both handles are gone";
    // Letting go of the template must not take the objects made from it along, and the two loads
    // have to have given separate objects.
    lua.Run(R"(
        assert(not isnull(first) and not isnull(second) and first ~= second)
        assert(not isnull(badge))
    )");
}

// CreateDirectory makes missing parents and accepts a directory that is already there.
// DeleteDirectory raises an error for a directory that still holds something, but accepts one that
// is already gone, so both calls can be repeated.
TEST(UtilityScripts, MakesAndRemovesOnlyEmptyDirectories) {
    test::TempDir folder;
    const std::filesystem::path root = folder.Path();
    test::BoundState lua;
    lua.Set("root", root.string());
    lua.Run(R"(
        UtilsExport.CreateDirectory(root .. "/a/b")
        UtilsExport.CreateDirectory(root .. "/a/b")
        fails("", UtilsExport.DeleteDirectory, root .. "/a")
        UtilsExport.DeleteDirectory(root .. "/a/b")
        UtilsExport.DeleteDirectory(root .. "/a/b")
    )");
    // The refused deletion has to leave the directory and its parent as they were; "a" outlives
    // "b", since deleting a directory does not remove the empty parent.
    EXPECT_TRUE(std::filesystem::is_directory(root / "a"));
    EXPECT_FALSE(std::filesystem::exists(root / "a" / "b"));
    folder.Write("file", "x");
    // A path to a plain file raises no error; the call simply has no effect.
    lua.Run(R"(UtilsExport.DeleteDirectory(root .. "/file"))");
    EXPECT_TRUE(std::filesystem::exists(root / "file")) << "a file is left alone";
}

// The names are looked up through the class, so a function found in a base passes as well; the
// entry counts in the last test cover what a class holds itself.
TEST(WidgetTree, EveryFunctionOfTheWidgetClassesIsThereUnderItsName) {
    test::BoundState lua;
    // The pieces of a list are joined without a separator, so each piece but the last ends in a
    // space; without it two names would run together into one that does not exist. The spelling
    // has to match the binding exactly, as with SrollToIndex.
    lua.Run(R"(
        local classes = {
            TweenHelper = "Complete Flip KillTweener Kill Jump LocalMove LocalMoveBy LocalMove3D LocalMove3DBy " ..
                "LocalMoveX LocalMoveY LocalRotate LocalRotateQuaternion LookAt Move MoveBy Move3D Move3DBy MoveX " ..
                "MoveY MoveZ Rotation3D Scale ScaleX ScaleY TextFade CanvasGroupFade ImageFade SetLoops Pause Play " ..
                "TypeText AnchorMoveX AnchorMoveY AnchorMove AnchorMove3D",
            ListView = "SetNodeTemplate LoadData LoadDataKeepScroll UpdateData UpdateDataAtIndex AddData RemoveData " ..
                "GetCellsCount GetCellAtIndex GetUsedCells ScrollToOrigin ScrollToTerminal ScrollToIndex " ..
                "IsIndexValid GetCellNodeTemplate GetCurrentOffsetBeginAndEndIndex ListViewEvent ListViewEvent1",
            GridView = "SetNodeTemplate LoadData LoadDataKeepScroll UpdateData UpdateDataAtIndex UpdateCellsCount " ..
                "AddData RemoveData GetCellsCount GetCellAtIndex ScrollToOrigin ScrollToTerminal ScrollToIndex " ..
                "IsIndexValid GetCellNodeTemplate GridViewEvent GridViewEvent1",
            ImageEffect = "Get ResetEffect SetEffect",
            ListViewCell = "SetVisible IsInvalid IsNodeCreate New",
            GridViewCell = "SetVisible New",
            Rotate3DMenu = "SetIndex SmoothToNext SmoothToPrev OnBeginDrag OnDrag OnEndDrag",
            SuperListViewVertical = "Init",
            SpinWheel1 = "PlayAnim SetAutoRotate",
            PolygonImage = "IsRaycastLocationValid",
            GraphicDrawer = "AddLinePoint SetLinePoints AddLineWorldPoint SetLineWorldPoints Clear",
            ScrollRectControl = "SetContentSize SetContentWidth SetContentHeight ScrollToPosX ScrollToPosY",
            TableView = "LoadData LoadDataReverse LoadDataKeepScroll GetCellAtIndex SrollToIndex TableViewEvent " ..
                "TableViewEvent1",
            SuperTableView = "LoadData LoadDataReverse LoadDataKeepScroll GetCellAtIndex SrollToIndex GetCellType " ..
                "SuperTableViewEvent SuperTableViewEvent1",
            SuperListViewBase = "Init GetCellAtIndex SrollToIndex LoadData LoadDataReverse LoadDataKeepScroll " ..
                "Rebuild LayoutComplete GraphicUpdateComplete IsActive StopMovement OnScroll " ..
                "OnInitializePotentialDrag OnBeginDrag OnEndDrag OnDrag CalculateLayoutInputHorizontal " ..
                "CalculateLayoutInputVertical SetLayoutHorizontal SetLayoutVertical SuperListViewEvent GetCellType",
            BaseImage = "OnAfterDeserialize OnBeforeSerialize CalculateLayoutInputHorizontal " ..
                "CalculateLayoutInputVertical IsRaycastLocationValid",
            TableViewBase = "Rebuild LayoutComplete GraphicUpdateComplete IsActive StopMovement OnScroll " ..
                "OnInitializePotentialDrag OnBeginDrag OnEndDrag OnDrag CalculateLayoutInputHorizontal " ..
                "CalculateLayoutInputVertical SetLayoutHorizontal SetLayoutVertical",
        }
        for class, names in pairs(classes) do
            for name in names:gmatch("%S+") do
                assert(type(_G[class][name]) == "function", class .. "." .. name .. " is missing")
            end
        end
    )");
}

// Assigning to a layout value without a setter raises an error, which is what the `fails` lines
// rely on.
TEST(WidgetTree, LayoutSizesAreReadOnlyButTheFlexibleWidthOfASuperList) {
    test::CanvasRig canvas;
    const Ref<RectTransform> rect = canvas.AddRect({0, 0, 100, 100});
    test::BoundState lua;
    lua.Set("list", rect->Owner().AddComponent<SuperListViewVertical>());
    lua.Set("image", canvas.Add<PolygonImage>({0, 0, 10, 10}));
    // The value 0.5 is exact in single and in double precision, so it comes back equal whichever
    // of them stores it; a value such as 0.1 need not.
    lua.Run(R"(
        same(list.flexibleWidth, -1)
        list.flexibleWidth = 2
        same(list.flexibleWidth, 2)
        fails("", function() list.flexibleHeight = 1 end)
        same(list.layoutPriority, -1)
        same(image.preferredWidth, 0)
        fails("", function() image.flexibleWidth = 1 end)
        image.eventAlphaThreshold = 0.5
        same(image.eventAlphaThreshold, 0.5)
        assert(image:IsRaycastLocationValid(Vector2.New(5, 5), nil))
        list.horizontal = false
        same(list.horizontal, false)
        assert(list.onValueChanged ~= nil)
    )");
}

TEST(WidgetTree, AScrollViewsEventTakesTheListenersOfAnotherOrNone) {
    test::CanvasRig canvas;
    test::BoundState lua;
    const Ref<TableView> table = canvas.AddRect({0, 0, 100, 100})->Owner().AddComponent<TableView>();
    const Ref<SuperListViewVertical> list =
        canvas.AddRect({0, 0, 100, 100})->Owner().AddComponent<SuperListViewVertical>();
    int heard = 0;
    // The only listener in this test, so a later count above 0 on the table's event shows that it
    // was taken over from the list.
    list->onValueChanged.Add([&heard](Vector2) { ++heard; });
    lua.Set("table", table);
    lua.Set("list", list);
    // The table takes the list's listeners first, and clearing the list with nil afterwards must
    // not take them away again. An EngineAction is no event, so the third assignment fails and
    // leaves the table's listeners as they are.
    lua.Run(R"(
        table.onValueChanged = list.onValueChanged
        list.onValueChanged = nil
        fails("EngineEventBase expected", function() table.onValueChanged = Engine.Events.EngineAction(print) end)
    )");
    EXPECT_FALSE(list->onValueChanged);
    // Fired by hand, without scrolling. A count of exactly 1 means that the listener was taken
    // over once and outlived the clearing of the list and the failed assignment.
    table->onValueChanged(Vector2{0, 1});
    EXPECT_EQ(heard, 1);
}

// The counts catch what a list of names cannot: a binding added to a listed class changes its
// number here, even if no test mentions its name. For TweenHelper the 36 entries are just the 36
// functions named in the test of the widget functions above.
TEST(WidgetTree, EachClassOfTheTreeHasItsEntriesAndEachWidgetClassItsBase) {
    test::BoundState lua;
    // Upvalues are found by name, so this depends on the lookup closure calling its locals
    // `getters` and `base`. debug.getupvalue returns nil past the last one, which ends the open
    // loop. A class is counted by its own table and getters, without those of its base, and `__gc`
    // is left out. A row with no third value demands that the class has no base. The two tables
    // hold 21 and 36 classes, which make up the 57.
    lua.Run(R"(
        -- The variables of a class sit in the table that its lookup closes over, the functions in the class itself.
        local function upvalue(class, wanted)
            local lookup = getmetatable(class).__index
            for i = 1, math.huge do
                local name, value = debug.getupvalue(lookup, i)
                if name == nil or name == wanted then return value end
            end
        end
        local function entries(class)
            local count = 0
            for key in pairs(class) do
                if key ~= "__gc" then count = count + 1 end
            end
            -- `false` marks a function that hides a variable of the base.
            for _, getter in pairs(upvalue(class, "getters") or {}) do
                if getter then count = count + 1 end
            end
            return count
        end
        local classes = {
            {"TweenHelper", 36}, {"ListView", 23, UIObject}, {"GridView", 22, UIObject},
            {"ImageEffect", 5, Engine.Behaviour}, {"ListViewCell", 8}, {"GridViewCell", 4, ListViewCell},
            {"Rotate3DMenu", 12, Engine.Behaviour}, {"SuperListViewVertical", 3, SuperListViewBase},
            {"SpinWheel1", 6, Engine.Behaviour}, {"EmojiHrefText", 6, QORV.Text},
            {"EmojiInputField", 6, Engine.Behaviour}, {"PolygonImage", 3, BaseImage},
            {"TypewriterEffect", 3, Engine.Behaviour}, {"GraphicDrawer", 7, Engine.UI.MaskableGraphic},
            {"ScrollRectControl", 7, Engine.Behaviour}, {"TableView", 11, TableViewBase},
            {"SuperTableView", 13, TableViewBase}, {"RichText", 6, QORV.Text},
            {"SuperListViewBase", 48, Engine.EventSystems.UIBehaviour}, {"BaseImage", 19, Engine.UI.MaskableGraphic},
            {"TableViewBase", 37, Engine.EventSystems.UIBehaviour},
        }
        for _, expected in ipairs(classes) do
            local name, count, base = expected[1], expected[2], expected[3]
            local class = _G[name]
            local got = entries(class)
            assert(got == count, ("%s has %d entries, not %d"):format(name, got, count))
            assert(upvalue(class, "base") == base, name .. " has another base")
        end

        -- The rest of the script tree: with the widgets, 57 classes of 738 entries.
        local others = {{"BadWordChecker", 5}, {"GameCenter", 65}, {"SystemSettingMng", 28}, {"SDK", 18},
            {"VornSdkHelper", 3}, {"NetMsgMng", 15}, {"SoundMng", 19}, {"TextureLoader", 8}, {"UtilsExport", 45},
            {"IPrefab", 38}, {"ObjectHelper", 5}, {"AtlasManager", 3}, {"GameObjectSign", 4}, {"Game", 8},
            {"FSMBase", 4}, {"IResourceInstance", 16}, {"IEventTigger", 20}, {"IButton", 15}, {"IToggle", 11},
            {"ToggleRoot", 4}, {"UIComponent", 13}, {"UIModel3D", 14}, {"UIDrag", 9}, {"UIDrop", 5},
            {"UIManager", 19}, {"GuideMask", 9}, {"GuideInstance", 5}, {"TipsGuideInstance", 5},
            {"TipsGuideMask", 5}, {"UIEffect", 9}, {"UIAnimation", 6}, {"UITweenerSequence", 3}, {"UITweener", 4},
            {"UIEffectFly", 4}, {"UIDepth", 7}, {"UIObject", 2}}
        for _, expected in ipairs(others) do
            local name, count = expected[1], expected[2]
            local got = entries(_G[name])
            assert(got == count, ("%s has %d entries, not %d"):format(name, got, count))
        end
    )");
}

}  // namespace
