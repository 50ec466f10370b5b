#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector.h"

/// A playable character.
struct PlayerConfig {
    static void Describe(engine::Fields<PlayerConfig>& fields);

    int id = 0;
    int res_version = 0;
    int path_type = 0;
    int physique_num = 0;
    int physique_inc = 0;
    int perception_num = 0;
    int perception_inc = 0;
    int trick_num = 0;
    int trick_inc = 0;
    int heroID = 0;
    int height = 0;
    int sex = 0;
    int born_scene = 0;
    int born_x = 0;
    int born_y = 0;
    int proFlag = 0;
    int scene_task = 0;
    int scene_step = 0;
    int start_fuyu = 0;
    int start_kz = 0;
    int start_fz = 0;
    int start_gj = 0;
    int atk_dis = 0;
    int sound_pathtype = 0;
    int baseMoveSpd = 0;
    float name_height = 0;  ///< height of the name plate above the model
    int roundSkill = 0;
    int transferForCG = 0;
    int hitLoseSkill = 0;
    std::string name;
    std::string res_name;  ///< model asset name; the character's model package is loaded under it
    std::string des;
    std::string res_head_Icon;
    std::string icon_datu;
    std::string sound_hurt_res;
    std::string sound_death_res;
    std::string icon_half;
    std::string namePic;
    std::string sign;
    std::string bone;  ///< skeleton (bone set) name
    std::string desTwo;
    float preview_scale = 0;
    float module_height = 0;
    float centerDiff = 0;
    float paceSpeed = 0;  ///< base speed of the move animation
    engine::Vector3 previewPscale;
    engine::Vector3 previewRscale;
    std::vector<int> defaultEquipList;
    std::vector<int> up_ID;
    std::vector<int> form_ID;
    std::vector<int> mormalSkillList;
    std::vector<int> basic_skill;
    int display_action = 0;
};

/// One level.
struct PlayerExpRef {
    static void Describe(engine::Fields<PlayerExpRef>& fields);

    int level = 0;
    int exp = 0;
    int dailyReward = 0;
    int dailyExp = 0;
    int dailyCoin = 0;
    int resetDailyCost = 0;
};

/// A profession; `energy_bar` holds the package and the picture of its mana bar.
struct OccupationInitBlueBarRef {
    static void Describe(engine::Fields<OccupationInitBlueBarRef>& fields);

    int id = 0;
    int init_mp = 0;
    std::vector<std::string> energy_bar;
};

/// The models of an artifact, one for each of its three star stages.
struct ArtifactRef {
    static void Describe(engine::Fields<ArtifactRef>& fields);

    int id = 0;
    std::string boneName;
    std::string res_name;              ///< model asset name below the second star threshold
    std::string res_name2;             ///< model asset name from the second to below the third star threshold
    std::string res_name3;             ///< model asset name from the third star threshold
    engine::Vector3 previewPostion;    ///< UI preview position and rotation, first star stage
    engine::Vector3 previewRotation;   ///< UI preview position and rotation, first star stage
    engine::Vector3 previewPostion2;   ///< the same, second star stage
    engine::Vector3 previewRotation2;  ///< the same, second star stage
    engine::Vector3 previewPostion3;   ///< the same, third star stage
    engine::Vector3 previewRotation3;  ///< the same, third star stage
    std::string route;                 ///< name of the path the companion walks; empty for none
    float modelScale = 0;
    engine::Vector3 previewPostion4;   ///< battle preview position and rotation, first star stage
    engine::Vector3 previewRotation4;  ///< battle preview position and rotation, first star stage
    engine::Vector3 previewPostion5;   ///< the same, second star stage
    engine::Vector3 previewRotation5;  ///< the same, second star stage
    engine::Vector3 previewPostion6;   ///< the same, third star stage
    engine::Vector3 previewRotation6;  ///< the same, third star stage
};

/// A model that appears only in previews.
struct Special3dModelRef {
    static void Describe(engine::Fields<Special3dModelRef>& fields);

    int id = 0;
    std::string boneName;
    std::string res_name;
    engine::Vector3 previewPostion;
    engine::Vector3 previewRotation;
};
