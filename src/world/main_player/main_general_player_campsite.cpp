// The campsite half of the idle-stage main player: shown while the party rests in the single-boss scene.
#include <algorithm>

#include "assets/ex_resources.h"
#include "assets/shader_manager.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "foundation/utils/hierarchy.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "presentation/camera/camera_mng.h"
#include "presentation/fitting/followers.h"
#include "presentation/render/material_components.h"
#include "presentation/render/renderer_materials.h"
#include "world/artifact/artifact_mng.h"
#include "world/artifact/pet.h"
#include "world/main_player/huo_dui_pos.h"
#include "world/main_player/main_general_player.h"
#include "world/mercenary/main_entourage.h"

namespace {

// The first three are requested through GetSceneItem and arrive in a callback, while kSpotTemplate
// is fetched directly by InitStandPos.
constexpr const char* kHuoDui = "SceneItem/gouhuo_1";
constexpr const char* kCamp = "SceneItem/k73_camp_01";
constexpr const char* kHarvest = "SceneItem/sceneitem_gold";
constexpr const char* kSpotTemplate = "PersonBossHuoDuiPos";

// 0 stands for no artifact: UpdateCampsite then leaves the pet alone and OnPetUpdate does nothing.
std::int32_t CurArtifactId() {
    return GameCenter::artifactMng ? GameCenter::artifactMng->CurId() : 0;
}

std::int32_t CurArtifactStar() {
    return GameCenter::artifactMng ? GameCenter::artifactMng->CurStar() : 0;
}

// Accepts null, because the campsite objects load separately and some may not exist yet when the
// party leaves.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// An object without a PositionSynchronism is left as it is.
void SetFollowing(const engine::Ref<engine::SceneObject>& object, bool follow) {
    if (!object) return;
    if (const engine::Ref<PositionSynchronism> sync = object->GetComponent<PositionSynchronism>()) {
        sync->Synchronism = follow;
    }
}

/// Every shared material of the renderers on and below `root` that are active.
template <class Visit>
void ForEachSharedMaterial(engine::SceneObject& root, Visit visit) {
    for (const engine::Ref<engine::Renderer>& renderer : root.GetComponentsInChildren<engine::Renderer>()) {
        // A material used by two renderers is visited twice, so `visit` has to be repeatable.
        // Refreshing or setting a shader is.
        for (const engine::Ref<engine::Material>& material : renderer->SharedMaterials()) {
            if (material) visit(*material);
        }
    }
}

}  // namespace

