#pragma once

/// The update of all canvases, which runs in every frame after the late updates: it fits the root canvases to their
/// cameras, lays out what is marked, and rebuilds the graphics that are dirty.
namespace engine::Canvases {

/// Runs the update now. It is cheap when little is dirty, and ignored inside a running update.
void ForceUpdate();

bool IsRebuildingLayout();

}  // namespace engine::Canvases
