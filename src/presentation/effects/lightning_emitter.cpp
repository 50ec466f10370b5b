/*
 * Stretches a two-point line between two targets and steps its texture through a grid of cells.
 * The ends are moved on every update, while the texture changes only on frames picked from the
 * global frame count, so emitters of equal speed step together. OnStart must have set the cell
 * sizes before AnimationTexture uses them.
 */
#include "presentation/effects/lightning_emitter.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/time.h"
#include "engine/math/vector.h"

void LightningEmitter::Describe(engine::Fields<LightningEmitter>& fields) {
    fields.Add("Target1", &LightningEmitter::Target1)
        .Add("Target2", &LightningEmitter::Target2)
        .Add("elementLength", &LightningEmitter::elementLength)
        .Add("TilingX", &LightningEmitter::TilingX)
        .Add("TilingY", &LightningEmitter::TilingY)
        .Add("tileNum", &LightningEmitter::tileNum)
        .Add("animSpeed", &LightningEmitter::animSpeed);
}

void LightningEmitter::OnCreate() {
    LR = GetComponent<engine::LineRenderer>();
    mat = LR ? LR->SharedMaterial() : nullptr;
}

void LightningEmitter::OnStart() {
    cellHeight = 1.f / static_cast<float>(std::max(TilingY, 1));
    cellWidth = 1.f / static_cast<float>(std::max(TilingX, 1));
}

void LightningEmitter::OnUpdate() {
    if (LR && LR->positions.size() >= 2) {
        const engine::Transform* first = Target1 ? Target1.Get() : Target2.Get();
        const engine::Transform* second = Target2 ? Target2.Get() : first;
        LR->SetPosition(0, first ? first->Position() : engine::Vector3::zero);
        LR->SetPosition(1, second ? second->Position() : engine::Vector3::zero);
    }

    // NaN is handled apart because clamp would let it through.
    animSpeed = std::isnan(animSpeed) ? 0 : std::clamp(animSpeed, 0.f, 10.f);
    // Speed 3 gives floor(3.33), a step every 3 frames. Speed 0 gives infinity, which is capped at
    // INT_MAX before the cast to an integer.
    const double every = animSpeed > 0 ? std::floor(10.0 / animSpeed) : INFINITY;
    const std::int64_t frames =
        every >= INT_MAX ? INT_MAX : std::max<std::int64_t>(static_cast<std::int64_t>(every), 1);
    if (engine::Time::FrameCount() % frames != 0) return;

    distance = Target1 && Target2 ? engine::Distance(Target1->Position(), Target2->Position()) : 0;
    AnimationTexture();
}

void LightningEmitter::AnimationTexture() {
    const int columns = std::max(TilingX, 1);
    const int rows = std::max(TilingY, 1);
    // The product is taken in 64 bits, so large tilings cannot overflow.
    tileNum = static_cast<int>(std::min<std::int64_t>(tileNum, std::int64_t{columns} * rows));
    if (achievementIndex > tileNum - 1) achievementIndex = 0;
    if (mat) {
        const engine::ShaderId mainTexture = engine::ShaderId::MainTexture();
        // With 2 columns, 4 rows and index 5 this picks column 1 of row 2, an offset of (0.5,
        // 0.5).
        mat->SetTextureOffset(mainTexture, {static_cast<float>(achievementIndex % columns) * cellWidth,
                                            static_cast<float>(achievementIndex / columns) * cellHeight});
        // A distance of 6 with an elementLength of 2 and one column gives a horizontal scale of 3.
        mat->SetTextureScale(mainTexture, {cellWidth * distance / elementLength, cellHeight});
    }
    ++achievementIndex;
}

MIREL_REGISTER(LightningEmitter);