// Whether the camp fire exists decides how a rest begins. Without it the spot, the loads and the
// pet are started; with it the existing objects are shown, seated again and faded in. Leaving
// hides the objects but destroys none, so the next rest can reuse them.
void MainGeneralPlayer::UpdateCampsite(bool inCamp) {
    const engine::Ref<MainGeneralPlayer> self(this);
    if (!inCamp) {
        isInCamp = false;
        if (HuoDuiPosObj) HuoDuiPosObj->SwitchModel(true);
        // Whatever exists hides, also while the camp fire is still loading.
        OffSynchronism();
        if (PetCache) {
            PetCache->isShow(false);
            PetCache->AnimPet(false);
        }
        SetActive(HarvestCache, false);
        SetActive(CampObjCache, false);
        SetActive(HuoDuiObjCache, false);
        return;
    }
    // Set before the loads, because LoadCampObject can run a loaded step at once and
    // SeatNewCampObject hides what arrives while this is false.
    isInCamp = true;
    const std::int32_t artifact = CurArtifactId();
    if (!HuoDuiObjCache) {
        // The spot comes before the loads: the camp and the harvest display are seated on its
        // markers, and their loaded steps return when it is missing.
        InitStandPos();
        LoadCampObject(huoduiRes, kHuoDui, &MainGeneralPlayer::OnHuoDuiLoaded);
        // A loaded step may run inside the call, so the player is checked again before its fields
        // are touched.
        if (!self) return;
        LoadCampObject(campRes, kCamp, &MainGeneralPlayer::OnCampLoaded);
        if (!self) return;
        LoadCampObject(goldRes, kHarvest, &MainGeneralPlayer::OnHarvestLoaded);
        if (!self) return;
        if (artifact > 0) {
            // UpdatePet reads the current id and star, so a change noted while the party was away
            // is covered too.
            petDirty = false;
            // A pet that the last leaving hid is shown again before it is brought up to date.
            if (PetCache) PetCache->isShow(true);
            UpdatePet();
        }
    } else {
        SetActive(CampObjCache, true);
        SetActive(HuoDuiObjCache, true);
        if (CampObjCache && HuoDuiPosObj && HuoDuiPosObj->CampObj) {
            // The follower was switched off when the party left; this switches it on again.
            ResetScenesObjPos(*CampObjCache, *HuoDuiPosObj->CampObj);
        }
        ResetScenesObjPos(*HuoDuiObjCache, Owner());
        SetActive(HarvestCache, true);
        if (HarvestCache && HuoDuiPosObj && HuoDuiPosObj->HarvestObj) {
            ResetScenesObjPos(*HarvestCache, *HuoDuiPosObj->HarvestObj);
        }
        if (PetCache && HuoDuiPosObj && HuoDuiPosObj->PetObj)
            ResetScenesObjPos(PetCache->Owner(), *HuoDuiPosObj->PetObj);
        if (artifact > 0) {
            if (PetCache) PetCache->isShow(true);
            // A changed artifact needs the full update, which also restarts the animation where
            // the pet has a path. An unchanged pet only has its animation switched on again.
            if (petDirty) {
                petDirty = false;
                UpdatePet();
            } else if (PetCache) {
                PetCache->AnimPet(true);
            }
        }
        if (matrielFadeInOut) {
            // Only what exists is faded, and the harvest display is not among it.
            std::vector<engine::Ref<engine::SceneObject>> fading;
            if (CampObjCache) fading.push_back(CampObjCache);
            if (HuoDuiObjCache) fading.push_back(HuoDuiObjCache);
            if (PetCache) fading.push_back(&PetCache->Owner());
            matrielFadeInOut->FadeIn(fading);
        }
    }
    if (self && HuoDuiPosObj) HuoDuiPosObj->SwitchModel(false);
}

engine::Ref<engine::SceneObject> MainGeneralPlayer::InitStandPos() {
    // The spot is made once and kept until DestroyCampObject, so repeated rests share the same
    // markers.
    if (HuoDuiPosObj) return &HuoDuiPosObj->Owner();
    const engine::Ref<engine::SceneObject> source =
        exResources::GetResource(exResources::ResourceType::OTHER, kSpotTemplate).As<engine::SceneObject>();
    if (!source) return nullptr;
    // A copy without its stand list would be made again at every call and reached by nothing.
    if (!source->GetComponentInChildren<::HuoDuiPos>(engine::Inactive::Include)) {
        if (!spotTemplateFaultLogged) engine::Log::Error("{} has no HuoDuiPos", kSpotTemplate);
        spotTemplateFaultLogged = true;
        return nullptr;
    }
    const engine::Ref<engine::SceneObject> spot = engine::Instantiate(*source);
    spot->SetName("PersonBossCampObj");
    engine::Transform& transform = spot->GetTransform();
    // As a child of the player the spot moves along with it. Position and rotation are then set
    // outright, because keeping the world placement would leave the copy where the template put
    // it.
    transform.SetParent(&GetTransform(), engine::Keep::World);
    transform.SetPosition(GetTransform().Position());
    transform.SetRotation(GetTransform().Rotation());
    HuoDuiPosObj = spot->GetComponentInChildren<::HuoDuiPos>(engine::Inactive::Include);
    return spot;
}

// Covers three cases. Without a handle the asset is requested and the callback runs the loaded
// step. With a loaded handle, as after DestroyCampObject, the step runs at once. With a handle
// still loading nothing is done, because the first request's callback will finish the work.
void MainGeneralPlayer::LoadCampObject(
    std::shared_ptr<AssetMng::AssetResRef>& handle, const char* name,
    void (MainGeneralPlayer::*loaded)(const std::shared_ptr<AssetMng::AssetResRef>&)) {
    if (!handle) {
        const engine::Ref<MainGeneralPlayer> self(this);
        handle = exResources::GetSceneItem(name, [self, loaded](const std::shared_ptr<AssetMng::AssetResRef>& ref) {
            // The load can outlast the player, in which case the step is skipped.
            if (self) (self.Get()->*loaded)(ref);
        });
        return;
    }
    if (handle->Loaded()) (this->*loaded)(handle);
}

