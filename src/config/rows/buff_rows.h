#pragma once

#include <string>
#include <vector>

#include "config/enums.h"
#include "engine/core/object.h"

enum class BuffType {
    NONE,
    ATTRIBUTE,
    ATTRIBUTEPER,
    RECOVER,
    RECOVERPER,
    EXPINCREPER,
    DMGREDUCE,
    DMGREDUCEPER,
    DMGABSORB,
    THORN,
    COUNTER,
    SHIELD,
    MANASHIELD,
    LIFESTEAL,
    INVIN,
    FORZEN,
    UNDIE,
    TAUNT,
    CONTROLIMMUNE,
    SCRIPT,
    ADDDMG,
    WINDFURY,
    INVISIBLE,
    MODELCHANGE,
    AOEDMG,
    CONTROL,
    UNBREAK,
    PATH,
    CONTINUITY,
    BEARDAMAGE,
    PURIFY
};

enum class BuffControlSortType {
    NONE,
    FREEZE,
    FEAR,
    SLEEP,
    BANISH,
    SILENT,
    PERSISTENT,
    STUN,
    DURATIVE,
    TAUNT,
    CHANGE_TREAT,
    CHANGE_XUANYUN
};

enum class BuffDisplayType { NONE, CHAIN };

/// A buff.
struct SkillBuffRef {
    static void Describe(engine::Fields<SkillBuffRef>& fields);

    int id = 0;
    int bshow = 0;             ///< whether the client shows the buff
    int delaytime = 0;         ///< delay of the buff's effect
    int bdamage = 0;           ///< positive or negative buff
    ActorPropertyTag data1{};  ///< property that the buff changes
    int data2 = 0;             ///< the change
    int targetnum = 0;
    int buffLevel = 0;
    int effect_pathtype = 0;
    int buff_model = 0;   ///< key of the model that replaces the actor's model
    int actionLevel = 0;  ///< priority of the buff's animation
    std::string name;
    std::string icon;
    std::string effect_res;  ///< effect shown on the actor
    std::string effect;
    std::string buffAction;     ///< animation played by the actor
    std::string soundBuffRes;   ///< sound played when the buff is added
    std::string displayEffect;  ///< extra display effect
    std::string text;
    std::vector<int> areaPara;
    BuffType sort{};                    ///< kind of buff
    BuffControlSortType controlSort{};  ///< kind of control
    BuffDisplayType displayType{};      ///< kind of extra display
    bool dieRetain = false;             ///< whether the buff stays when the actor dies
};
