/*
 * Judges the cast anew at each tick: false keeps the command waiting at the head of the queue,
 * true ends it, whether the ability was used or dropped.
 */
#include "behaviour/command/command_cast_ability_on.h"

#include "behaviour/ability/ability_instance.h"
#include "engine/core/transform.h"
#include "world/player/player_base.h"

bool Command_CastAbilityOn::Exec(Actor& actor) {
    if (!abilityInstance) return true;
    SmartActor* const fighter = dynamic_cast<SmartActor*>(&actor);
    const bool normalAttack = abilityInstance->thisSkillMode() == SkillMode::NORMALSKILL;
    if (!fighter || (normalAttack && fighter->IsProtecting()) || fighter->isRigidity() || !StageReady()) return false;
    if (fighter->isDead()) return true;

    const auto cast = [&] {
        fighter->UseAbility(abilityInstance);
        return true;
    };
    // An ability that needs a target is dropped without one; any other is cast freely.
    if (!target) return abilityInstance->NeedTarget() ? true : cast();
    // A dead target is still cast on.
    if (const Actor* targetActor = dynamic_cast<const Actor*>(target.Get()); targetActor && targetActor->isDead()) {
        return cast();
    }
    // Only normal attacks are held to CanUseFor here; other skills go to UseAbility unchecked.
    if (normalAttack && abilityInstance->NeedTarget() && !abilityInstance->CanUseFor(target)) {
        if (dynamic_cast<PlayerBase*>(&actor))
            actor.FaceTo(target->GetTransform().Position() - actor.GetTransform().Position());
        return true;
    }
    return cast();
}

void Command_CastAbilityOn::OnCancel(Actor& actor) {
    SmartActor* const fighter = dynamic_cast<SmartActor*>(&actor);
    // Compared first, so that a pending try of another ability survives.
    if (fighter && abilityInstance && fighter->curTryUseAbility == abilityInstance) fighter->curTryUseAbility = nullptr;
}