void MainGeneralPlayer::SeatNewCampObject(engine::SceneObject& obj, engine::SceneObject& marker) {
    // The follower and its target have to be there before ResetScenesObjPos, which otherwise
    // copies the marker's placement once instead of following it.
    const engine::Ref<PositionSynchronism> sync = obj.AddComponent<PositionSynchronism>();
    sync->targetObj = &marker;
    ResetScenesObjPos(obj, marker);
    // An object that arrives while the party is away waits hidden for the next rest.
    if (!isInCamp) {
        // Undoes the following that ResetScenesObjPos has just switched on. UpdateCampsite or a
        // later loaded step turns it on again.
        sync->Synchronism = false;
        obj.SetActive(false);
    }
}

void MainGeneralPlayer::OnHuoDuiLoaded(const std::shared_ptr<AssetMng::AssetResRef>& loaded) {
    const engine::Ref<engine::SceneObject> model = loaded ? loaded->GetAsset<engine::SceneObject>() : nullptr;
    if (!model) return;
    // An existing fire is shown and seated again instead of being copied a second time.
    if (HuoDuiObjCache) {
        if (isInCamp) {
            HuoDuiObjCache->SetActive(true);
            ResetScenesObjPos(*HuoDuiObjCache, Owner());
        }
        return;
    }
    HuoDuiObjCache = engine::Instantiate(*model);
    // The fire follows the player itself, not a marker of the spot, so it can be seated even when
    // the spot could not be made.
    SeatNewCampObject(*HuoDuiObjCache, Owner());
    ForEachSharedMaterial(*HuoDuiObjCache,
                          [](engine::Material& material) { RendererMaterials::RefreshShader(material); });
    EngineExtends::SetMaskLayer(HuoDuiObjCache, engine::Layers::NameToLayer("CastShadow"));
}

void MainGeneralPlayer::OnCampLoaded(const std::shared_ptr<AssetMng::AssetResRef>& loaded) {
    const engine::Ref<engine::SceneObject> model = loaded ? loaded->GetAsset<engine::SceneObject>() : nullptr;
    if (!model || !HuoDuiPosObj || !HuoDuiPosObj->CampObj) return;
    // Reached with a camp already there when the party leaves and returns before the fire has
    // loaded: UpdateCampsite then takes its first branch again. The one camp is shown again, and
    // only if the party is resting.
    if (CampObjCache) {
        if (isInCamp) {
            CampObjCache->SetActive(true);
            ResetScenesObjPos(*CampObjCache, *HuoDuiPosObj->CampObj);
        }
        return;
    }
    CampObjCache = engine::Instantiate(*model);
    SeatNewCampObject(*CampObjCache, *HuoDuiPosObj->CampObj);
    const engine::Ref<engine::Shader> shader = ShaderManager::GetShader("Mobile/Transparent_Shadow");
    // Replaces the shader on the materials of the renderers that are active at this moment.
    ForEachSharedMaterial(*CampObjCache, [&shader](engine::Material& material) { material.SetShader(shader); });
}

