#include "foundation/debug/ex_debug_helper.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/screen.h"
#include "foundation/debug/time_scale_keys.h"
#include "foundation/dispatch/coroutine_const.h"
#include "foundation/utils/utils.h"

using namespace engine;

MIREL_REGISTER(exDebugHelper);

namespace {

constexpr float margin = 10;

/// Draws a label at its natural size, with the given fraction of that size before `point`. Gives its height.
float DrawLabel(Vector2 point, std::string_view text, const OverlayStyle& style, Vector2 pivot = Vector2::zero) {
    const Vector2 size = Overlay::SizeOf(text, style);
    const Vector2 corner = point - Scale(size, pivot);
    Overlay::Label({corner.x, corner.y, size.x, size.y}, text, style);
    return size.y;
}

}  // namespace

float exDebugHelper::LogInfo::Ratio() const {
    return std::max(0.f, (timer - (lifetime - logFadeOutDuration)) / logFadeOutDuration);
}

void exDebugHelper::LogInfo::Tick() {
    timer += Time::Delta() * speed;
}

void exDebugHelper::LogInfo::Dead() {
    timer = std::max(timer, lifetime - logFadeOutDuration - 1);
}

void exDebugHelper::Describe(Fields<exDebugHelper>& fields) {
    fields.Add("offset", &exDebugHelper::offset)
        .Add("printStyle", &exDebugHelper::printStyle)
        .Add("fpsStyle", &exDebugHelper::fpsStyle)
        .Add("logStyle", &exDebugHelper::logStyle)
        .Add("timeScaleStyle", &exDebugHelper::timeScaleStyle)
        .Add("fpsAnchor", &exDebugHelper::fpsAnchor)
        .Add("logCount", &exDebugHelper::logCount)
        .Add("showFps_", &exDebugHelper::showFps)
        .Add("enableTimeScaleDebug_", &exDebugHelper::enableTimeScaleDebug)
        .Add("showScreenPrint_", &exDebugHelper::showScreenPrint)
        .Add("showScreenLog_", &exDebugHelper::showScreenLog)
        .Add("showScreenDebugText", &exDebugHelper::showScreenDebugText);
}

void exDebugHelper::ScreenPrint(std::string_view text) {
    if (instance && instance->showScreenPrint) instance->txtPrint.append(text).append("\n");
}

void exDebugHelper::ScreenPrint(Vector2 position, std::string text, Style style) {
    if (instance && instance->showScreenDebugText)
        instance->debugTextPool.push_back({position, std::move(text), style});
}

void exDebugHelper::ScreenLog(const std::string& text, LogType type, Style style) {
    if (!instance) return;
    instance->pendingLogs.push_back({text, style});
    if (type == LogType::Normal) Utils::DebugLog(text);
    if (type == LogType::Warning) Log::Warning(text);
    if (type == LogType::Error) Log::Error(text);
}

void exDebugHelper::SetFPSColor(Color color) {
    if (instance && instance->fpsStyle) instance->fpsStyle->textColor = color;
}

float exDebugHelper::GetFPS() {
    return instance ? instance->fps : 0;
}

void exDebugHelper::UpdateTimeScale() const {
    if (enableTimeScaleDebug) SteerTimeScaleByKeys();
}

void exDebugHelper::OnCreate() {
    if (!instance) instance = this;
    txtFPS.clear();
    ClearFrameTexts();
}

void exDebugHelper::OnEnable() {
    Overlay::OnDraw().Add(this, &exDebugHelper::Draw);
}

void exDebugHelper::OnDisable() {
    Overlay::OnDraw().Remove(this, &exDebugHelper::Draw);
}

void exDebugHelper::OnStart() {
    CallRepeating("UpdateFPS", 0, 1, {this, &exDebugHelper::UpdateFPS});
}

void exDebugHelper::OnUpdate() {
    ++frames;
    for (LogInfo& line : logs) line.Tick();
    std::erase_if(logs, [](const LogInfo& line) { return line.CanDelete(); });
    TakeInLogs();
    StartRoutine(ClearAtEndOfFrame());
}

void exDebugHelper::UpdateFPS() {
    const double now = Time::Real();
    if (now <= lastInterval) return;
    fps = static_cast<float>(std::exchange(frames, 0) / (now - std::exchange(lastInterval, now)));
    txtFPS = fmt::format("fps: {:.2f}", fps);
}

/// Takes half of those that wait, so that a burst scrolls in over a few frames.
void exDebugHelper::TakeInLogs() {
    for (std::size_t count = (pendingLogs.size() + 1) / 2; count > 0; --count) {
        logs.push_back(std::move(pendingLogs.front()));
        pendingLogs.pop_front();
    }
    for (int i = 0; i < std::ssize(logs) - std::max(logCount, 0); ++i) logs[i].Dead();
}

void exDebugHelper::ClearFrameTexts() {
    txtPrint.clear();
    if (showScreenDebugText) debugTextPool.clear();
}

Routine exDebugHelper::ClearAtEndOfFrame() {
    co_await CoroutineConst::WaitForEndOfFrame;
    ClearFrameTexts();
}

void exDebugHelper::Draw() const {
    Vector2 pen = offset;
    if (showFps && fpsStyle) pen = {margin, DrawAnchoredFps() + margin};
    if (enableTimeScaleDebug) pen.y += DrawLabel(pen, fmt::format("TimeScale = {:.2f}", Time::Scale()), timeScaleStyle);
    if (showFps) pen.y += DrawLabel(pen, txtFPS, timeScaleStyle);
    if (showScreenPrint) DrawLabel(pen, txtPrint, printStyle);
    if (showScreenLog) DrawLogs();
    if (!showScreenDebugText) return;

    for (const TextInfo& info : debugTextPool) {
        const Vector2 centre{info.screenPos.x, Screen::Size().y - info.screenPos.y};
        DrawLabel(centre, info.text, info.style.value_or(OverlayStyle()), {0.5f, 0.5f});
    }
}

float exDebugHelper::DrawAnchoredFps() const {
    const int anchor = fpsAnchor >= 0 && fpsAnchor <= 8 ? fpsAnchor : 0;
    const int column = anchor % 3;
    const int row = anchor / 3;
    const Vector2 pivot{column / 2.f, row / 2.f};
    // At the far edges the offset points back into the screen.
    const Vector2 inward{column == 2 ? -offset.x : offset.x, row == 2 ? -offset.y : offset.y};
    return DrawLabel(Scale(Screen::Size(), pivot) + inward, txtFPS, *fpsStyle, pivot);
}

void exDebugHelper::DrawLogs() const {
    Vector2 lowerRight = Screen::Size() - Vector2{margin, margin};
    for (auto line = logs.rbegin(); line != logs.rend(); ++line) {
        OverlayStyle style = line->style.value_or(logStyle);
        style.textColor.a = 1 - line->Ratio();
        lowerRight.y -= DrawLabel(lowerRight, line->text, style, Vector2::one);
    }
}
