/*
 * Checks the game's classes as Lua scripts see them, mostly by running a script and then reading
 * the same state from C++. The fixture brings up a root component whose managers sit in static
 * variables, and hands it to the Lua state as the global `root`. Globals set by one chunk stay for
 * later chunks and for `Eval`, which is how a test carries values across frames. The last fixture
 * adds the script host and a loopback peer, so that network changes travel from the socket through
 * the root to functions in a script.
 */
#include <gmock/gmock.h>

#include "assets/i_prefab.h"
#include "engine/audio/samples.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "game/game_center.h"
#include "game/scripting/lua_engine.h"
#include "net/net_center.h"
#include "net/net_msg_mng.h"
#include "platform/sdk/sdk.h"
#include "platform/system_setting_mng.h"
#include "presentation/sound/sound_loader.h"
#include "presentation/sound/sound_mng.h"
#include "presentation/sound/sound_player.h"
#include "support/engine/harness.h"
#include "support/engine/test_content.h"
#include "support/net/loopback_peer.h"
#include "support/script/bound_state.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using testing::ElementsAre;
using testing::HasSubstr;

/// A root component that has passed "awake", as in a platform build, so that its managers exist.
class Api : public testing::Test {
protected:
    // The order matters: the data folder and the platform setting must be in place before the
    // component is added, and the frame lets it wake and make its managers. A test that starts
    // earlier would find them missing.
    Api() {
        engine::Application::SetDataFolder(data.Path());
        engine::Settings::Set("isPlatform", true);
        root = SceneObject::Create("Root")->AddComponent<GameCenter>();
        test::Step();
        lua.Set("root", root);
    }

    // Members are destroyed in reverse order, so the Lua state goes first and the folder last,
    // after everything that might still use its files.
    test::TempDir data;
    test::LogCapture log;
    Ref<GameCenter> root;
    test::BoundState lua;
};

TEST_F(Api, EachClassShowsItsNamesAsTheirKinds) {
    // `functions` splits its list at white space, so the names may run over several lines. A name
    // that is not registered has the type "nil" and fails the comparison.
    lua.Run(R"(
        local function functions(class, names)
            for name in names:gmatch("%S+") do same(type(class[name]), "function") end
        end
        functions(GameCenter, [[DestroyGameInitUI OnMd5UrlInited GoPassWord GoInitConfig GoInitCity GoRunCity
            GoInitDungeon GoRunDungeon GoWaitConnect GoWaitSdkDownLoad IsDummyDestroyed SetIsBossChallenge
            SetIsAutoBoss]])
        functions(Game, "Init")
        functions(FSMBase, "Reset")
        functions(SystemSettingMng, "CreateNew SetQualitySettings New")
        functions(SDK, [[DebugModle GetChannelID GetVersionName GetVersionCode EngToSdk GetURL Logout ExitApp Login
            GetGameID ProduceUri Sign Init ReportExcepton GetResourceDir Md5Crypto]])
        functions(VornSdkHelper, "GetPlatformType ProduceUri EngToSdk")
        functions(NetMsgMng, [[CreateNewSerializeID CreateNewUnLockSerializeID ResetSerializeID ResetUnLockSerializeID
            CreateNew ReCreateNetCenter ConectServer SendMsg SendLuaMsg b2f f2b ConectClose ForceConnectClose New]])
        functions(TextureLoader, "Get SetTexturePath SetLoadedCallBack SetNativeSize Clear")
        functions(IPrefab, [[Destroy DestroyGameObject GetComponent GetPosition GetRotation GetScale GetTransform
            OnCreateInstance OnLoadComplete SetActive SetActiveRecursively SetChildrenActive SetColor
            SetColorWithChildren SetDirection SetVectorWithChildren SetLayer SetLayerRecursively SetObjParent SetParent
            SetPosition SetRotation SetScale SetWithParentLayer New]])
        functions(AtlasManager, "PreLoad LoadSprite ClearSprite")
        functions(GameObjectSign, "Get")
        functions(IResourceInstance, [[SetResource Destroy GetResource GetResourceName OnLoadComplete
            AddCreateCallBack RemoveCreateCallBack ClearCreateCallBack AddDestroyCallBack RemoveDestroyCallBack
            ClearDestroyCallBack New]])
        functions(BadWordChecker, "SetBadWords replaceBadWordToStar CheckBadWord ContainBadWord CheckWordLenth")
        same(type(IResourceInstance.InstanceCallBack), "function")

        -- Constants are numbers, a false one included, and cannot be written.
        same(GameCenter.pingMaxNum, 15)
        same(SystemSettingMng.ISREPLACEPIC, 0)
        assert(not pcall(function() GameCenter.pingMaxNum = 1 end))

        -- Static variables live on the class table, the others on the object.
        same(GameCenter.instance, root)
        same(Game.instance, root)
        same(GameCenter.instance.DebugLogTag, true)
        root.showSector = true
        same(root.showSector, true)
        same(tostring(root.multilVersion), "CN")
        same(root.LanguageTpIntVal, 0)
        same(root.isPlatform, true)
        same(SystemSettingMng.OPEN_MUSIC, "OPENMUSIC")
        same(GameCenter.loginMng ~= nil and GameCenter.systemSettingMng ~= nil, true)
        same(GameCenter.curGameStage, nil)

        -- The getters without a setter, and the switch that the scripts do not see.
        for _, name in ipairs({"IsConnected", "NetDelayTime", "PingListNum", "IpAddress", "LanguageTpIntVal"}) do
            assert(root[name] ~= nil, name)
            assert(not pcall(function() root[name] = root[name] end), name)
        end
        assert(not pcall(function() SystemSettingMng.OPEN_MUSIC = "x" end))
        local ok, value = pcall(function() return root.isNotNeedToMd5 end)
        assert(not ok or value == nil)

        -- The two instances are separate variables.
        GameCenter.instance = nil
        same(Game.instance, root)
        GameCenter.instance = root
    )");
    // The script wrote these through its handle. Reading them here shows that the writes reached
    // the C++ object and the static variable, and that the script put the instance back after
    // setting it to nil.
    EXPECT_TRUE(root->showSector);
    EXPECT_EQ(GameCenter::instance, root);
}

