#include "engine/device/screen.h"

#include <algorithm>
#include <optional>

#include "engine/core/frame.h"

namespace engine {
namespace {

ScreenSize display = Screen::defaultSize;
std::optional<ScreenSize> resolution;
bool fullScreen = false;
Vector2 lowerInsets;
Vector2 upperInsets;
int qualityLevel = Quality::levelCount - 1;

ScreenSize Limited(int width, int height) {
    return {Clamp(width, 1, Screen::maxSide), Clamp(height, 1, Screen::maxSide)};
}

/// A run's sizes, insets and quality go with it.
void Forget() {
    display = Screen::defaultSize;
    resolution.reset();
    fullScreen = false;
    lowerInsets = upperInsets = {};
    qualityLevel = Quality::levelCount - 1;
}

const Frame::System forget{Frame::Phase::Restart, &Forget};

}  // namespace

int Screen::Width() {
    return resolution.value_or(display).width;
}

int Screen::Height() {
    return resolution.value_or(display).height;
}

Vector2 Screen::Size() {
    return {static_cast<float>(Width()), static_cast<float>(Height())};
}

void Screen::SetResolution(int width, int height) {
    resolution = Limited(width, height);
    if (resolution == display) resolution.reset();
}

bool Screen::FullScreen() {
    return fullScreen;
}

void Screen::SetFullScreen(bool on) {
    fullScreen = on;
}

ScreenSize Screen::DisplaySize() {
    return display;
}

void Screen::SetDisplaySize(int width, int height) {
    display = Limited(width, height);
}

Rect Screen::SafeArea() {
    const Vector2 scale{Size().x / display.width, Size().y / display.height};
    const Vector2 lower = Scale(lowerInsets, scale);
    return Rect::MinMax(lower, Max(lower, Size() - Scale(upperInsets, scale)));
}

void Screen::SetSafeInsets(int left, int bottom, int right, int top) {
    lowerInsets = {static_cast<float>(left), static_cast<float>(bottom)};
    upperInsets = {static_cast<float>(right), static_cast<float>(top)};
}

int Quality::Level() {
    return qualityLevel;
}

void Quality::SetLevel(int level) {
    qualityLevel = Clamp(level, 0, levelCount - 1);
}

}  // namespace engine
