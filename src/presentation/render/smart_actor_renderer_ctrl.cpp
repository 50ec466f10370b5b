/*
 * Dresses an actor: it turns the shown items into asset loads, merges the skin pieces with the
 * body and hangs weapon copies under bones. Each load is counted in pendingArmors and its handle
 * kept per slot; the completion, or the release of a load still on its way, takes the count down
 * again. OnLateUpdate combines once the count is zero and armorDirty is set, then refreshes the
 * effects. Init has to cache the bones before it equips, because weapons look their bone up when
 * they arrive.
 */
#include "presentation/render/smart_actor_renderer_ctrl.h"

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "foundation/utils/hierarchy.h"
#include "foundation/utils/utils.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/render/renderer_materials.h"
#include "world/data/actor_info.h"
#include "world/mercenary/equipment_info.h"

namespace {

bool IsSlot(int slot) {
    return slot >= 0 && slot < SmartActorRendererCtrl::kSlotCount;
}

/// Table data indexes arrays of nine slots; anything else is refused before it changes a count.
bool CheckSlot(int slot) {
    if (IsSlot(slot)) return true;
    engine::Log::Error("Equipment slot out of range: " + std::to_string(slot));
    return false;
}

void HangUnder(const engine::Ref<engine::SceneObject>& object, const engine::Ref<engine::Transform>& bone) {
    engine::Transform& transform = object->GetTransform();
    transform.SetParent(bone, engine::Keep::Local);
    transform.SetLocalScale(engine::Vector3::one);
    transform.SetLocalRotation(engine::Quaternion::identity);
    transform.SetLocalPosition(engine::Vector3::zero);
}

engine::Ref<engine::Transform> FindBone(const MeshHelper::BoneTable& bones, const std::string& name) {
    const auto found = bones.find(name);
    return found == bones.end() ? nullptr : found->second;
}

}  // namespace

// The values are copied, so a load that finishes later still works with the item as it was when
// requested.
SmartActorRendererCtrl::ItemLook SmartActorRendererCtrl::LookOf(EquipmentInfo& eq) {
    ItemLook look;
    look.hasModel = eq.HasModel();
    look.oldSort = static_cast<int>(eq.OldSort());
    look.showType = eq.GetShowType();
    look.shortUrl = eq.ShortUrl();
    look.modelName = eq.ModelName();
    look.fightWeaponPointName = eq.FightWeaponPointName();
    look.unFightWeaponPointName = eq.UnFightWeaponPointName();
    look.boneEffectList = eq.BoneEffectList();
    return look;
}

std::shared_ptr<EquipmentInfo> SmartActorRendererCtrl::ShownItem(EquipmentSort slot) const {
    return actorInfo ? actorInfo->CurShowDictionary().Get(slot) : nullptr;
}

void SmartActorRendererCtrl::OnCreate() {
    ActorRendererCtrl::OnCreate();
    originalLayer = Owner().Layer();
    // One saved layer stands for the whole model, so all these renderers are brought onto it.
    for (const auto& renderer : GetComponentsInChildren<engine::Renderer>()) renderer->Owner().SetLayer(originalLayer);
}

void SmartActorRendererCtrl::OnDestroy() {
    ActorRendererCtrl::OnDestroy();
    for (auto& handle : armorDownloadingList) {
        if (handle) handle->Destroy(false);
        handle = nullptr;
    }
}

void SmartActorRendererCtrl::Init(const std::shared_ptr<ActorInfo>& info, const engine::Ref<FXCtrl>& fx) {
    actorInfo = info;
    fxCtrl = fx;
    if (actorInfo) {
        const std::string boneName = actorInfo->Bone_Name();
        if (const engine::Ref<engine::Transform> root = GetTransform().Find(boneName)) {
            cachedBones = MeshHelper::CacheBones(root);
        } else {
            // Equipping goes on without the bones: with an empty table weapons load but are not
            // hung.
            engine::Log::Error(GetTransform().Root().Owner().Name() + " 找不到指定的骨骼根目录！" + boneName);
        }
    }
    // A cached package can answer inside this call, so cachedBones must be filled by now.
    EquipAll();
}

