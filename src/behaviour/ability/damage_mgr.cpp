/*
 * Turns one hit into a short text with a colour set, finds its place on the canvas and plays it on
 * a recycled DamageMeshText. PlayAnim collects the actors and the camera, Choose decides text and
 * colours, and ShowAt converts the point and moves a text from `freed` to `used`. OnLateUpdate
 * advances the texts in `used` and returns finished ones to `freed`. InitCache fills the cache
 * over several frames, and ShowAt makes an extra text when none is free.
 */
#include "behaviour/ability/damage_mgr.h"

#include <fmt/format.h>

#include "assets/i_resource.h"
#include "behaviour/ability/ability_result_info.h"
#include "behaviour/ability/damage_mesh_text.h"
#include "behaviour/head/head_text_ctrl.h"
#include "config/config_mng.h"
#include "config/rows/camp_rows.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "presentation/camera/camera_mng.h"
#include "world/smart_actor.h"

namespace {

// The number InitCache aims for, not a limit: ShowAt adds another text when all are in use, and
// that one is recycled too.
constexpr std::size_t kCacheSize = 20;
constexpr std::size_t kListCapacity = 32;

}  // namespace

void DamageMgr::ColorData::Describe(engine::Fields<ColorData>& fields) {
    fields.Add("topColor", &ColorData::topColor)
        .Add("bottomColor", &ColorData::bottomColor)
        .Add("fontSize", &ColorData::fontSize);
}

void DamageMgr::Describe(engine::Fields<DamageMgr>& fields) {
    fields.Add("showTime", &DamageMgr::showTime)
        .Add("posCurve", &DamageMgr::posCurve)
        .Add("posOffset", &DamageMgr::posOffset)
        .Add("randomPosY", &DamageMgr::randomPosY)
        .Add("scaleCurve", &DamageMgr::scaleCurve)
        .Add("damageText", &DamageMgr::damageText)
        .Add("special", &DamageMgr::special)
        .Add("hurt", &DamageMgr::hurt)
        .Add("hurtCritical", &DamageMgr::hurtCritical)
        .Add("treatment", &DamageMgr::treatment)
        .Add("mySelfHurt", &DamageMgr::mySelfHurt)
        .Add("artifact", &DamageMgr::artifact);
}

void DamageMgr::OnCreate() {
    freed.reserve(kListCapacity);
    used.reserve(kListCapacity);
    // Without the resource manager the component leaves Instance unset and makes no texts ahead of
    // time.
    if (!IResourceManager::Inited()) return;
    Instance = this;
    StartRoutine(InitCache());
}

void DamageMgr::OnDestroy() {
    // A newer manager may already have taken Instance, and destroying the older one must not clear
    // it.
    if (Instance.Get() == this) Instance = nullptr;
}

engine::Routine DamageMgr::InitCache() {
    // Without a usable template nothing would ever fill the cache.
    while (freed.size() + used.size() < kCacheSize && Add()) co_await engine::NextFrame{};
}

bool DamageMgr::Add() {
    if (!damageText || !damageText->GetComponent<DamageMeshText>()) {
        // A copy would be no text at all: report it once, and make none.
        if (!reportedTemplate) {
            reportedTemplate = true;
            engine::Log::Error("DamageMgr {}: the damage text template {} carries no DamageMeshText", Owner().Name(),
                               damageText ? damageText->Name() : std::string("(none)"));
        }
        return false;
    }
    // The parent has to be this object, because ShowAt hands out positions local to its rectangle.
    const engine::Ref<engine::SceneObject> copy =
        engine::Instantiate(*damageText, engine::Ref<engine::Transform>(&GetTransform()));
    engine::Transform& transform = copy->GetTransform();
    transform.SetLocalScale(damageText->GetTransform().LocalScale());
    transform.SetLocalPosition({});
    const engine::Ref<DamageMeshText> text = copy->GetComponent<DamageMeshText>();
    // A text starts out visible, so a fresh copy is hidden before it waits among the free ones.
    text->SetVisible(false);
    freed.push_back(text);
    return true;
}

