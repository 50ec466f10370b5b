/*
 * Measures what a screen of icons costs per frame when nothing changes, when one icon changes
 * colour, and when the canvases are forced to update without a whole frame. Each benchmark builds
 * its own screen, whose constructor steps a few frames before the timing starts and whose
 * destructor takes the scene and the window down. The engine's rebuild and draw totals keep
 * running across benchmarks, so they are read before the loop and only the growth is reported.
 */
#include "allocations.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_update.h"
#include "engine/canvas/events/graphic_ray_caster.h"
#include "engine/canvas/graphics/image.h"
#include "engine/core/frame.h"
#include "engine/core/time.h"
#include "engine/device/window.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/sprite.h"

namespace {

using namespace engine;

constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr float kCell = 8;

/// A screen of 1,000 images from one atlas. It is small, so that filling pixels in software hides little of our cost.
class IconScreen {
public:
    IconScreen() {
        // 40 columns and 25 rows of 8 pixels make a window of 320 by 200.
        Window::Open({.width = ToInt(kColumns * kCell), .height = ToInt(kRows * kCell)});
        const Ref<Camera> camera = root->AddComponent<Camera>();
        const Ref<Canvas> canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->GetTransform().SetParent(&root->GetTransform());
        canvas->SetWorldCamera(camera);
        canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
        canvas->Owner().AddComponent<GraphicRayCaster>();

        const Ref<Texture> atlas = MakeAsset<Texture2D>(Bitmap(64, 8, {255, 255, 255, 255}));
        for (int i = 0; i < kColumns * kRows; ++i) {
            const Ref<Image> image = images.emplace_back(SceneObject::Create("Icon")->AddComponent<Image>());
            // Icons fill the grid row by row: icon 85 is in column 5 of row 2, so its corner is at
            // (40, 16).
            const Vector2 corner = Vector2{static_cast<float>(i % kColumns), static_cast<float>(i / kColumns)} * kCell;
            // The atlas is 64 wide and so holds eight cells; icon 10 takes cell 2, which starts at
            // x = 16.
            image->SetSprite(MakeAsset<Sprite>(atlas, Rect{static_cast<float>(i % 8) * kCell, 0, kCell, kCell}));
            image->GetTransform().SetParent(&canvas->GetTransform(), Keep::Local);
            // With both anchors on the same point, the offsets below are plain positions and also
            // fix the size at one cell.
            image->Rectangle().SetAnchors(Vector2::zero, Vector2::zero);
            image->Rectangle().SetOffsets(corner, corner + Vector2::one * kCell);
        }
        // The first build of all the icons happens here, outside the timed loop.
        for (int i = 0; i < 3; ++i) Frame::Step(Time::kFixedDelta);
    }

    /// The window goes too, or every later benchmark's frame would be drawn.
    ~IconScreen() {
        // Destruction waits for a frame, so one more step runs while the window is still open.
        Destroy(root);
        Frame::Step(Time::kFixedDelta);
        Window::Close();
    }

    Ref<SceneObject> root = SceneObject::Create("UI");
    std::vector<Ref<Image>> images;
};

// Runs the change and then one frame for each iteration. The change is a template parameter, so an
// empty one adds no call to the idle case.
template <class Change>
void MeasureFrames(benchmark::State& state, Change change) {
    const std::int64_t rebuilds = Graphic::TotalRebuilds();
    const std::uint64_t draws = Drawing::DrawCalls();
    {
        // The inner scope ends the allocation count before the other counters are stored, as
        // storing them may allocate too.
        const bench::AllocationCounter counter(state);
        for (auto _ : state) {
            change();
            Frame::Step(Time::kFixedDelta);
        }
    }
    const auto perFrame = [](auto total) {
        return benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
    };
    state.counters["rebuilds"] = perFrame(Graphic::TotalRebuilds() - rebuilds);
    state.counters["draws"] = perFrame(Drawing::DrawCalls() - draws);
}

void CanvasIdle(benchmark::State& state) {
    const IconScreen screen;
    MeasureFrames(state, [] {});
}

void CanvasOneChanged(benchmark::State& state) {
    const IconScreen screen;
    Image& image = *screen.images[screen.images.size() / 2];
    // Red and green take turns, so each iteration sets a colour that differs from the current one
    // and never repeats it.
    MeasureFrames(state, [&image] { image.SetColor(image.GetColor() == Color::red ? Color::green : Color::red); });
}

/// What a table pays when it forces the canvases in mid-drag, with one graphic dirty.
void CanvasForce(benchmark::State& state) {
    const IconScreen screen;
    Image& image = *screen.images[screen.images.size() / 2];
    const std::int64_t rebuilds = Graphic::TotalRebuilds();
    for (auto _ : state) {
        image.SetColor(image.GetColor() == Color::red ? Color::green : Color::red);
        Canvases::ForceUpdate();
    }
    state.counters["rebuilds"] = benchmark::Counter(static_cast<double>(Graphic::TotalRebuilds() - rebuilds),
                                                    benchmark::Counter::kAvgIterations);
}

BENCHMARK(CanvasIdle)->Name("Canvas/Idle")->Unit(benchmark::kMicrosecond);
BENCHMARK(CanvasOneChanged)->Name("Canvas/OneChanged")->Unit(benchmark::kMicrosecond);
BENCHMARK(CanvasForce)->Name("Canvas/Force")->Unit(benchmark::kMicrosecond);

}  // namespace