void MainGeneralPlayer::OnHarvestLoaded(const std::shared_ptr<AssetMng::AssetResRef>& loaded) {
    const engine::Ref<engine::SceneObject> model = loaded ? loaded->GetAsset<engine::SceneObject>() : nullptr;
    if (!model || !HuoDuiPosObj || !HuoDuiPosObj->HarvestObj) return;
    if (HarvestCache) {
        if (isInCamp) {
            HarvestCache->SetActive(true);
            ResetScenesObjPos(*HarvestCache, *HuoDuiPosObj->HarvestObj);
        }
        return;
    }
    // The lists point into the previous display, so they are emptied before the new copy fills
    // them.
    BoxObjs.clear();
    GoldObjs.clear();
    HarvestCache = engine::Instantiate(*model);
    SeatNewCampObject(*HarvestCache, *HuoDuiPosObj->HarvestObj);
    // Sorts the direct children by name, in child order, which is also the order in which
    // UpdateHarvest shows them. The box test comes first, so a name that holds both words counts
    // as a box.
    for (engine::Transform* child : HarvestCache->GetTransform().Children()) {
        engine::SceneObject& item = child->Owner();
        if (item.Name().find("baoxiang") != std::string::npos) {
            BoxObjs.emplace_back(&item);
        } else if (item.Name().find("gold") != std::string::npos) {
            GoldObjs.emplace_back(&item);
        }
        // Every child starts hidden, including one that matches neither name and so is in no list
        // that UpdateHarvest shows.
        item.SetActive(false);
    }
}

void MainGeneralPlayer::ResetScenesObjPos(engine::SceneObject& obj, engine::SceneObject& marker) {
    if (const engine::Ref<PositionSynchronism> sync = obj.GetComponent<PositionSynchronism>()) {
        // With a follower `marker` is not read: the object goes to the target set earlier in
        // targetObj. Callers that change the target have to do so first.
        sync->Synchronism = true;
        return;
    }
    // Position and rotation are copied once; the scale stays the object's own.
    obj.GetTransform().SetPosition(marker.GetTransform().Position());
    obj.GetTransform().SetRotation(marker.GetTransform().Rotation());
}

// Only stops the following. The targets stay set, so ResetScenesObjPos can resume it by switching
// the flag.
void MainGeneralPlayer::OffSynchronism() {
    SetFollowing(CampObjCache, false);
    SetFollowing(HuoDuiObjCache, false);
    SetFollowing(HarvestCache, false);
    if (PetCache) SetFollowing(&PetCache->Owner(), false);
}

// The pet.

void MainGeneralPlayer::UpdatePet() {
    const std::int32_t artifact = CurArtifactId();
    const std::int32_t star = CurArtifactStar();
    if (!PetCache) {
        PetCache = Pet::CreateDummy(artifact);
        PetCache->UpdateStar(star);
    } else {
        // The same pet object is kept for a new artifact, together with its follower.
        PetCache->UpdateId(artifact, star);
    }
    const float scale = PetCache->ModelScale();
    PetCache->GetTransform().SetLocalScale({scale, scale, scale});
    // The id is captured by value, so the object is named after the artifact asked for here:
    // artifact 7 gives "Pet7".
    PetCache->CreatePet([artifact](const engine::Ref<Pet>& pet) {
        if (!pet) return;
        pet->Owner().SetName("Pet" + std::to_string(artifact));
        if (!pet->HasPath()) return;
        const engine::Ref<Pet> held = pet;
        // The animation starts only once the path is attached. The reference is held because the
        // pet may be gone by then.
        pet->AttachPath([held] {
            if (held) held->AnimPet(true);
        });
    });
    if (!PetCache || !HuoDuiPosObj || !HuoDuiPosObj->PetObj) return;
    engine::SceneObject& petObject = PetCache->Owner();
    // The pet survives artifact changes, so a follower is added only the first time.
    engine::Ref<PositionSynchronism> sync = petObject.GetComponent<PositionSynchronism>();
    if (!sync) sync = petObject.AddComponent<PositionSynchronism>();
    sync->targetObj = HuoDuiPosObj->PetObj;
    ResetScenesObjPos(petObject, *HuoDuiPosObj->PetObj);
}

void MainGeneralPlayer::OnPetUpdate() {
    // Id 0 keeps the present pet and leaves petDirty unchanged.
    if (CurArtifactId() == 0) return;
    if (isInCamp) {
        UpdatePet();
    } else {
        // The next rest brings the pet up to date, however many changes came in between, because
        // UpdatePet reads only the latest id and star.
        petDirty = true;
    }
}

// The timed updates.

