#include "foundation/debug/debug_render.h"

#include <fmt/core.h>

#include "engine/core/class_info.h"
#include "engine/core/time.h"
#include "engine/device/application.h"
#include "engine/device/screen.h"
#include "engine/overlay/overlay.h"
#include "engine/render/camera.h"
#include "foundation/utils/captures.h"

using namespace engine;

MIREL_REGISTER(DebugRender);

namespace {

constexpr Vector2 designSize{1350, 640};
constexpr float labelDesignWidth = 1280;
constexpr std::size_t megabyte = 1024 * 1024;

}  // namespace

void DebugRender::OpenDebugRender() {
    const Ref<Camera> camera = mainCamera();
    if (!camera) return;
    if (const Ref<DebugRender> open = camera->GetComponent<DebugRender>()) {
        DestroyNow(open);
    } else {
        camera->Owner().AddComponent<DebugRender>();
    }
}

void DebugRender::SetResolutionScreen(bool needScale) {
    Vector2 size = Screen::Size();
    if (needScale) {
        if (size.x <= designSize.x) return;
        size /= size.x / size.y <= designSize.x / designSize.y ? size.x / designSize.x : size.y / designSize.y;
    }
    // The side that decides is whole by design, and must not lose a pixel to the division's rounding.
    constexpr float slack = 0.001f;
    Screen::SetResolution(ToInt(size.x + slack), ToInt(size.y + slack));
    Screen::SetFullScreen(!needScale);
}

Ref<Texture2D> DebugRender::GetCameraTexture(bool ignoreUI, int width, int height) {
    std::vector<Ref<Camera>> cameras{Camera::Main()};
    if (!ignoreUI) cameras.push_back(uiCamera());
    if (!cameras.front() || !cameras.back()) return nullptr;
    return MakeAsset<Texture2D>(
        Utils::RenderToBitmap(cameras, width ? width : Screen::Width(), height ? height : Screen::Height(), 16));
}

Rect DebugRender::CreateRect(float width, float height) {
    const Rect area{curX * sizeScale, curY * sizeScale, width * sizeScale, height * sizeScale};
    curX += width + 5;
    return area;
}

void DebugRender::NextLine(float addHeight, float resetX) {
    curX = resetX == 0 ? 15 : resetX;
    curY += addHeight;
}

void DebugRender::OnEnable() {
    Overlay::OnDraw().Add(this, &DebugRender::Draw);
}

void DebugRender::OnDisable() {
    Overlay::OnDraw().Remove(this, &DebugRender::Draw);
}

void DebugRender::OnUpdate() {
    ++curFps;
    time += Time::UnscaledDelta();
    if (time >= 1) fps = ToInt(std::exchange(curFps, 0) / std::exchange(time, 0));
}

void DebugRender::Draw() {
    curX = curY = 10;
    sizeScale = Screen::DisplaySize().width / labelDesignWidth;
    const OverlayStyle style{.fontSize = ToInt(sizeScale * 25)};

    Overlay::Box({0, 0, designSize.x, 50});
    Overlay::Label(CreateRect(100, 20), fmt::format("FPS: {}", fps), style);
    Overlay::Label(CreateRect(200, 20), fmt::format("Memory: {}MB", Application::ResidentMemory() / megabyte), style);
    if (const std::optional<double> kilobytes = luaKilobytes()) {
        Overlay::Label(CreateRect(280, 20), fmt::format("Lua Memory: {:.2f}MB", *kilobytes / 1024), style);
    }
}
