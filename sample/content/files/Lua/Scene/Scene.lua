-- Where the player is: the scene that the server last ordered, and whether the city's stage holds it. The server
-- orders the city as it orders any scene, so the client first loads it as a dungeon; once that has loaded, the
-- scripts move into the city's own stage, which loads the same scene again.
local Codec = require("Net.Codec")

local Scene = {}

local kCity = 1001
Scene.kCity = kCity
local ids = {
    loadScene = 0xb104,     -- pt_req_load_scene_b104: the scene to enter
    reconnect = 0xa003,     -- pt_req_net_a003: asks to be put back after a reconnection
    reconnected = 0xa110,   -- pt_login_auth_succ_a110: the server still knows the player
}
local kPhoneType = 1

Scene.ordered = 0
Scene.inCity = false
Scene.playerId = 0

function Scene.OnSceneLoaded()
    if Scene.ordered == kCity and not Scene.inCity then
        Scene.inCity = true
        GameCenter.instance:GoInitCity()
    end
end

-- After a reconnection, the server puts the player back: the city's stage still stands and only needs the scene
-- confirmed again; a dungeon comes as a new order.
function Scene.AskToBePutBack()
    local payload = Codec.Writer():U64(Scene.playerId):U32(kPhoneType)
    NetMsgMng.SendLuaMsg(Codec.Encode(ids.reconnect, 0, payload))
end

local handlers = {
    [ids.loadScene] = function(reader)
        Scene.ordered = reader:U32()
        local planes = reader:F32()
        if planes <= 0 then
            Scene.inCity = false
        end
    end,
    [ids.reconnected] = function(reader)
        if Scene.inCity then
            GameCenter.instance:GoInitCity()
        end
    end,
}

function Scene.Receive(id, reader)
    local handler = handlers[id]
    if handler then
        handler(reader)
    end
end

return Scene
