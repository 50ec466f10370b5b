// The word filter and the scripts' tags on objects.

#include "engine/core/scene_object.h"
#include "foundation/utils/game_object_sign.h"
#include "foundation/words/bad_word_checker.h"
#include "script/wrap.h"

MIREL_WRAP(BadWordChecker) {
    // Scripts call these by the strings given here, so their spelling, such as CheckWordLenth, is
    // part of the interface and can change only together with the scripts.
    vm.Library("BadWordChecker")
        .Function<&BadWordChecker::SetBadWords>("SetBadWords")
        .Function<&BadWordChecker::replaceBadWordToStar>("replaceBadWordToStar")
        .Function<&BadWordChecker::CheckBadWord>("CheckBadWord")
        .Function<&BadWordChecker::ContainBadWord>("ContainBadWord")
        .Function<&BadWordChecker::CheckWordLenth>("CheckWordLenth");
}

MIREL_WRAP(GameObjectSign) {
    using engine::Component;
    using engine::Ref;
    using engine::SceneObject;
    // Get accepts a component or a scene object, and the argument's type picks the overload. The
    // variable sign can be read and assigned.
    vm.Class<GameObjectSign, engine::Behaviour>("GameObjectSign")
        .Function<Pick<Ref<GameObjectSign>(const Ref<Component>&)>(&GameObjectSign::Get)>("Get")
        .Function<Pick<Ref<GameObjectSign>(const Ref<SceneObject>&)>(&GameObjectSign::Get)>("Get")
        .Variable<&GameObjectSign::sign>("sign");
}
