-- The login screen: one panel whose button connects to the game server, signs in and enters the game.
local Codec = require("Net.Codec")
local Scene = require("Scene.Scene")
local Server = require("Login.Server")

local Login = {}

local ids = {
    login = 0xa001,         -- pt_login_a001: account, password, protocol version
    userList = 0xa102,      -- pt_usr_list_a102: the account's characters
    enter = 0xb001,         -- pt_usr_enter_b001: the chosen character
    userInfo = 0xb102,      -- pt_usr_info_b102: the player's record
    firstLogin = 0xf182,    -- pt_login_ui_f182: whether this is the first login
    loadScene = 0xb104,     -- pt_req_load_scene_b104: the scene to enter
}

local kProtocolVersion = 1
local kPhoneType = 1
local kAccount = "sample"

local panel = nil
local status = nil
-- Whether the panel is open or on its way.
local shown = false

function Login.SetStatus(text)
    if status and not isnull(status) then
        status.text = text
    end
end

local function OnPanelLoaded(prefab)
    panel = prefab
    local ui = prefab.gameObject:GetComponent("UIComponent")
    status = ui:GetComponent("Status", typeof("Text"))
    local button = ui:GetComponent("EnterButton", typeof("IButton"))
    button.clickCallBack = function(object)
        Login.Connect()
    end
    Login.SetStatus("")
end

function Login.Start()
    GameCenter.instance:DestroyGameInitUI()
    shown = true
    UIManager.LoadUIAsync("LoginPanel", "Normal", 1, OnPanelLoaded)
end

-- The client comes back to the login scene when the server sends the player to a scene that it does not know, or
-- when a reconnection gives up: the player must be able to sign in again.
function Login.OnLevelLoaded(name)
    if name == "LoginStage" and not shown then
        Login.Start()
    end
end

function Login.Connect()
    Login.SetStatus("Connecting…")
    GameCenter.instance:GoWaitConnect()
    -- Back on the login scene the connection may still stand; then the player signs in on it.
    if GameCenter.instance.IsConnected then
        Login.OnConnectStateChange(true)
        return
    end
    NetMsgMng.ConectServer(Server.host, Server.port)
end

-- Connects again after the connection was lost; the root's state stays as the reconnection has it.
function Login.Reconnect()
    NetMsgMng.ConectServer(Server.host, Server.port)
end

function Login.OnConnectStateChange(connected)
    if not connected then
        Login.SetStatus("The server cannot be reached.")
        return
    end
    Login.SetStatus("Signing in…")
    local payload = Codec.Writer():Str(kAccount):Str(""):U32(kProtocolVersion)
    NetMsgMng.SendLuaMsg(Codec.Encode(ids.login, 0, payload))
end

local function ReadCharacter(reader)
    local character = {id = reader:U64(), name = reader:Str(), level = reader:U32(), prof = reader:U32(),
                       camp = reader:U32()}
    reader:List(function(item) return item:U32() end)
    return character
end

local handlers = {
    [ids.userList] = function(reader)
        reader:U32()  -- default_camp
        reader:U32()  -- platform_id
        local characters = reader:List(ReadCharacter)
        if #characters == 0 then
            Login.SetStatus("This account has no character.")
            return
        end
        local payload = Codec.Writer():U64(characters[1].id):U8(kPhoneType):U32(0)
        NetMsgMng.SendLuaMsg(Codec.Encode(ids.enter, 0, payload))
    end,
    [ids.userInfo] = function(reader)
        Scene.playerId = reader:U64()
        local name, level = reader:Str(), reader:U32()
        Login.SetStatus(string.format("Welcome, %s (level %d)", name, level))
    end,
    [ids.firstLogin] = function(reader)
        Login.firstLogin = reader:U32() == 1
    end,
    [ids.loadScene] = function(reader)
        Login.sceneId = reader:U32()
        print("Mirel sample: the server sends the player to scene " .. Login.sceneId)
        if panel then
            UIManager.RemoveUI("Normal", panel)
            panel = nil
            status = nil
        end
        shown = false
    end,
}

function Login.Receive(id, reader)
    local handler = handlers[id]
    if handler then
        handler(reader)
    end
end

return Login
