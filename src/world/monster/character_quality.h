#pragma once

class FXCtrl;
class SmartActorRendererCtrl;
enum class RendererQuality;

/// The shader and ground shadow of a fighting character at a render quality, in a scene that draws monster shadows or
/// not. Monsters, mercenaries and their previews share it; without a renderer controller nothing happens.
void ApplyCharacterQuality(SmartActorRendererCtrl* rendererCtrl, FXCtrl* fxCtrl, RendererQuality quality,
                           bool sceneShadow);
