#pragma once

#include <string>
#include <vector>

#include "behaviour/ability/ability_result_types.h"
#include "engine/core/behaviour.h"
#include "engine/core/callback.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"

class AbilityResultInfo;
class DamageMeshText;
class SmartActor;

namespace engine {
class Camera;
}

/// Shows the floating numbers of the fight: damage, heals, and the marks of a dodge ("c"), an immune hit ("b") and a
/// high-defence hit ("a"). It sits on a canvas child of the UI and recycles a cache of texts: each number takes a
/// hidden one, rises and scales along the two curves for `showTime` seconds, and gives it back.
class DamageMgr : public engine::Behaviour {
public:
    /// The look of one kind of number.
    struct ColorData {
        static void Describe(engine::Fields<ColorData>& fields);

        engine::Color topColor{1, 1, 1, 1};
        engine::Color bottomColor{1, 1, 1, 1};
        int fontSize = 64;
    };

    static void Describe(engine::Fields<DamageMgr>& fields);

    /// The manager in use.
    static inline engine::Ref<DamageMgr> Instance;
    /// The UI camera, set from above; without it, the camera of the canvas that holds the manager.
    static inline engine::Callback<engine::Ref<engine::Camera>()> uiCamera;

    /// Makes one text a frame until 20 exist.
    engine::Routine InitCache();
    /// Makes one hidden text and adds it to the free ones; false, and nothing made, for a template without its
    /// DamageMeshText.
    bool Add();
    /// Shows the current hit of the result over the hit actor's head; nothing when there is nothing to show.
    void PlayAnim(AbilityResultInfo& info);
    /// The text and colour set of a hit; an empty text shows nothing.
    struct Choice {
        std::string text;
        const ColorData* colors = nullptr;
    };
    /// `attackable`: the main player's camp may attack the target's; `byPlayer`: the caster is a player.
    Choice Choose(AttackResultType attack, DefResultType defence, int damage, bool attackable, bool byPlayer) const;
    /// Whether the main player's camp may attack the target's, as the current stage's scene type has the camps.
    static bool Attackable(const SmartActor& target);

    float showTime = 1;
    /// Position over normalised time: 0 at the start point, 1 at the end point.
    engine::Curve posCurve;
    /// The rise from the start point to the end point, in the manager's local units.
    engine::Vector3 posOffset;
    /// The range, low to high, of the random vertical offsets.
    engine::Vector2 randomPosY;
    engine::Curve scaleCurve;
    /// The template of a text; it carries a DamageMeshText.
    engine::Ref<engine::SceneObject> damageText;
    ColorData special;
    ColorData hurt;
    ColorData hurtCritical;
    ColorData treatment;
    ColorData mySelfHurt;
    ColorData artifact;
    std::vector<engine::Ref<DamageMeshText>> freed;
    std::vector<engine::Ref<DamageMeshText>> used;

    /// Starts a free text with the choice at the screen point of `worldPoint`; nothing behind the main camera or
    /// outside the conversion to this rectangle.
    void ShowAt(const Choice& choice, engine::Vector3 worldPoint, const engine::Camera& mainCamera);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

    bool reportedTemplate = false;
};