DamageMgr::Choice DamageMgr::Choose(AttackResultType attack, DefResultType defence, int damage, bool attackable,
                                    bool byPlayer) const {
    const ColorData* relation = attackable ? &hurt : &mySelfHurt;
    const std::string amount = fmt::format("{}", damage);
    Choice choice;
    switch (attack) {
        case AttackResultType::ATT_SORT_DODGE:
            choice = {"c", &special};
            break;
        case AttackResultType::ATT_SORT_CRIT:
            // A critical hit without damage shows nothing. A critical heal of 250 reads "+250",
            // while an ordinary one, in the default case, reads "+ 250" with a space.
            if (damage > 0) {
                choice = defence == DefResultType::DEF_SORT_TREAT ? Choice{"+" + amount, &treatment}
                                                                  : Choice{amount, &hurtCritical};
            }
            break;
        case AttackResultType::ATT_SORT_HIGHDEF:
            // The amount is not checked here, so a hit of 0 shows "a0".
            choice = {"a" + amount, relation};
            break;
        case AttackResultType::ATT_SORT_IMMUNO:
            choice = {"b", &special};
            break;
        default:
            // This case also takes attack values outside the enum. ADDMP leaves the choice empty,
            // whatever the amount.
            if (defence == DefResultType::DEF_SORT_ADDMP) break;
            if (damage > 0) {
                choice = defence == DefResultType::DEF_SORT_TREAT ? Choice{"+ " + amount, &treatment}
                                                                  : Choice{amount, relation};
            }
            break;
    }
    // A player as caster changes only the colours, whichever set was chosen: a critical 250 still
    // reads "250" but is drawn with `artifact`. Heals keep their set, and an empty choice keeps
    // its null colours.
    if (byPlayer && defence != DefResultType::DEF_SORT_TREAT && !choice.text.empty()) choice.colors = &artifact;
    return choice;
}

void DamageMgr::PlayAnim(AbilityResultInfo& info) {
    const engine::Ref<SmartActor> target = info.TargetActor();
    if (!target || !GameCenter::cameraMng) return;
    const engine::Ref<engine::Camera> mainCamera = GameCenter::cameraMng->mainCamera;
    const engine::Ref<HeadTextCtrl> head = target->GetHeadTextCtrl();
    if (!mainCamera || !head) return;
    const engine::Ref<engine::SceneObject> anchor = head->TextParent();
    if (!anchor) return;

    const engine::Ref<SmartActor> caster = info.UserActor();
    const bool byPlayer = caster && caster->typeID == ObjectType::Player;

    const Choice choice = Choose(info.AttackType(), info.DefType(), info.curDamage(), Attackable(*target), byPlayer);
    // ShowAt dereferences the colours, so an empty choice has to stop here.
    if (!choice.colors || choice.text.empty()) return;
    ShowAt(choice, anchor->GetTransform().Position(), *mainCamera);
}

bool DamageMgr::Attackable(const SmartActor& target) {
    const int selfCamp = GameCenter::curMainPlayer ? GameCenter::curMainPlayer->Camp() : 0;
    // The stage's own scene type: the scene manager's may already name the next scene.
    const SceneType sceneType = GameCenter::curGameStage ? GameCenter::curGameStage->GetSceneType() : SceneType::NONE;
    // Without a main player the camp is 0, and without a stage the scene type is NONE. Any
    // relation other than NO_ATTAK counts as attackable.
    return ConfigMng::Instance().GetRelationType(selfCamp, target.Camp(), sceneType) != RelationType::NO_ATTAK;
}

void DamageMgr::ShowAt(const Choice& choice, engine::Vector3 worldPoint, const engine::Camera& mainCamera) {
    // Two cameras take part: the main one projects the world point onto the screen, and the UI one
    // maps that screen point into this rectangle.
    const engine::Vector3 screen = mainCamera.WorldToScreenPoint(worldPoint);
    // Behind the camera there is nothing to show.
    if (!(screen.z > 0)) return;
    const engine::RectTransform* rect = engine::RectTransform::Of(&GetTransform());
    if (!rect) return;
    engine::Ref<engine::Camera> camera = uiCamera ? uiCamera() : nullptr;
    if (!camera) {
        if (const auto canvas = GetComponentInParent<engine::Canvas>()) camera = canvas->WorldCamera();
    }
    const std::optional<engine::Vector2> local = rect->ScreenToLocal({screen.x, screen.y}, camera);
    if (!local) return;

    // The second check is needed because Add makes nothing from an unusable template; the number
    // is then dropped.
    if (freed.empty()) Add();
    if (freed.empty()) return;
    const engine::Ref<DamageMeshText> text = freed.back();
    freed.pop_back();
    used.push_back(text);
    text->DoAnim(choice.text, {local->x, local->y, 0}, choice.colors->topColor, choice.colors->bottomColor,
                 choice.colors->fontSize);
}

void DamageMgr::OnLateUpdate() {
    // Walks from the back so that erasing skips nothing: with 5 texts, removing index 2 moves 3
    // and 4 down, and both have already been advanced.
    for (std::size_t i = used.size(); i-- > 0;) {
        const engine::Ref<DamageMeshText> text = used[i];
        // A reference that has become null leaves `used` as well, but is not put back among the
        // free texts.
        if (text && !text->Advance()) continue;
        used.erase(used.begin() + static_cast<std::ptrdiff_t>(i));
        if (text) freed.push_back(text);
    }
}

MIREL_REGISTER(DamageMgr);