void SmartActorRendererCtrl::EquipAll() {
    if (isMorphing || !actorInfo) return;
    for (const auto& [slot, eq] : ActorInfo::EquipmentMap(actorInfo->CurShowDictionary())) Equip(slot, eq);
}

void SmartActorRendererCtrl::Equip(EquipmentSort slot, const std::shared_ptr<EquipmentInfo>& eq) {
    if (!eq || isMorphing) return;
    const ItemLook look = LookOf(*eq);
    if (!look.hasModel) {
        const bool hasDefault =
            actorInfo && actorInfo->DefaultDictionary().Contains(static_cast<EquipmentSort>(look.oldSort));
        if (!hasDefault) return;
    }
    EquipLook(static_cast<int>(slot), look);
}

void SmartActorRendererCtrl::EquipLook(int slot, const ItemLook& eq) {
    if (eq.hasModel) {
        if (!CheckSlot(slot)) return;
        if (eq.showType == ShowType::SKIN) {
            EquipArmor(static_cast<EquipmentSort>(slot), eq.shortUrl, eq.modelName);
        } else if (eq.showType == ShowType::HANGINGPOINT) {
            StartWeaponLoad(eq, slot, eq.shortUrl);
        }
        return;
    }
    if (eq.showType == ShowType::SKIN) {
        if (!CheckSlot(eq.oldSort)) return;
        // Without the template the next combine leaves this piece out. Releasing a load still on
        // its way lowers the count too, so 1 outstanding becomes 0 and that combine need not wait
        // for it.
        armorList[eq.oldSort] = nullptr;
        ReleaseLoad(eq.oldSort);
        armorDirty = true;
    } else if (eq.showType == ShowType::HANGINGPOINT) {
        const auto found = weaponDictionary.find(eq.oldSort);
        if (found == weaponDictionary.end()) return;
        // Weapons are no part of the combined mesh, so removing one asks for no combine.
        engine::Destroy(found->second);
        weaponDictionary.erase(found);
    }
}

void SmartActorRendererCtrl::Equip(EquipmentSort slot, const std::string& url) {
    if (url.empty() || url == "0") return;
    EquipArmor(slot, url, {});
}

void SmartActorRendererCtrl::EquipArmor(EquipmentSort slot, const std::string& shortURL, const std::string& /*name*/) {
    const int index = static_cast<int>(slot);
    if (!CheckSlot(index)) return;
    StartLoad(index, shortURL,
              AssetMng::LoadCallback::While(this, [this, index](const auto& handle) { OnArmorLoaded(index, handle); }));
}

void SmartActorRendererCtrl::EquipWeapon(const std::shared_ptr<EquipmentInfo>& eq, EquipmentSort slot,
                                         const std::string& shortURL, const std::string& /*name*/) {
    if (!eq || !CheckSlot(static_cast<int>(slot))) return;
    StartWeaponLoad(LookOf(*eq), static_cast<int>(slot), shortURL);
}

void SmartActorRendererCtrl::StartWeaponLoad(ItemLook eq, int slot, const std::string& shortURL) {
    // The look and the slot are captured by value, because the completion may run after this call
    // has returned.
    StartLoad(slot, shortURL, AssetMng::LoadCallback::While(this, [this, eq, slot](const auto& handle) {
                  OnWeaponLoaded(eq, slot, handle);
              }));
}

void SmartActorRendererCtrl::StartLoad(int slot, const std::string& shortURL, AssetMng::LoadCallback completion) {
    // Counted before the old load is released. A second request while the first is under way goes
    // from 1 to 2 and back to 1, so the count does not touch zero in between.
    ++pendingArmors;
    armorDirty = true;
    // Reads loadArrived for the old load, so it must run before the flag is reset for the new one.
    ReleaseLoad(slot);
    AssetMng* assets = AssetMng::Instance();
    if (!assets) {
        // Without an asset cache nothing can load: the load counts as one that yielded nothing.
        --pendingArmors;
        return;
    }
    // Reset before the request, because an immediate answer sets it to true. Resetting afterwards
    // would mark a finished load as outstanding; the next request would then subtract it a second
    // time, and the count would end at -1, which keeps OnLateUpdate from combining.
    loadArrived[slot] = false;
    // A cached package answers inside this call, before the handle is stored.
    armorDownloadingList[slot] = assets->LoadAsset(shortURL, std::move(completion), true);
}

