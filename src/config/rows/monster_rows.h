#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector.h"

enum class MonsterType { Normal, Elite, Leader, RareElite = 5, ServerVest = 9, Dart };

/// An effect at an attachment point.
struct MonsterEffect {
    static void Describe(engine::Fields<MonsterEffect>& fields);

    std::string hitPoint;
    std::string boneEffect;
};

/// A monster.
struct MonsterRef {
    static void Describe(engine::Fields<MonsterRef>& fields);

    int id = 0;
    std::string name;
    std::vector<int> equipList;  ///< equipment ids shown on the monster
    std::string boneName;
    std::string resName;  ///< model asset name
    int lv = 0;
    MonsterType rank_level{};  ///< rank; Leader makes the monster a boss
    std::vector<int> skill;
    int skill_public = 0;  ///< normal attack skill
    std::string sound_hurt_res;
    float cmodel_r = 0;
    float model_y = 0;
    int volume = 0;           ///< scale type
    std::string dead_action;  ///< death effect name
    int model_scale = 0;
    int corpse_remain_time = 0;     ///< time the corpse stays, in milliseconds
    float name_height = 0;          ///< height of the name plate
    float preview_scale = 0;        ///< scale in UI previews
    engine::Vector3 previewPscale;  ///< position in UI previews
    engine::Vector3 previewRscale;  ///< rotation in UI previews
    float paceSpeed = 0;            ///< base speed of the move animation
    int baseMoveSpd = 0;            ///< base move speed
    std::string bornAnim;
    float bornTime = 0;
    std::string bornEffect;
    int star = 0;
    int sex = 0;
    int type = 0;
    int profession = 0;
    std::vector<MonsterEffect> effects;  ///< effects attached to the model
};
