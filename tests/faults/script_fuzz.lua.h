/*
 * Keeps a Lua chunk as a C++ string; running it gives a table whose Start and Next share one list
 * of calls and one set of argument values. Start has to come first: it seeds the random numbers,
 * lists the calls, builds the values and looks for receivers through the getters, for which
 * Engine, Vector3, int64 and the other value types must already be globals. Next then resumes at
 * the stored index, so the caller can let the client run between batches. With 45 entries and
 * batches of 20, two batches return true and the third calls the last 5 and returns false. Errors
 * are caught and counted.
 */
#pragma once

// The script side of the fuzzer: it walks the tree of names that the client registers (modules, classes, libraries,
// their functions and the getters and setters of their variables) and calls each with wrong and extreme arguments.

namespace test {

// The names are sorted because pairs has no fixed order, and the seed could not repeat a run
// without that. The seen table stops cycles, so a table reached by two paths is listed under the
// first. Accessors are found by the upvalue names "getters" and "setters" among the first eight;
// under other names they would silently drop out. A nil inside the values would end ipairs early,
// so Pick draws it as index 0. Instance stores false for a class that yields no object, which
// prevents new attempts. With a receiver and a count of 3, a function gets two calls per value
// plus ten more.
inline constexpr const char* kScriptFuzzer = R"lua(
local Fuzz = {}

-- Members that end the run, or whose calls would leave the rest nothing to call.
local function Skipped(name)
    return Fuzz.skip[name] or name:find("Quit") or name:find("Exit")
end

local function Walk(tree, path, seen, calls)
    if seen[tree] then return end
    seen[tree] = true
    local names = {}
    for key in pairs(tree) do
        if type(key) == "string" then names[#names + 1] = key end
    end
    table.sort(names)
    for _, key in ipairs(names) do
        local value = rawget(tree, key)
        local name = path == "" and key or path .. "." .. key
        if not Skipped(name) then
            if type(value) == "function" then
                calls[#calls + 1] = {name = name, kind = "function", f = value, class = tree}
            elseif type(value) == "table" then
                Walk(value, name, seen, calls)
            end
        end
    end
    -- A class keeps the halves of its variables in the upvalues of its lookups.
    local meta = debug.getmetatable(tree)
    if not meta then return end
    for _, lookup in ipairs({meta.__index, meta.__newindex}) do
        if type(lookup) == "function" then
            for i = 1, 8 do
                local upvalue, halves = debug.getupvalue(lookup, i)
                if not upvalue then break end
                if (upvalue == "getters" or upvalue == "setters") and type(halves) == "table" then
                    local kind = upvalue == "getters" and "getter" or "setter"
                    local members = {}
                    for key, half in pairs(halves) do
                        if type(key) == "string" and type(half) == "function" then members[#members + 1] = key end
                    end
                    table.sort(members)
                    for _, key in ipairs(members) do
                        local name = path .. "." .. key
                        if not Skipped(name) then
                            calls[#calls + 1] = {name = name, kind = kind, f = halves[key], class = tree}
                        end
                    end
                end
            end
        end
    end
end

-- `roots` names the globals that the client registers, `skip` the members not to call; paths lead into `scratch`.
function Fuzz.Start(seed, roots, skip, scratch)
    math.randomseed(seed)
    Fuzz.skip = skip
    Fuzz.calls = {}
    local seen = {}
    for _, key in ipairs(roots) do
        if type(rawget(_G, key)) == "table" then Walk(_G[key], key, seen, Fuzz.calls) end
    end

    local gone = Engine.SceneObject.New("FuzzGone")
    local goneTransform = gone.transform
    Engine.SceneObject.Destroy(gone)
    local live = Engine.SceneObject.New("FuzzLive")
    live:KeepAcrossScenes()
    Fuzz.live = live
    local nan, huge = 0 / 0, 1 / 0
    Fuzz.values = {
        false, true, 0, -1, 1, 7, 0.5, nan, huge, -huge, 2 ^ 31, -2 ^ 31 - 1, 2 ^ 32, 2 ^ 53, -2 ^ 63, 1e308, -1e308,
        "", "x", "1001", "-1", "nan", string.rep("w", 70000), "a\0b", "\255\254\192", "%s%d%n", "<color=red>",
        scratch .. "/fuzz", "fuzz/file.txt", "Lua/Main", "LoginPanel", "Normal",
        {}, {1, 2, 3}, {x = nan, y = huge, z = -huge, w = nan}, {a = {b = {}}},
        function() end, function() error("a callback fails") end, function() return nan end,
        coroutine.create(function() end),
        gone, goneTransform, live, live.transform,
        Vector3.New(nan, huge, -huge), Vector2.New(1e30, -1e30), Color.New(nan, 2, -1, huge), Quaternion.New(0, 0, 0, 0),
        int64.New("9223372036854775807"), int64.New(-1),
    }
    -- The client's own objects, as its static variables hold them (the root, the managers), serve as receivers.
    Fuzz.instances = {}
    for _, call in ipairs(Fuzz.calls) do
        if call.kind == "getter" then
            local ok, value = pcall(call.f, call.class)
            if ok and type(value) == "userdata" then
                local class = getmetatable(value)
                if type(class) == "table" and Fuzz.instances[class] == nil then Fuzz.instances[class] = value end
            end
        end
    end
    Fuzz.index = 1
    Fuzz.errors = 0
    Fuzz.results = 0
    return #Fuzz.calls
end

local function Pick()
    local values = Fuzz.values
    local index = math.random(0, #values)
    if index == 0 then return nil end
    return values[index]
end

-- The receivers that a member of `class` is tried on: whatever a value's class is, and an instance of its own when
-- one can be had.
local function Instance(class)
    local known = Fuzz.instances[class]
    if known ~= nil then return known or nil end
    local made = false
    local New = rawget(class, "New")
    if type(New) == "function" then
        local ok, value = pcall(New)
        if ok and value ~= nil then made = value end
    end
    if not made then
        local ok, value = pcall(function() return Fuzz.live:AddComponent(typeof(class)) end)
        if ok and value ~= nil then made = value end
    end
    Fuzz.instances[class] = made
    return made or nil
end

local function Try(f, ...)
    local ok = pcall(f, ...)
    if ok then Fuzz.results = Fuzz.results + 1 else Fuzz.errors = Fuzz.errors + 1 end
end

-- Calls the next members, `count` calls each; false once all have been called.
function Fuzz.Next(members, count)
    for _ = 1, members do
        local call = Fuzz.calls[Fuzz.index]
        if call == nil then return false end
        Fuzz.current = call.name
        Fuzz.index = Fuzz.index + 1
        local f = call.f
        local own = Instance(call.class)
        -- Each value in every place, so that a member whose parameters are all of one type gets each extreme.
        for _, value in ipairs(Fuzz.values) do
            if call.kind == "setter" then
                Try(f, own or call.class, value)
            elseif call.kind == "function" then
                Try(f, value, value, value, value)
                if own then Try(f, own, value, value, value) end
            end
        end
        if call.kind == "getter" then
            Try(f, nil)
            Try(f, call.class)
            if own then Try(f, own) end
            for _ = 1, 4 do Try(f, Pick()) end
        elseif call.kind == "setter" then
            for _ = 1, count do
                Try(f, call.class, Pick())
                if own then Try(f, own, Pick()) end
                Try(f, Pick(), Pick())
            end
        else
            Try(f)
            for _ = 1, count do
                Try(f, Pick())
                if own then Try(f, own, Pick(), Pick()) end
                Try(f, Pick(), Pick(), Pick(), Pick(), Pick(), Pick())
            end
        end
    end
    return true
end

return Fuzz
)lua";

}  // namespace test
