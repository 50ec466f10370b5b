#include "behaviour/projectile/ability_ballistic_curve.h"

#include "config/config_mng.h"
#include "config/rows/skill_rows.h"

// TODO: the bodies below are filled in next.

AbilityBallisticCurveInfo::AbilityBallisticCurveInfo(const qz::net::NetBase::scene_arrow& arrow) : data(arrow) {}
AbilityBallisticCurveInfo::AbilityBallisticCurveInfo(const std::shared_ptr<AbilityInstance>& instance)
    : lockData(instance) {}
int AbilityBallisticCurveInfo::CreateLockInstanceID() {
    return 0;
}
engine::Vector3 AbilityBallisticCurveInfo::StartPos() {
    return startPos;
}
const ArrowRef* AbilityBallisticCurveInfo::RefData() {
    return nullptr;
}
float AbilityBallisticCurveInfo::Speed() {
    return 0;
}
float AbilityBallisticCurveInfo::AddSpeed() {
    return 0;
}
float AbilityBallisticCurveInfo::MinDistance() {
    return 0;
}
float AbilityBallisticCurveInfo::MaxDistance() {
    return 0;
}
float AbilityBallisticCurveInfo::FlyHight() {
    return 0;
}
std::string AbilityBallisticCurveInfo::EffectName() {
    return {};
}
std::string AbilityBallisticCurveInfo::FinishEffect() {
    return {};
}
std::string AbilityBallisticCurveInfo::PlaySound() {
    return {};
}
void AbilityBallisticCurveInfo::OnReached() {}

void AbilityBallisticCurve::OnSpawned(const std::shared_ptr<AbilityBallisticCurveInfo>&) {}
void AbilityBallisticCurve::Update() {}
void AbilityBallisticCurve::OnDespawned() {
    effect.Release();
    PoolObject::OnDespawned();
}
void AbilityBallisticCurve::ReturnBySelf() {}
void AbilityBallisticCurve::RetrunToPool() {}
bool AbilityBallisticCurve::Flies(const AbilityBallisticCurveInfo& record) const {
    return used && info.get() == &record;
}
void AbilityBallisticCurve::Launch() {}
void AbilityBallisticCurve::FlyHoming(float) {}
void AbilityBallisticCurve::FlyStraight(float) {}
void AbilityBallisticCurve::Step(engine::Vector3) {}
