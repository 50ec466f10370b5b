#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/enums.h"
#include "world/smart_actor.h"

class EntourageInfo;
class FXCtrl;
enum class RendererQuality;

/// What the three kinds of mercenary object share: the player's own, other players', and the UI's previews. The data
/// model is an `EntourageInfo`; the owner and the camp come from it; the model is sized from the mercenary's row; the
/// animation machine's end of death reaches `OnDeadEnd`; and the data model's alive flag kills and revives.
class EntourageBase : public SmartActor {
public:
    /// The info as a mercenary's; null when it is of another class.
    EntourageInfo* actorInfo() const;
    std::shared_ptr<EntourageInfo> EntourageInfoPtr() const;
    using SmartActor::actorInfo;
    /// The formation slot; 0 without an info.
    std::int32_t Pos() const;
    /// The stored owner; else the main player when the info names it, else the other player of that id in the stage.
    /// Named apart from the component's Owner(), which is the scene object.
    SmartActor* GetOwner();
    std::string OwnName() const;
    /// The owner's camp, else the info's. It does not replace Actor::Camp; the target queries read both. It does not
    /// keep the owner it finds.
    std::int32_t EntourageCamp() const;

    void Init() override;
    void MoveStart() override;
    void MoveEnd() override;
    void OnAliveStateUpdate(bool alive) override;
    /// Only when dead: revived, shown, then a random idle.
    void ReLive() override;

    /// Called by the animation machine when the death has played; the kinds remove the object.
    virtual void OnDeadEnd() {}
    /// Destroys the scene object at once.
    virtual void DestorySelf();
    /// Lets the renderer controller update one slot's equipment.
    virtual void EquipUpdate(EquipmentSort slot);

    // Shared steps of the kinds.
    /// The character shader and the ground shadow of a render quality: low with the shadow, medium and high without.
    void ApplyRenderQuality(RendererQuality quality);
    /// The quality stored in the device preference.
    static RendererQuality StoredRenderQuality();
    /// The HP bar (and, with a profession row, the energy bar with its icon) on the head widgets; not a boss bar.
    /// `show` then shows the bars.
    void SetObjBloodAndBlueBar(bool show = true);
    /// Puts the object and all its children on the named layer.
    void SetLayerRecursively(const std::string& layerName);

    /// Found on first use. The renderer controller and the animation machine are the fighting actor's own, read through
    /// its typed accessors.
    engine::Ref<SmartActor> owner;

protected:
    /// The stored owner, else the one that GetOwner would store.
    engine::Ref<SmartActor> FindOwner() const;
    /// The kinds' start of the model load: only a placeholder may, and one without an info has nothing to load.
    void RequestModel(AssetMng::LoadCallback loaded);
    /// The kinds' first step when the load ends: keeps the handle and gives the model's template, or none.
    engine::Ref<engine::SceneObject> TakeModel(const std::shared_ptr<AssetMng::AssetResRef>& loaded);

    void OnCreate() override;
    /// The kinds' destruction: the fighting actor's, the model's asset, then the model's controllers.
    void OnDestroy() override;
};
