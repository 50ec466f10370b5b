/*
 * Drives one reusable effect by switching its child objects on and off. Creation gathers the
 * children and parts, enabling hides the children and counts the root in a static list, and Play
 * shows them at once or from a coroutine after the delay. Speed and delay go through setters that
 * clamp them and also write the init fields, which OnStart applies. The ID counter and the list of
 * enabled IDs are shared by all roots.
 */
#include "presentation/effects/fx_root.h"

#include <algorithm>
#include <climits>

#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_state.h"
#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "foundation/dispatch/coroutine_const.h"
#include "presentation/effects/lightning_emitter.h"

namespace {

constexpr float kMaxDelay = 10;
constexpr float kMaxSpeed = 10;
constexpr float kLeastSpeed = 0.00001f;
constexpr const char* kGoneWarning = "某些特效组件已销毁，这不符合可重用特效";

}  // namespace

void FXRoot::Describe(engine::Fields<FXRoot>& fields) {
    fields.Add("isWorldMatrix", &FXRoot::isWorldMatrix)
        .Add("particlesystems", &FXRoot::particlesystems)
        .Add("particheAnimators", &FXRoot::particheAnimators)
        .Add("initdelaytime", &FXRoot::initdelaytime)
        .Add("initspeed", &FXRoot::initspeed)
        .Add("length", &FXRoot::length);
}

void FXRoot::SetDelaytime(float value) {
    if (value >= 0 && value <= kMaxDelay) {
        delaytime = initdelaytime = value;
    } else {
        // NaN counts as too small.
        delaytime = value > kMaxDelay ? kMaxDelay : 0;
        initdelaytime = 0;
    }
}

void FXRoot::SetSpeed(float value) {
    SetAllSpeed(value > kMaxSpeed ? kMaxSpeed : (value > 0 ? value : 0));
}

int FXRoot::CreateSerlizedID() {
    // The reset comes before the increment, so INT_MAX does not overflow and the next ID is 1.
    if (curSerlizedID == INT_MAX) curSerlizedID = 0;
    return ++curSerlizedID;
}

void FXRoot::CollectParts() {
    // A list set in the template is kept; only an empty one is filled, with inactive objects
    // included.
    if (particlesystems.empty()) {
        particlesystems = Owner().GetComponentsInChildren<engine::ParticleSystem>(engine::Inactive::Include);
    }
    if (particheAnimators.empty()) {
        particheAnimators = Owner().GetComponentsInChildren<engine::ClipPlayer>(engine::Inactive::Include);
    }
}

void FXRoot::OnCreate() {
    childs.clear();
    // Iterates over a copy, so that code run by SetActive can change the child list without
    // breaking the loop.
    for (engine::Transform* child : std::vector(GetTransform().Children())) {
        childs.push_back(&child->Owner());
        if (!child->Owner().ActiveInHierarchy()) child->Owner().SetActive(true);
    }
    lightningEmitter = GetComponent<LightningEmitter>();
    CollectParts();
    trailRenderer = Owner().GetComponentsInChildren<engine::TrailRenderer>(engine::Inactive::Include);
    mySerlizedID = CreateSerlizedID();
}

void FXRoot::OnEnable() {
    for (const auto& child : childs) {
        if (child) child->SetActive(false);
    }
    for (const auto& trail : trailRenderer) {
        if (trail) trail->Clear();
    }
    curFxSerlizedIDList.push_back(mySerlizedID);
}

void FXRoot::OnDisable() {
    // Removes a single entry, so the count stays right even if two roots share an ID after the
    // counter has wrapped.
    if (const auto found = std::ranges::find(curFxSerlizedIDList, mySerlizedID); found != curFxSerlizedIDList.end()) {
        curFxSerlizedIDList.erase(found);
    }
}

void FXRoot::OnStart() {
    SetDelaytime(initdelaytime);
    SetSpeed(initspeed);
}

void FXRoot::SetAllSpeed(float value) {
    // The delays are recorded before the first scaling and divided anew each time, so changes do
    // not add up: a delay of 2 s becomes 0.5 s at speed 4, then 1 s at speed 2. A destroyed system
    // records 0 to keep the indexes aligned.
    if (particleDelayList.size() < particlesystems.size()) {
        particleDelayList.clear();
        for (const auto& system : particlesystems) particleDelayList.push_back(system ? system->startDelay : 0);
    }
    for (std::size_t i = 0; i < particlesystems.size(); ++i) {
        const auto& system = particlesystems[i];
        if (!system) {
            engine::Log::Warning(kGoneWarning);
            continue;
        }
        system->playbackSpeed = value;
        // Keeps the division below finite at speed 0.
        value = std::max(value, kLeastSpeed);
        system->startDelay = particleDelayList[i] / value;
    }
    for (const auto& animator : particheAnimators) {
        if (animator) {
            animator->SetSpeed(value);
        } else {
            engine::Log::Warning(kGoneWarning);
        }
    }
    initspeed = speed = value;
}

void FXRoot::InitLength() {
    CollectParts();
    length = 0;
    for (const auto& system : particlesystems) {
        // The start delay counts as currently scaled by the speed. A 2 s duration with a 0.5 s
        // delay and a 3 s clip give 3.
        if (system) length = std::max(length, system->duration + system->startDelay);
    }
    for (const auto& animator : particheAnimators) {
        if (!animator) continue;
        for (const auto& state : animator->States()) {
            if (state && state->Clip()) length = std::max(length, state->Clip()->Length());
        }
    }
}

void FXRoot::Play(float delay, float newSpeed) {
    SetDelaytime(delay);
    SetSpeed(newSpeed);
    Play();
}

void FXRoot::Play() {
    if (isPlaying) Stop();
    if (delaytime > 0) {
        // isPlaying is still false while a delayed start waits, so the Stop above is not reached
        // for it; the older routine is ended before its handle is overwritten.
        lastIEnumerator.Stop();
        lastIEnumerator = StartRoutine(EnableAllPartiche(delaytime));
    } else {
        EnableAllPartiche();
    }
}

void FXRoot::Stop() {
    for (const auto& child : childs) {
        if (child) child->SetActive(false);
    }
    for (const auto& system : particlesystems) {
        if (system) system->Clear();
    }
    if (lightningEmitter) {
        lightningEmitter->Target1 = nullptr;
        lightningEmitter->Target2 = nullptr;
    }
    isPlaying = false;
}

void FXRoot::EnableAllPartiche() {
    for (const auto& child : childs) {
        if (child) child->SetActive(true);
    }
    isPlaying = true;
}

engine::Routine FXRoot::EnableAllPartiche(float delay) {
    co_await CoroutineConst::GetWaitForSeconds(delay);
    EnableAllPartiche();
}

MIREL_REGISTER(FXRoot);
