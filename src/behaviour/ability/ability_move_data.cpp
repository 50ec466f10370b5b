#include "behaviour/ability/ability_move_data.h"

// TODO: the bodies follow the declarations.

AbilityMoveData::AbilityMoveData(std::shared_ptr<AbilityInstance> instance, engine::Ref<engine::SceneObject> userObject)
    : user(std::move(userObject)), dataInfo(std::move(instance)) {}
AbilityMoveData::AbilityMoveData(const AbilityResultInfo&, engine::Ref<engine::SceneObject> userObject)
    : isForce(true), user(std::move(userObject)) {}
void AbilityMoveData::InitDirection() {}
bool AbilityMoveData::CanStartMove() const {
    return true;
}
bool AbilityMoveData::AbilityPrepareFinished() const {
    return false;
}
void AbilityMoveData::InitBeforeUse() {}