void SmartActorRendererCtrl::ReleaseLoad(int slot) {
    std::shared_ptr<AssetMng::AssetResRef>& handle = armorDownloadingList[slot];
    if (!handle) return;
    // Stands in for the completion that will not come; a load that has arrived was already
    // subtracted.
    if (!loadArrived[slot]) --pendingArmors;
    handle->Destroy(false);
    handle = nullptr;
}

void SmartActorRendererCtrl::OnArmorLoaded(int slot, const std::shared_ptr<AssetMng::AssetResRef>& handle) {
    // Counted down before the checks, so a failed load also lets the combine go ahead. The slot
    // then keeps its earlier template.
    --pendingArmors;
    loadArrived[slot] = true;
    const auto armor = handle ? handle->GetAsset<engine::SceneObject>() : nullptr;
    if (!armor) return;
    armorList[slot] = armor;
    const auto skin = armor->GetComponentInChildren<engine::SkinnedMeshRenderer>(engine::Inactive::Include);
    if (!skin) return;
    // The combiner names the merged materials after this object, which lets the double-sided pieces be found.
    if (armor->Name().find("double") != std::string::npos) skin->Owner().SetName(armor->Name());
    RendererMaterials::RefreshFirstShader(*skin);
}

void SmartActorRendererCtrl::OnWeaponLoaded(const ItemLook& eq, int slot,
                                            const std::shared_ptr<AssetMng::AssetResRef>& handle) {
    --pendingArmors;
    loadArrived[slot] = true;
    const auto weapon = handle ? handle->GetAsset<engine::SceneObject>() : nullptr;
    if (!weapon) return;
    const auto renderers = weapon->GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include);
    for (const auto& renderer : renderers) RendererMaterials::RefreshFirstShader(*renderer);
    if (renderers.empty()) Utils::DebugLog("smr 为空");
    // The stance is read on arrival, so a change made during the load is followed.
    const auto bone = FindBone(cachedBones, isInComBat ? eq.fightWeaponPointName : eq.unFightWeaponPointName);
    // Without a bone the earlier weapon stays in place, since it is destroyed only further down.
    if (!bone) return;
    const engine::Ref<engine::SceneObject> copy = engine::Instantiate(*weapon);
    HangUnder(copy, bone);
    EngineExtends::SetMaskLayer(copy, bone->Owner().Layer());
    // Keyed by the item's oldSort, as the clearing in EquipLook is, not by the slot it was loaded
    // for. The old copy must go first, or it would stay hung with no entry pointing to it.
    if (const auto old = weaponDictionary.find(eq.oldSort); old != weaponDictionary.end()) engine::Destroy(old->second);
    weaponDictionary[eq.oldSort] = copy;
}

void SmartActorRendererCtrl::EquipUpdate(EquipmentSort slot) {
    if (actorInfo) Equip(slot, ShownItem(slot));
}

void SmartActorRendererCtrl::OnLateUpdate() {
    HandOff();
    // Three requests in one frame raise the count to 3; the combine runs once, after the last has
    // been answered or released.
    if (!armorDirty || pendingArmors != 0) return;
    // Cleared first, so a change marked during the combine or the effects is kept for the next
    // late update.
    armorDirty = false;
    CombineArmor();
    InitEffects();
}

void SmartActorRendererCtrl::CombineArmor() {
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> pieces;
    // The body goes first and the armour follows in slot order; with no armour loaded the body is
    // still combined alone.
    if (const auto body = GetComponentInChildren<engine::SkinnedMeshRenderer>()) pieces.push_back(body);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!armorList[slot]) continue;
        if (const auto skin =
                armorList[slot]->GetComponentInChildren<engine::SkinnedMeshRenderer>(engine::Inactive::Include)) {
            pieces.push_back(skin);
        } else {
            Utils::DebugLog("slot " + std::to_string(slot) + ": the skinned mesh is empty");
        }
    }
    CombineSkinnedMesh(pieces, cachedBones);
}

