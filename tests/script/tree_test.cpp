#include <gmock/gmock.h>

#include "engine/core/behaviour.h"
#include "engine/device/input.h"
#include "platform/system_setting_mng.h"
#include "script/delegate_factory.h"
#include "support/engine/harness.h"
#include "support/script/bound_state.h"

namespace {

using namespace engine;
using testing::HasSubstr;

TEST(Tree, EveryCallbackTypeHasItsConstructor) {
    test::BoundState lua;
    DelegateFactory::Register(lua.vm);
    EXPECT_EQ(lua.vm.CallbackTypeCount(), 41);
    lua.Run(R"lua(
        local modules = {
            System = [[Action Predicate_int Action_int Comparison_int Func_int_int Func_bool Action_bool
                       Action_SystemSettingType_bool Action_RendererQuality Action_string Action_UIAnimation]],
            ["Engine.UI.InputField"] = "OnValidateInput",
            ["Engine.Events"] = [[EngineAction EngineAction_string EngineAction_float EngineAction_Engine_SceneObject
                                  EngineAction_Engine_SceneObject_Engine_SceneObject EngineAction_bool
                                  EngineAction_int_Engine_SceneObject EngineAction_int]],
            ["Engine.Application"] = "AdvertisingIdentifierCallback LowMemoryCallback LogCallback",
            ["Engine.UIRect"] = "ReapplyDrivenProperties",
            Tween = "TweenCallback",
            ListView = "ListViewEvent ListViewEvent1",
            GridView = "GridViewEvent GridViewEvent1",
            IEventTigger = "ClickCallBack DragCallBack PressCallBack",
            IToggle = "CanSelect",
            IResourceInstance = "InstanceCallBack",
            SuperListViewBase = "SuperListViewEvent GetCellType",
            TableView = "TableViewEvent TableViewEvent1",
            SuperTableView = "SuperTableViewEvent SuperTableViewEvent1 GetCellType",
        }
        for module, names in pairs(modules) do
            for name in names:gmatch("%S+") do
                local path = module .. "." .. name
                same(tostring(loadstring("return " .. path .. "(function() end)")()), path)
            end
        end
    )lua");
}

TEST(Tree, CallbackResultsFollowTheirTypes) {
    test::BoundState lua;
    lua.Run(R"(
        same(System.Func_bool(nil)(), false)
        same(TableView.TableViewEvent(nil)(1, nil), 0)
        same(SuperListViewBase.GetCellType(nil)(1), nil)
        same(Engine.UI.InputField.OnValidateInput(function() return 65 + 65536 end)("", 0, 1), 65)
    )");
    using CellType = Callback<std::string(int)>;
    EXPECT_EQ(lua.Eval<CellType>("function() return 12 end")(0), "12");
    EXPECT_EQ(lua.Eval<CellType>("function() return nil end")(0), "");
    EXPECT_THROW(lua.Eval<CellType>("function() return true end")(0), LuaError);
    EXPECT_THROW(lua.Eval<CellType>("function() end")(0), LuaError);

    lua.Eval<Event<RendererQuality>>("System.Action_RendererQuality(function(q) got = q end)")(RendererQuality::HIGHT);
    lua.Run("same(tostring(got), 'HIGHT')");

    EXPECT_THAT([&] { DelegateFactory::CreateDelegate(lua.vm, "No.Such", {}); },
                testing::ThrowsMessage<LuaError>(HasSubstr("Delegate No.Such not register")));
}

TEST(Tree, AScriptBuildsAndDestroysObjects) {
    test::BoundState lua;
    lua.Run(R"(
        parent = Engine.SceneObject.New("parent")
        child = Engine.SceneObject.New("child")
        parent.transform.position = Vector3.New(1, 2, 3)
        child.transform:SetParent(parent.transform, false)
        same(child.transform.position, Vector3.New(1, 2, 3))
        same(parent.transform:Find("child").gameObject, child)
        same(child:GetComponent(typeof(Engine.Component)), child.transform)
        same(child:GetComponent(typeof(Engine.ScriptBehaviour)), nil)
        same(Engine.SceneObject.Instantiate(parent).transform.childCount, 1)
        assert(not pcall(parent.transform.GetChild, parent.transform, 1))
        Engine.SceneObject.Destroy(parent)
    )");
    Input::InjectKey(Key::F5, true);
    test::Step();
    lua.Run("assert(isnull(child) and Engine.Input.GetKeyDown(Engine.KeyCode.F5))");
}

TEST(Tree, AScriptWaitsForAWebRequest) {
    const test::TempDir folder;
    test::BoundState lua;
    lua.Set("path", folder.Write("notice.txt", "hello").string());
    lua.Run(R"(
        found, lost = Engine.WebRequest.Send(path), Engine.WebRequest.Send(path .. ".not")
        found:Then(function() text = found.text end)
    )");
    ASSERT_TRUE(test::StepUntil([&] { return lua.Eval<bool>("found.isDone and lost.isDone"); }));
    lua.Run("same(text, 'hello') same(found.error, nil) assert(lost.error)");
}

TEST(Tree, DatesAndPatches) {
    test::BoundState lua;
    lua.Run(R"(
        local date = System.DateTime.New(2020, 2, 28, 23, 59)
        same(tostring(date:AddSeconds(90)), "2020-02-29 00:00:30")
        same(date:AddSeconds(90) - date, 90)
        fails("no such date", System.DateTime.New, 2021, 2, 29)
        fails("no such date", date.AddSeconds, date, 1e300)

        local seen
        LuaBinding.Injector.Inject(Engine.SceneObject, "New", LuaBinding.InjectionPoint.After,
                                   function(name) seen = name end)
        same(Engine.SceneObject.New("patched").name, seen)
    )");
}

}  // namespace
