-- Message bodies as the client hands them over and sends them: a big-endian u16 id, a u32 sequence number, and the
-- payload, which starts with the u8 use_lua. Numbers are big-endian; a text is its u16 byte count and its UTF-8
-- bytes; a list is its u16 item count and its items; floats go through NetMsgMng.
local Codec = {}

local byte, char, floor = string.byte, string.char, math.floor

local function BigEndian(value, count)
    local bytes = {}
    for i = count, 1, -1 do
        bytes[i] = value % 256
        value = floor(value / 256)
    end
    return char(unpack(bytes))
end

-- Writer -------------------------------------------------------------------------------------------------------

local Writer = {}
Writer.__index = Writer

function Codec.Writer()
    return setmetatable({parts = {}}, Writer)
end

function Writer:U8(value) table.insert(self.parts, BigEndian(value, 1)) return self end
function Writer:U16(value) table.insert(self.parts, BigEndian(value, 2)) return self end
function Writer:U32(value) table.insert(self.parts, BigEndian(value, 4)) return self end
-- Exact up to 2^53, which covers every id that the sample's server hands out.
function Writer:U64(value) table.insert(self.parts, BigEndian(value, 8)) return self end
function Writer:F32(value) table.insert(self.parts, NetMsgMng.f2b(value)) return self end

function Writer:Str(text)
    text = text or ""
    self:U16(#text % 65536)
    table.insert(self.parts, text)
    return self
end

function Writer:Bytes()
    return table.concat(self.parts)
end

-- Reader -------------------------------------------------------------------------------------------------------

local Reader = {}
Reader.__index = Reader

function Codec.Reader(bytes, position)
    return setmetatable({bytes = bytes, position = position or 1}, Reader)
end

-- A value that the body lacks reads as 0, as the client's own reader does.
function Reader:Number(count)
    local value = 0
    for i = 0, count - 1 do
        value = value * 256 + (byte(self.bytes, self.position + i) or 0)
    end
    self.position = self.position + count
    return value
end

function Reader:U8() return self:Number(1) end
function Reader:U16() return self:Number(2) end
function Reader:U32() return self:Number(4) end
function Reader:U64() return self:Number(8) end

function Reader:F32()
    local bytes = string.sub(self.bytes, self.position, self.position + 3)
    self.position = self.position + 4
    return #bytes == 4 and NetMsgMng.b2f(bytes) or 0
end

function Reader:Str()
    local count = self:U16()
    local text = string.sub(self.bytes, self.position, self.position + count - 1)
    self.position = self.position + count
    return text
end

function Reader:List(readItem)
    local items = {}
    for i = 1, self:U16() do
        items[i] = readItem(self)
    end
    return items
end

-- Bodies -------------------------------------------------------------------------------------------------------

-- The id, the sequence number and a reader that stands after use_lua.
function Codec.Decode(body)
    local reader = Codec.Reader(body)
    local id, seq = reader:U16(), reader:U32()
    reader:U8()
    return id, seq, reader
end

-- A body with use_lua 0, which the server does not read; `payload` is a writer or nil.
function Codec.Encode(id, seq, payload)
    local head = Codec.Writer():U16(id):U32(seq or 0):U8(0):Bytes()
    return head .. (payload and payload:Bytes() or "")
end

return Codec