void MainGeneralPlayer::UpdateHarvest() {
    // A box interval of 0, as from a missing row, turns the whole update off, gold included.
    if (intervalBoxTime <= 0) return;
    if (!harvestTimer.Tick(engine::Time::Delta())) return;
    const auto step = [](float& counted, float interval, int& index,
                         std::vector<engine::Ref<engine::SceneObject>>& list) {
        // With an interval of 300 the first 300 ticks count up to 300, and the next one shows an
        // item and starts again from 0. While the list is empty or used up the count still
        // restarts, but the index stays, so no item is skipped before the display has loaded.
        if (counted >= interval) {
            if (index < static_cast<int>(list.size())) {
                SetActive(list[static_cast<std::size_t>(index)], true);
                ++index;
            }
            counted = 0;
        } else {
            counted += 1;
        }
    };
    // Boxes and gold share the timer's tick but keep separate counts and indexes.
    step(lastBoxTime, intervalBoxTime, curboxIndex, BoxObjs);
    step(lastGoldTime, intervalGoldTime, curgoldIndex, GoldObjs);
}

void MainGeneralPlayer::UpdateMainEntourageIdleTalk() {
    if (mainEntourageIdleTalkTime <= 0) return;
    // Checked before the timer ticks, so time spent in other scenes does not count toward the next
    // line.
    if (!GameCenter::sceneMng || GameCenter::sceneMng->GetSceneType() != SceneType::SINGLE_BOSS) return;
    if (!idleTalkTimer.Tick(engine::Time::Delta())) return;
    // With a value of 10, ten ticks count up and the eleventh lets someone talk.
    if (lastmainEntourageIdleTalkTime < mainEntourageIdleTalkTime) {
        lastmainEntourageIdleTalkTime += 1;
        return;
    }
    // Restarted before the draw, so a round in which nobody speaks also waits the full time again.
    lastmainEntourageIdleTalkTime = 0;
    const int count = GameCenter::curMainEntourageDic.Count();
    if (count == 0) return;
    // Positions count from 1, and count + 1 as the bound lets the last one be drawn. With three
    // mercenaries at positions 1, 2 and 5, a draw of 3 matches none and the round stays silent.
    const int drawn = engine::Random::Range(1, count + 1);
    for (const engine::Ref<MainEntourage>& entourage : GameCenter::curMainEntourageDic.Values()) {
        if (entourage && entourage->Pos() == drawn) {
            entourage->CampIdleTalk();
            return;
        }
    }
}

// Teardown.

void MainGeneralPlayer::DestroyCampObject() {
    const auto destroy = [](auto& field) {
        // The field is cleared along with the object, so later null checks see that it has to be
        // made again.
        if (field) engine::Destroy(engine::Ref<engine::Object>(field.Get()));
        field = nullptr;
    };
    if (HuoDuiObjCache) engine::Destroy(HuoDuiObjCache);
    HuoDuiObjCache = nullptr;
    // The spot and the pet are held through components, so the objects that own them are
    // destroyed, not just the components.
    if (HuoDuiPosObj) engine::Destroy(engine::Ref<engine::SceneObject>(&HuoDuiPosObj->Owner()));
    HuoDuiPosObj = nullptr;
    if (PetCache) engine::Destroy(engine::Ref<engine::SceneObject>(&PetCache->Owner()));
    PetCache = nullptr;
    destroy(CampObjCache);
    destroy(HarvestCache);
}

engine::Vector3 MainGeneralPlayer::HuoDuiPos() const {
    // Zero stands for no camp fire or no main camera, not for a place on the screen.
    if (!HuoDuiObjCache || !GameCenter::cameraMng || !GameCenter::cameraMng->mainCamera) return engine::Vector3::zero;
    return GameCenter::cameraMng->mainCamera->WorldToScreenPoint(HuoDuiObjCache->GetTransform().Position());
}

void MainGeneralPlayer::OnDestroy() {
    // The copies go before the asset handles they were made from are released.
    DestroyCampObject();
    for (std::shared_ptr<AssetMng::AssetResRef>* handle : {&campRes, &huoduiRes, &goldRes}) {
        // A handle is null when its object was never requested, as for a player that never rested.
        if (*handle) (*handle)->Destroy(false);
        handle->reset();
    }
    MainPlayerAnchor::OnDestroy();
}