void SmartActorRendererCtrl::InitEffects() {
    if (!fxCtrl) return;
    // The scale falls back to 1 when there is no actor data; star effects can still be set then.
    const float scale = actorInfo ? actorInfo->ModelScale() : 1;
    if (actorInfo) {
        for (const auto& [slot, eq] : ActorInfo::EquipmentMap(actorInfo->CurShowDictionary())) {
            if (!eq) continue;
            for (const BoneEffectRef& effect : LookOf(*eq).boneEffectList) {
                fxCtrl->SetBoneEffect(effect.boneName, effect.effectName, scale);
            }
        }
    }
    UpdateStarEffect();
    fxCtrl->CheckBoneEffectList();
}

void SmartActorRendererCtrl::UpdateStarEffect() {
    if (!BouneEffects || BouneEffects->empty() || !fxCtrl) return;
    const float scale = actorInfo ? actorInfo->ModelScale() : 1;
    for (const EntourageEff& effect : *BouneEffects) fxCtrl->SetBoneEffect(effect.hitPoint, effect.starEff, scale);
}

void SmartActorRendererCtrl::SetBoneEffect(std::optional<std::vector<EntourageEff>> effs) {
    const bool given = effs.has_value();
    // None drops the stored effects without asking for a combine, while an empty list does ask for
    // one.
    BouneEffects = std::move(effs);
    if (given) armorDirty = true;
}

void SmartActorRendererCtrl::SetInCombat(bool inCombat) {
    // Stored even without actor data, because OnWeaponLoaded chooses its bone by it.
    isInComBat = inCombat;
    if (!actorInfo) return;
    for (const EquipmentSort slot : {EquipmentSort::WEAPON, EquipmentSort::SPECIAL}) {
        const auto item = ShownItem(slot);
        const auto copy = weaponDictionary.find(static_cast<int>(slot));
        // Both are needed: the item names the bones and the copy is what moves. A weapon still
        // loading picks its bone on arrival.
        if (item && copy != weaponDictionary.end()) SetWeaponPoint(item, copy->second, inCombat);
    }
}

void SmartActorRendererCtrl::SetWeaponPoint(const std::shared_ptr<EquipmentInfo>& info,
                                            const engine::Ref<engine::SceneObject>& obj, bool inCombat) {
    if (!info || !obj) return;
    const ItemLook look = LookOf(*info);
    const auto bone = FindBone(cachedBones, inCombat ? look.fightWeaponPointName : look.unFightWeaponPointName);
    if (bone) HangUnder(obj, bone);
}

bool SmartActorRendererCtrl::Show(bool show, bool force) {
    if (!RendererCtrl::Show(show, force)) return false;
    // Inactive pieces are included, so they already have the right state when they are activated.
    for (const auto& renderer : GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
        RendererMaterials::RefreshFirstShader(*renderer);
        renderer->SetEnabled(show);
    }
    return true;
}

void SmartActorRendererCtrl::ActivateCollider(bool activate) {
    if (const auto collider = GetComponentInChildren<engine::Collider>()) collider->SetEnabled(activate);
}

void SmartActorRendererCtrl::CastShadow(bool cast) {
    ActorRendererCtrl::CastShadow(cast);
    for (const auto& [sort, weapon] : weaponDictionary) {
        if (!weapon) continue;
        if (const auto renderer = weapon->GetComponent<engine::Renderer>()) renderer->SetCastsShadows(cast);
    }
}

void SmartActorRendererCtrl::SetWeaponShader(const engine::Ref<engine::Shader>& shader, engine::Color color,
                                             const std::string& propertyName) {
    for (const auto& [sort, weapon] : weaponDictionary) {
        if (!weapon) continue;
        const auto renderer = weapon->GetComponent<engine::Renderer>();
        if (!renderer) continue;
        RendererMaterials::ForEachCopy(*renderer, [&](engine::Material& copy) {
            // Leaves only this visit; the walk goes on to the next copy.
            if (RendererMaterials::NameHas(copy, "_glow")) return;
            copy.SetShader(shader);
            if (!propertyName.empty()) copy.SetColor(propertyName, color);
        });
    }
}

void SmartActorRendererCtrl::CancelMorph() {
    // EquipAll and Equip return at once while the flag is set, so it is cleared first.
    isMorphing = false;
    EquipAll();
}

MIREL_REGISTER(SmartActorRendererCtrl);
