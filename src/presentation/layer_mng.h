#pragma once

#include <cstdint>
#include <vector>

/// The kinds of view or query of the world, each with its own list of render layers.
enum class LayerMaskType : std::int32_t {
    None = 0,
    NormalView = 1,
    SceneAnimView = 2,
    MouseInput = 3,
    LightCast = 4,
    LogicMap = 5,
    ColorMap = 6,
    UIView = 7,
    SCENE_ITEM = 8,
    BLOCK = 9,
    Perform = 10,
};

/// Decides in one place which render layers each view shows and each cast hits. Layers are found by name only, so
/// the application's layer table decides the numbers. The masks are 0 until `Init` has run.
class LayerMng {
public:
    /// Computes every mask; the start-up state calls it before any scene loads. Calling it again changes nothing.
    static void Init();

    /// The sum of the bits of the type's layers; 0 for `None` and for a type out of range.
    static std::int32_t GetLayerMask(LayerMaskType type);
    /// The bit of "Terrain".
    static std::int32_t LineCastLayerMask();
    /// The type's layers in table order; a name that the application lacks gives -1.
    static std::vector<std::int32_t> GetLayerList(LayerMaskType type);

    static inline std::int32_t noneMask = 0;
    static inline std::int32_t mouseInputLayerMask = 0;
    static inline std::int32_t lineCastMask = 0;
    static inline std::int32_t sceneItemMask = 0;
    static inline std::int32_t normalViewMask = 0;
    static inline std::int32_t sceneAnimViewMask = 0;
    static inline std::int32_t sceneDirLightMask = 0;
    static inline std::int32_t uiMask = 0;
    static inline std::int32_t blockMask = 0;
    static inline std::int32_t PerformMask = 0;
};
