#pragma once

#include <map>
#include <string>
#include <vector>

#include "config/enums.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

enum class EntourageTalkType { NONE, CALL, IDLE, BATTLE, PK = 5 };

/// A star effect at an attachment point.
struct EntourageEff {
    static void Describe(engine::Fields<EntourageEff>& fields);

    std::string hitPoint;
    std::string starEff;
};

/// How a property grows.
struct EntourageProp {
    static void Describe(engine::Fields<EntourageProp>& fields);

    ActorPropertyTag tag{};
    int growsValue = 0;
};

/// A mercenary.
struct EntourageRef {
    static void Describe(engine::Fields<EntourageRef>& fields);

    int id = 0;
    std::string petname;
    int sex = 0;
    int type = 0;
    int profession = 0;
    std::vector<int> equipList;  ///< equipment ids shown on the mercenary
    std::string boneName;
    std::string res_name;  ///< model asset name
    float paceSpeed = 0;   ///< base speed of the move animation
    float basemoveSpd = 0;
    engine::Vector3 previewPostion;   ///< position in UI previews
    engine::Vector3 previewRotation;  ///< rotation in UI previews
    float nameHeigiht = 0;            ///< height of the name plate
    float modelScale = 0;
    int deathLag_time = 0;
    int attack_range = 0;
    float model_r = 0;
    std::vector<EntourageEff> fivestar_eff;  ///< star effects from the five-star grade
    std::vector<EntourageEff> sixstar_eff;   ///< star effects from the six-star grade
    std::vector<EntourageEff> tenstar_eff;   ///< star effects from the ten-star grade
};

/// One line of the talk group `id`.
struct EntourageIdleTalkRef {
    static void Describe(engine::Fields<EntourageIdleTalkRef>& fields);

    int id = 0;
    int time = 0;
    std::string text;
};

/// What a mercenary says in one situation.
struct EntourageTalkStepRef {
    static void Describe(engine::Fields<EntourageTalkStepRef>& fields);

    int entourageId = 0;
    int intervalTime = 0;
    std::vector<int> bubbleIdGroup;
    EntourageTalkType talkType{};
};

/// The talk steps of one mercenary.
struct EntourageTalkRef {
    static void Describe(engine::Fields<EntourageTalkRef>& fields);

    int id = 0;
    std::vector<EntourageTalkStepRef> stepList;

    /// Builds the index; of two steps of one type the later wins.
    void InitData();
    /// Null when there is no such step.
    const EntourageTalkStepRef* GetEntourageTalkStepRef(EntourageTalkType step) const;

    std::map<EntourageTalkType, EntourageTalkStepRef> stepDic;
};
