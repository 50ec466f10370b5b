/*
 * Binds one pooled effect to one pooled owner although the effect may arrive later. Request drops
 * what the slot held, takes a new ticket and leaves the spawner a callback, which attaches the
 * effect only while the owner is still lent out and the ticket unchanged. From then on the lending
 * number recorded at arrival decides whether the effect still belongs to the slot.
 */
#include "behaviour/projectile/pooled_effect_slot.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "presentation/effects/pool_effecter.h"
#include "presentation/effects/spawner.h"

namespace {

void GiveBack(const std::shared_ptr<PoolEffecter>& effect) {
    if (!effect) return;
    if (const engine::Ref<Spawner>& spawner = Spawner::Instance()) spawner->DespawnEffecter(effect);
}

/// An effect that went back by itself when its time ran out may already be someone else's.
void GiveBackOwn(const std::shared_ptr<PoolEffecter>& effect, unsigned lending) {
    if (effect && effect->Lending() == lending) GiveBack(effect);
}

/// Empties the owner's object: what is left of earlier effects goes, the pooled ones back to their pools.
void ClearChildren(const engine::Transform& owner) {
    const engine::Ref<Spawner>& spawner = Spawner::Instance();
    // Collected first, because giving back or destroying a child changes the list being walked.
    std::vector<engine::Ref<engine::SceneObject>> children;
    for (const engine::Transform* child : owner.Children()) children.emplace_back(&child->Owner());
    for (const engine::Ref<engine::SceneObject>& child : children) {
        if (!child) continue;
        if (const auto pooled = spawner ? spawner->FindLentEffecter(child) : nullptr) {
            spawner->DespawnEffecter(pooled);
        } else {
            engine::DestroyNow(child);
        }
    }
}

}  // namespace

void PooledEffectSlot::Request(PoolObject& owner, const std::string& effectName, float duration, bool matchingSpeed,
                               engine::Action attached) {
    // Must come before the ticket is copied, as Release raises it. If this request gets 5 and the
    // next one 6, the arrival for 5 is turned away.
    Release();
    const engine::Ref<Spawner>& spawner = Spawner::Instance();
    if (!spawner) return;
    requested = effectName;
    const int mine = ticket;
    const std::weak_ptr<PoolObject> weakOwner = owner.weak_from_this();
    spawner->SpawnEffecter(
        effectName, duration,
        [this, weakOwner, mine, attached](const std::shared_ptr<PoolEffecter>& arrived) {
            // The slot is a member of its owner, so `this` may be used only once the lock has
            // shown the owner alive; the ticket is therefore compared last.
            const std::shared_ptr<PoolObject> holder = weakOwner.lock();
            // A late effect for a helper that has gone back, been lent again or asked for another.
            if (!holder || !holder->used || !holder->gameObject || mine != ticket) {
                GiveBack(arrived);
                return;
            }
            // The parameter hides the member of the same name, hence `this->`.
            this->arrived = true;
            ClearChildren(*holder->transform);
            effect = arrived;
            lending = arrived->Lending();
            engine::Transform& own = *arrived->transform;
            own.SetParent(holder->transform, engine::Keep::Local);
            own.SetLocalPosition(engine::Vector3::zero);
            own.SetLocalRotation(engine::Quaternion::identity);
            if (attached) attached();
        },
        matchingSpeed);
}

void PooledEffectSlot::Release() {
    ++ticket;
    requested.clear();
    arrived = false;
    // The member is already null when the spawner is called, so a second Release gives nothing
    // back twice.
    GiveBackOwn(std::exchange(effect, nullptr), lending);
}

std::shared_ptr<PoolEffecter> PooledEffectSlot::Get() const {
    return effect && effect->Lending() == lending ? effect : nullptr;
}

bool PooledEffectSlot::Waiting() const {
    if (requested.empty() || arrived) return false;
    const engine::Ref<Spawner>& spawner = Spawner::Instance();
    return spawner && spawner->waitCallBack.contains(requested);
}

bool PooledEffectSlot::GaveUp() const {
    // Without a spawner Waiting is false, so an open request then counts as given up.
    return !requested.empty() && !arrived && !Waiting();
}
