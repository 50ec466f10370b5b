#include "engine/lua/lua_routines.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/lua/lua_vm.h"

namespace engine {
namespace {

constexpr std::string_view kRoutines = R"(
local native = Routine
local logError, now, frame = native.LogError, native.Now, native.Frame
native.LogError, native.Now, native.Frame = nil, nil, nil
local create, resume, running, status, yield =
    coroutine.create, coroutine.resume, coroutine.running, coroutine.status, coroutine.yield
local traceback = debug.traceback

local waiting, spare = {}, {}
local stopped = setmetatable({}, {__mode = "k"})

local function step(routine, ...)
    local ok, problem = resume(routine, ...)
    if not ok then logError(traceback(routine, tostring(tostring(problem)))) end
end

function Routine.Start(body, ...)
    local routine = create(body)
    step(routine, ...)
    return routine
end

function Routine.Stop(routine)
    if routine == nil then return end
    stopped[routine] = true
    if routine == running() then yield() end
end

function Routine.Wait(seconds)
    if type(seconds) ~= "number" or seconds ~= seconds then error("Routine.Wait needs a number of seconds", 2) end
    local routine = running()
    if not routine then error("only a routine can wait", 2) end
    waiting[#waiting + 1] = {routine = routine, time = now() + seconds, frame = frame()}
    yield()
end

function Routine.WaitFrame()
    return Routine.Wait(0)
end

return function(time, currentFrame)
    local due = waiting
    waiting, spare = spare, due
    for i = 1, #due do
        local wait = due[i]
        due[i] = nil
        if stopped[wait.routine] or status(wait.routine) ~= "suspended" then
            -- It is dropped.
        elseif wait.frame < currentFrame and wait.time <= time then
            step(wait.routine)
        else
            waiting[#waiting + 1] = wait
        end
    end
end
)";

double FrameNumber() {
    return static_cast<double>(Time::FrameCount());
}

}  // namespace

LuaRoutines::LuaRoutines(LuaVm& vm) {
    // The script takes these three out of the table again.
    vm.BeginModule();
    vm.Library("Routine")
        .Function("LogError", [](std::string_view text) { Log::Error(text); })
        .Function<&Time::PreciseNow>("Now")
        .Function<&FrameNumber>("Frame");
    vm.EndModule();
    update = vm.Load(kRoutines, "[routines]").Call<LuaFunctionRef>();
}

void LuaRoutines::Update() const {
    if (update) update.Call(Time::PreciseNow(), FrameNumber());
}

}  // namespace engine
