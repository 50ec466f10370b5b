-- The chat: what the player types goes to the server, and the lines that the server sends come into a table, with
-- their emoji and links. Emoji are "<t=2 n=NAME>", links "<t=1 a=ARGUMENT b=TEXT c=#COLOUR>".
local Codec = require("Net.Codec")
local Panel = require("Screens.Panel")

local Chat = {}

local ids = {
    say = 0xd209,   -- pt_req_chat_d209: channel, content
    line = 0xd208,  -- pt_chat_d208: who said what, on which channel
}

local kWorldChannel = 1
local kNameColour = "#f08a5d"
-- The oldest lines go once there are more.
local kMaxLines = 200

-- Every line so far, as the table shows it; kept while the panel is closed.
local lines = {
    "<color=#7fd6dc>Mirel</color>: 欢迎 Welcome <t=2 n=smile> Look at the <t=1 a=item_7 b=Sword c=#ff6b6b>, "
        .. "or tap the gem <t=2 n=gem p=gem_shop> for the shop.",
}

local view = nil
local input = nil
local status = nil

local Alive = Panel.Alive

-- A tap on a link, or on an emoji that carries an argument.
local function OnLink(argument)
    Panel.Say(status, "链接 Link: " .. argument)
end

local function Show()
    if Alive(view) then view:LoadDataReverse(#lines, 0) end
end

function Chat.Add(line)
    table.insert(lines, line)
    if #lines > kMaxLines then table.remove(lines, 1) end
    Show()
end

-- Sends what the field holds and empties it; an empty field sends nothing.
function Chat.Send()
    if not Alive(input) or input.text == "" then return end
    local payload = Codec.Writer():U32(kWorldChannel):Str(input.text)
    NetMsgMng.SendLuaMsg(Codec.Encode(ids.say, 0, payload))
    input.text = ""
end

function Chat.Receive(id, reader)
    if id ~= ids.line then return end
    reader:U64()                    -- pid
    reader:U64()                    -- rec_uid
    local name = reader:Str()
    reader:Str()                    -- rec_name
    reader:U32()                    -- lev
    reader:U32()                    -- vip_lev
    reader:U32()                    -- channel
    local content = reader:List(function(item) return item:Str() end)
    Chat.Add("<color=" .. kNameColour .. ">" .. name .. "</color>: " .. (content[1] or ""))
end

function Chat.Open(done)
    Panel.Load("ChatPanel", done, function(prefab, parts)
        view = parts:GetComponent("Lines", typeof("TableView"))
        input = parts:GetComponent("Input", typeof("EmojiInputField"))
        status = parts:GetComponent("Status", typeof("Text"))
        status.text = ""
        view.onCellUIRefresh = function(index, node)
            local text = node:GetComponent("UIComponent"):GetComponent("Text", typeof("EmojiHrefText"))
            text.onHrefClick = OnLink
            text.text = lines[index + 1] or ""
            return math.max(44, text.preferredHeight + 16)
        end
        for _, name in ipairs({"Smile", "Heart", "Gem"}) do
            local emoji = "<t=2 n=" .. string.lower(name) .. ">"
            parts:GetComponent(name, typeof("IButton")).clickCallBack = function(object)
                input.text = input.text .. emoji
            end
        end
        parts:GetComponent("Send", typeof("IButton")).clickCallBack = function(object) Chat.Send() end
        Show()
    end)
end

return Chat