TEST_F(Api, TheRootsOperationsReachItsMachineAndItsNetworkState) {
    // The ping time is cut to a whole number, 70.9 to 70, not rounded. The start time is built
    // from a string and compared as one, because 123456789012 does not fit in 32 bits.
    lua.Run(R"(
        root:GoPassWord()
        root.PingTime = 70.9
        same(root.PingTime, 70)
        root.PingStartTime = int64.New("123456789012")
        same(tostring(root.PingStartTime), "123456789012")
        same(#root.PingListNum, 1)
        same(GameCenter.IsDummyDestroyed(4, 7), true)
        -- The squad's queries are called on the root, like its other functions, although they need none.
        same(root:GetEntouragePrecentHP(int64.New("5")), -1)
        same(root:GetAiEntouragePrecentMP(int64.New("5")), -1)
        same(root:GetAllState(), true)
        same(type(root:GetCurMainPlayerAiFightFSMState()), "boolean")
        fails("no overload for method takes '0' arguments", GameCenter.GetAllState)

        root:OnMd5UrlInited("Fail")
        same(GameCenter.HasSDKMd5UrlInited, true)
        same(GameCenter.SdkMd5UrlFailed, true)
        GameCenter.SdkMd5UrlFailed = false

        hooked = 0
        root.OnExitWaitConnect = function() hooked = hooked + 1 end
        fails("no overload for method takes '2' arguments", root.GoPassWord, root, 1)
    )");
    // The script could check just the length of the list. This pins the value of its one entry as
    // well.
    EXPECT_THAT(root->PingListNum(), ElementsAre(true));
    EXPECT_FALSE(GameCenter::SdkMd5UrlFailed());
    // The Lua function assigned in the script has become a callable on the C++ side. Calling it
    // from here must run the script's function once, which raises `hooked` from 0 to 1.
    ASSERT_TRUE(root->OnExitWaitConnect);
    root->OnExitWaitConnect();
    EXPECT_EQ(lua.Eval<int>("hooked"), 1);

    // The machine can be replaced, but not taken away, since the root updates it each frame.
    const auto other = std::make_shared<fsm::Machine>();
    lua.Set("other", other);
    // `machine` is a global so that the first machine stays alive and can be put back by the later
    // chunk. The failed assignment of nil must leave the root with a machine.
    lua.Run(R"(
        machine = root.stateMachine
        fails("cannot be set to nil", function() root.stateMachine = nil end)
        root.stateMachine = other
    )");
    EXPECT_EQ(root->stateMachine, other);
    // A frame passes with the replacement in place, so the root has to work with a machine that it
    // did not make.
    test::Step();
    lua.Run("root.stateMachine = machine");
    // Compares addresses: the machine that went out to Lua and came back must be the same object,
    // not a copy.
    EXPECT_EQ(root->stateMachine.get(), lua.Eval<std::shared_ptr<fsm::Machine>>("machine").get());

    // The Lua global still holds its handle after this. Reading a field through it must raise a
    // Lua error that treats the object as nil, instead of reaching the destroyed component.
    DestroyNow(root);
    EXPECT_THAT(lua.ErrorOf("return root.DebugLogTag"), HasSubstr("attempt to index DebugLogTag on a nil value"));
}

TEST_F(Api, AManagerMadeByNewReplacesTheRootsAndTheOldOneStaysUsable) {
    // A share of the first manager, kept so that the test can tell it from the new one and read it
    // again after the replacement.
    const std::shared_ptr<SystemSettingMng> held = GameCenter::systemSettingMng;
    // `New` alone does not install a manager: `CreateNew` still returns another one until `mine`
    // is assigned to `GameCenter.systemSettingMng`, and returns `mine` from then on. The network
    // manager follows the same pattern, and `CreateNew` then gives back the assigned one whatever
    // address it is passed.
    lua.Run(R"(
        old = GameCenter.systemSettingMng
        mine = SystemSettingMng.New()
        assert(mine ~= old and mine ~= SystemSettingMng.CreateNew())
        GameCenter.systemSettingMng = mine
        same(GameCenter.systemSettingMng, mine)
        same(SystemSettingMng.CreateNew(), mine)
        fails("invalid arguments to ctor method: SystemSettingMng.New", SystemSettingMng.New, 1)

        net = NetMsgMng.New()
        GameCenter.netMsgMng = net
        same(NetMsgMng.CreateNew("127.0.0.1", 1), net)
    )");
    EXPECT_NE(GameCenter::systemSettingMng, held);
    // The root's variable and `current` must agree after an assignment from Lua, or C++ code that
    // reads one would see another manager than code that reads the other.
    EXPECT_EQ(GameCenter::systemSettingMng, SystemSettingMng::current);

    // The scripts let go of theirs; the root still holds it, and the old one lives on in the scripts' hands.
    lua.Run("mine, net = nil, nil");
    // Setting the globals to nil does not free anything by itself. After a full collection the
    // scripts' shares are gone, so the managers below can be alive only through the C++ side.
    lua.CollectGarbage();
    ASSERT_TRUE(GameCenter::systemSettingMng);
    ASSERT_TRUE(GameCenter::netMsgMng);
    // The callback joins its two arguments, so "Musicfalse" stands for the kind Music and the new
    // value false; the switch therefore starts out on. `CurLuaRendererQuality` takes a number and
    // can be written but not read, while the result shows in `CurRendererQuality`.
    lua.Run(R"(
        old.OnUpdate = function(kind, on) changed = tostring(kind) .. tostring(on) end
        old.OpenMusic = not old.OpenMusic
        same(changed, "Musicfalse")
        old.CurLuaRendererQuality = 2
        same(tostring(old.CurRendererQuality), "MID")
        assert(not pcall(function() return old.CurLuaRendererQuality end))
    )");
    // `held` and the script's `old` are the same object, so the quality of 2 set there reads as
    // MID here.
    EXPECT_EQ(held->CurRendererQuality(), RendererQuality::MID);
}

TEST_F(Api, AHandleMadeByNewHasNoResourceAndSaysSo) {
    // The position getter is given three placeholders and returns three values, so (1, 2, 3) joins
    // to "1 2 3"; the rotation returns four. These values are kept although the handle has no
    // object, as the nil `gameObject` shows, whereas setting `layer` raises an error. The destroy
    // callback receives the handle itself.
    lua.Run(R"(
        for _, class in ipairs({IPrefab, IResourceInstance}) do
            local handle = class.New()
            same(handle.Complete, false)
            same(handle:GetResource(), nil)
            same(handle:GetResourceName(), "")
            fails("has no resource", handle.OnLoadComplete, handle)
            local gone
            handle:AddDestroyCallBack(function(h) gone = h end)
            handle:Destroy()
            same(gone, handle)
            same(handle.Destroyed, true)
        end
        fails("has no resource to build from", IPrefab.OnCreateInstance, IPrefab.New())

        local prefab = IPrefab.New()
        prefab:SetPosition(1, 2, 3)
        same(table.concat({prefab:GetPosition(nil, nil, nil)}, " "), "1 2 3")
        prefab:SetScale(2, 2, 2)
        same(select(3, prefab:GetScale(0, 0, 0)), 2)
        prefab:SetRotation(0, 0, 0, 1)
        same(select("#", prefab:GetRotation(0, 0, 0, 0)), 4)
        fails("invalid arguments to method: IPrefab.SetRotation", prefab.SetRotation, prefab, 1, 2)
        prefab.tag = "Player"
        same(prefab.tag, "Player")
        same(prefab.gameObject, nil)
        assert(not pcall(function() prefab.layer = 1 end))
    )");
}

TEST_F(Api, TheSoundManagerTakesItsShortFormsAndOneMadeByNewHasNoPlayer) {
    const Ref<engine::AudioClip> clip =
        engine::MakeAsset<engine::AudioClip>(engine::Samples::Decode(test::SteadyWav(1)));
    // The name has to be set before the play, since the play time is looked up under "click"
    // below.
    clip->SetName("click");
    lua.Set("clip", clip);
    // Passed twice, this transform gives a scene sound value of 1; with nil as the second argument
    // the value is 0.
    lua.Set("point", Ref<engine::Transform>(&root->GetTransform()));
    // The short forms leave out trailing arguments, and too many still raise an error. A manager
    // from `New` exists without a player or loader, so its calls must fail with a message that
    // says so, and making it must not displace the root's own manager.
    lua.Run(R"(
        for name in ([[CreateNew PlayLoadedSound AddCache StopPlaySoundEffect PlayingSoundEffect PlaySound
                PlaySoundEffect GetSceneSoundValue PlaySkillSoundList SetCurAllVoiceValue
                SetCurAllVoiceValueAlongSystemSetting SetCurSoundValue SetCurBgmValue InsertPlayBGM CancelInserBGN
                StopPlayBGM AutoPlayBGM New]]):gmatch("%S+") do
            same(type(SoundMng[name]), "function")
        end
        local sound = GameCenter.soundMng
        same(SoundMng.CreateNew(), sound)

        -- Left out, the duplicate drop is on, so the play stamps the clip's time.
        sound:PlayLoadedSound(clip, 1)
        sound:AddCache("cached", clip)
        sound:AddCache("absent.mp3")
        same(SoundMng.GetSceneSoundValue(point, nil), 0)
        same(SoundMng.GetSceneSoundValue(point, point), 1)
        sound:SetCurAllVoiceValue(0)
        sound:SetCurBgmValue(1)
        same(GameCenter.systemSettingMng.SoundEffectVolume, 0)
        same(GameCenter.systemSettingMng.BGMVolume, 1)
        sound:InsertPlayBGM("music/inserted.mp3")
        fails("invalid arguments to method: SoundMng.InsertPlayBGM", sound.InsertPlayBGM, sound, "a", 1, 2)

        fails("invalid arguments to ctor method: SoundMng.New", SoundMng.New, 1)
        local fresh = SoundMng.New()
        assert(fresh ~= sound)
        fails("has no player: one made by New has not been started", fresh.PlaySound, fresh, "a.mp3")
        fails("has no loader", fresh.AddCache, fresh, "a.mp3")
        same(GameCenter.soundMng, sound)
    )");
    const SoundMng& sound = *GameCenter::soundMng;
    EXPECT_TRUE(sound.Player()->SoundPlayTime.contains("click"));
    EXPECT_TRUE(sound.Player()->SoundPlayTime.contains("cached"));
    EXPECT_TRUE(sound.Loader()->mySoundClipCache.Contains("cached"));
    // `IsLoading` is compared as a number, because the expected 0 would read as false in a plain
    // truth check. For the inserted music a value of at least 0 is enough.
    EXPECT_EQ(sound.Loader()->IsLoading(SoundLoader::GetAudioAssetPath("absent.mp3")), 0);
    EXPECT_GE(sound.Loader()->IsLoading(SoundLoader::GetAudioAssetPath("music/inserted.mp3")), 0);
}

TEST_F(Api, AnObjectHelperCallsTheScriptsBackWhenItsObjectGoes) {
    // `Get` returns the same helper for the same object, so a sign or callback set through one
    // call is there for the next. `gone` starts as nil and is counted up from 0, so a callback
    // that ran twice would show as 2.
    lua.Run(R"(
        object = Engine.SceneObject.New("chest")
        local helper = ObjectHelper.Get(object)
        same(ObjectHelper.Get(object), helper)
        helper.sign = "loot"
        same(helper.sign, "loot")
        helper:AddDestroyCallBack(function() gone = (gone or 0) + 1 end)
        Engine.SceneObject.Destroy(object)
    )");
    // The frames give `Destroy` time to take the object away before the count is read.
    test::Step(2);
    EXPECT_EQ(lua.Eval<int>("gone"), 1);
}

TEST(ApiWithoutRoot, TheSdkFacadeAndItsHelpersAnswerTheScripts) {
    // The last argument pairs command numbers with replies: command 5 answers "five", and command
    // 6 has no entry, so a call that brings a default gets that instead.
    SDK::DebugModle({"999", "28", "", "1", "http://127.0.0.1/", "a key of the test", "", {{5, "five"}}});
    const test::LogCapture log;
    test::BoundState lua;
    // `select("#", ...)` counts returned values, nil included. Without a callback `EngToSdk`
    // returns one value even for the unknown command 6; with a callback it returns none and passes
    // the text to the function. The word checker finds "bad" inside "badge" too, and puts one star
    // for each letter.
    lua.Run(R"(
        same(SDK.Instance:EngToSdk(5, {a = 1}), "five")
        same(SDK.Instance:Md5Crypto("abc"), "900150983cd24fb0d6963f7d28e17f72")
        same(select("#", SDK.Instance:EngToSdk(6, {a = 1})), 1)
        same(select("#", SDK.Instance:EngToSdk(6, "x", function(text) answered = text end, "default")), 0)
        same(answered, "default")
        assert(not pcall(function() SDK.Instance = nil end))
        VornSdkHelper.EngToSdk(7, {a = 1})
        VornSdkHelper.EngToSdk(8, 2)
        same(VornSdkHelper.GetPlatformType(), 1)

        BadWordChecker.SetBadWords({"bad"})
        same(BadWordChecker.replaceBadWordToStar("a bad day"), "a *** day")
        same(BadWordChecker.replaceBadWordToStar(nil), nil)
        same(BadWordChecker.ContainBadWord("badge"), true)

        local object = Engine.SceneObject.New("tagged")
        GameObjectSign.Get(object).sign = "chest"
        same(GameObjectSign.Get(object.transform).sign, "chest")
        fails("", GameObjectSign.Get, nil)

        local loader = TextureLoader.Get(object)
        same(TextureLoader.Get(object.transform), loader)
        loader:SetTexturePath("")
        same(loader.reloadOnEnable, true)
    )");
    // A table is logged as JSON, while a plain number is logged as it is.
    EXPECT_TRUE(log.Has(R"(EngToSdk cmd=7,data={"a":1})"));
    EXPECT_TRUE(log.Has("EngToSdk cmd=8,data=2"));
}

/// The script host on top of the root, as after "login".
class Connection : public Api {
protected:
    // Writes the script and sets the bind step first, because the host needs both when it starts,
    // and then runs frames until it exists. A host that never starts is recorded as a failure, but
    // the function still returns, so the caller must check for it.
    Ref<LuaEngine> StartHost() {
        data.Write("assetbundles_android/Lua/Main.lua", R"(
            changes = {}
            function Main() end
            function OnNetConnectStateChange(connected) changes[#changes + 1] = "connect " .. tostring(connected) end
            function OnNetReConnectStateChange(on) changes[#changes + 1] = "reconnect " .. tostring(on) end
            function Changes() local seen = table.concat(changes, ", ") changes = {} return seen end
        )");
        engine::LuaHostBase::bindStep = &LuaBinder::BindAll;
        // The UI starts the host when the root enters the login.
        EXPECT_TRUE(test::StepUntil([] { return static_cast<bool>(LuaEngine::Instance()); }));
        return LuaEngine::Instance();
    }

    // Returns the changes heard since the previous call, joined by ", ", and empties the list.
    // Each check in a test thus sees just its own events.
    std::string Changes(const Ref<LuaEngine>& host) { return host->GetLuaFunction("Changes").Call<std::string>(); }

    // `bindStep` is static and would otherwise carry over into later tests. The member is built
    // before `StartHost` runs, so it captures the earlier value.
    const test::Restore<decltype(engine::LuaHostBase::bindStep)> keepsTheBinding{engine::LuaHostBase::bindStep};
};

TEST_F(Connection, TheScriptsHearOfEachChangeUntilTheHostIsGone) {
    const Ref<LuaEngine> host = StartHost();
    ASSERT_TRUE(LuaEngine::Instance());
    test::LoopbackPeer peer;
    // The chunk receives the port through `...`, since it is not known until the peer is
    // listening. The second call, with one argument too many, must raise an error and not open
    // another connection.
    const engine::LuaFunctionRef connect = host->Vm().Load(
        "local port = ... NetMsgMng.ConectServer('127.0.0.1', port) "
        "assert(not pcall(NetMsgMng.ConectServer, '127.0.0.1', port, 1))",
        "connect");
    connect.Call(static_cast<int>(peer.Port()));
    peer.Accept();
    ASSERT_TRUE(test::StepUntil([] { return NetCenter::Connected(); }));
    // The connection can be up before the scripts have been told, so one more frame passes before
    // the list is read.
    test::Step();
    EXPECT_EQ(Changes(host), "connect true");

    // A manager made by New has not been initialised, so the connection stays.
    host->Vm().Load("GameCenter.netMsgMng = NetMsgMng.New()", "replace").Call();
    // Gives the root a frame with the new manager in place, so that a dropped connection would
    // show.
    test::Step();
    EXPECT_TRUE(NetCenter::Connected());

    host->Vm()
        .Load("GameCenter.instance.IsReConnecteding = true GameCenter.instance.IsReConnecteding = false", "flag")
        .Call();
    peer.Disconnect();
    ASSERT_TRUE(test::StepUntil([] { return !NetCenter::Connected(); }));
    test::Step();
    // "connect true" is missing because the earlier call emptied the list. The flag's two changes
    // come first, in the order they were made, and the disconnect after them.
    EXPECT_EQ(Changes(host), "reconnect true, reconnect false, connect false");

    // Torn down, the host has left both events.
    DestroyNow(host);
    EXPECT_FALSE(GameCenter::OnConnectStateChange);
    EXPECT_FALSE(GameCenter::OnReConnectStateChange);
    // Raises the change once more with the host gone. A listener left behind would call into the
    // torn-down script, and an error from there would name Main.lua in the log.
    root->IsReConnecteding(true);
    EXPECT_FALSE(log.Has("Main.lua"));
}

}  // namespace
