#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/asset_mng.h"
#include "config/enums.h"
#include "config/rows/item_rows.h"
#include "config/rows/mercenary_rows.h"
#include "presentation/render/actor_renderer_ctrl.h"

class ActorInfo;
class EquipmentInfo;
class FXCtrl;

enum class LODLevel { Unknown = -1, Full, ArmorOnly, RawMesh, SimpleCharacter };

/// The renderer controller of every actor that wears equipment. Skin items are loaded and combined with the body into
/// the one skinned mesh, bound to the actor's own bones by name; hanging-point items are copied and hung under a bone.
/// A change burst settles into one combine: in the first late update in which no load of this controller is
/// outstanding and something changed. The bone and star effects follow each combine.
class SmartActorRendererCtrl : public ActorRendererCtrl {
public:
    static constexpr int kSlotCount = static_cast<int>(EquipmentSort::COUNT);

    /// Caches the bones below the info's bone root and equips everything shown.
    void Init(const std::shared_ptr<ActorInfo>& actorInfo, const engine::Ref<FXCtrl>& fxCtrl);
    using RendererCtrl::Init;

    /// Re-binds the shader of every renderer of the model, inactive ones included, as it switches them.
    bool Show(bool show, bool force) override;
    void SetWeaponShader(const engine::Ref<engine::Shader>& shader, engine::Color color,
                         const std::string& propertyName) override;
    /// The weapons' renderers too.
    void CastShadow(bool cast) override;

    virtual void InitEffects();
    virtual void EquipAll();
    /// Loads the item by how it is shown. An item without a model clears its slot kind, when the actor has a default
    /// look for it. Does nothing while morphing.
    virtual void Equip(EquipmentSort slot, const std::shared_ptr<EquipmentInfo>& eq);
    /// Loads `url` as the armour of the slot, unless it is empty or "0".
    void Equip(EquipmentSort slot, const std::string& url);
    void EquipArmor(EquipmentSort slot, const std::string& shortURL, const std::string& name);
    virtual void EquipWeapon(const std::shared_ptr<EquipmentInfo>& eq, EquipmentSort slot, const std::string& shortURL,
                             const std::string& name);
    /// The actor's shown item of the slot.
    virtual void EquipUpdate(EquipmentSort slot);
    /// Asks for the combine of the body and every loaded armour template.
    virtual void CombineArmor();
    virtual void Morph(int /*modelID*/) {}
    void CancelMorph();

    void UpdateStarEffect();
    /// The star effects, applied with the next combine.
    void SetBoneEffect(std::optional<std::vector<EntourageEff>> effs);
    void SetInCombat(bool inCombat);
    void SetWeaponPoint(const std::shared_ptr<EquipmentInfo>& info, const engine::Ref<engine::SceneObject>& obj,
                        bool inCombat);
    void ActivateCollider(bool activate);

    bool ArmorDirty() const { return armorDirty; }
    int PendingArmors() const { return pendingArmors; }
    const std::array<engine::Ref<engine::SceneObject>, kSlotCount>& getArmorList() const { return armorList; }
    const std::map<int, engine::Ref<engine::SceneObject>>& WeaponDictionary() const { return weaponDictionary; }
    const MeshHelper::BoneTable& CachedBones() const { return cachedBones; }

    LODLevel lodLevel = LODLevel::Unknown;
    std::shared_ptr<ActorInfo> actorInfo;
    engine::Ref<FXCtrl> fxCtrl;
    /// The mercenary's star effects; none when never given.
    std::optional<std::vector<EntourageEff>> BouneEffects;
    bool isInComBat = true;
    bool isMorphing = false;

protected:
    void OnCreate() override;
    void OnDestroy() override;

    MeshHelper::BoneTable cachedBones;
    bool armorDirty = false;
    int pendingArmors = 0;
    /// The loaded armour template of each slot: the asset, not a copy.
    std::array<engine::Ref<engine::SceneObject>, kSlotCount> armorList;
    /// The hung weapon copy of each slot kind.
    std::map<int, engine::Ref<engine::SceneObject>> weaponDictionary;
    /// The latest load of each slot; kept after completion, since it holds the asset.
    std::array<std::shared_ptr<AssetMng::AssetResRef>, kSlotCount> armorDownloadingList;

private:
    /// What the controller reads of an item.
    struct ItemLook {
        bool hasModel = false;
        int oldSort = 0;
        ShowType showType = ShowType::NO;
        std::string shortUrl;
        std::string modelName;
        std::string fightWeaponPointName;
        std::string unFightWeaponPointName;
        std::vector<BoneEffectRef> boneEffectList;
    };
    /// Reads the item's row, which the view looks up on first need.
    static ItemLook LookOf(EquipmentInfo& eq);
    /// The shown item of the slot, none without one or without actor data.
    std::shared_ptr<EquipmentInfo> ShownItem(EquipmentSort slot) const;

    void OnLateUpdate() override;
    /// Counts the load and replaces the slot's earlier one, whose completion then never comes.
    void StartLoad(int slot, const std::string& shortURL, AssetMng::LoadCallback completion);
    void OnArmorLoaded(int slot, const std::shared_ptr<AssetMng::AssetResRef>& handle);
    void StartWeaponLoad(ItemLook eq, int slot, const std::string& shortURL);
    /// Equips or clears by the item's look; `slot` is checked for the loads, `oldSort` for the clears.
    void EquipLook(int slot, const ItemLook& eq);
    void OnWeaponLoaded(const ItemLook& eq, int slot, const std::shared_ptr<AssetMng::AssetResRef>& handle);
    /// Releases the slot's load, uncounting it when its completion has not arrived.
    void ReleaseLoad(int slot);

    /// Whether the completion of each slot's latest load has arrived.
    std::array<bool, kSlotCount> loadArrived{};
};
