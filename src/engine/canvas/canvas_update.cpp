#include "engine/canvas/canvas_update.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/drawing/canvas_drawing.h"
#include "engine/canvas/layout/layout_queue.h"
#include "engine/canvas/rebuild_queue.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"

namespace engine::Canvases {
namespace {

enum class Stage { Idle, Layout, Graphics };

Stage stage = Stage::Idle;

void FitRoots() {
    // A size-changed hook may switch canvases, so the list is asked anew each time.
    for (std::size_t i = 0; i < Canvas::ActiveRoots().size(); ++i) {
        Log::Guarded([i] { Canvas::ActiveRoots()[i]->FitToCamera(); });
    }
}

void RebuildLayouts() {
    RebuildQueue& queue = RebuildQueue::ForLayout();
    for (int round = 0; round < kMaxRebuildRounds && !(queue.IsEmpty() && LayoutQueue::IsEmpty()); ++round) {
        queue.BeginRound();
        queue.Rebuild(RebuildPhase::PreLayout);
        LayoutQueue::Flush();
        queue.Rebuild(RebuildPhase::Layout);
        queue.Rebuild(RebuildPhase::PostLayout);
        queue.EndRound(&CanvasBehaviour::LayoutComplete);
    }
}

/// A font atlas that grows in one round dirties the texts that were built before; the next round mends them.
void RebuildGraphics() {
    RebuildQueue& queue = RebuildQueue::ForGraphics();
    for (int round = 0; round < kMaxRebuildRounds && !queue.IsEmpty(); ++round) {
        queue.BeginRound();
        queue.Rebuild(RebuildPhase::PreRender);
        queue.EndRound(&CanvasBehaviour::GraphicUpdateComplete);
    }
}

void UpdateForFrame() {
    ForceUpdate();
    CanvasDrawing::Prepare();
}

const Frame::System updateCanvases{Frame::Phase::Canvas, &UpdateForFrame};

}  // namespace

void ForceUpdate() {
    if (stage != Stage::Idle) return;
    stage = Stage::Layout;
    FitRoots();
    RebuildLayouts();
    stage = Stage::Graphics;
    RebuildGraphics();
    stage = Stage::Idle;
}

bool IsRebuildingLayout() {
    return stage == Stage::Layout;
}

}  // namespace engine::Canvases
