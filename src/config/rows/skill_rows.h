#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector.h"

enum class SkillMode { CLIENTSKILL, SCRIPTSKILL, PASSIVESKILL, NORMALSKILL, PARALLELSKILL, AISKILL_CALL_BY_HP };

enum class SkillTargetType { NONE, ENEMY, SELF, TEAMMATE, FRIENDLY };

enum class SkillGroup { DAMAGE, BENEFIT };

enum class SkillType { AOE, FOLLOWARROW, DIRECTARROW, TRAP, CALL, OTHER, RANDARROW };

enum class CastType { TARGET, NOTARGET };

enum class ImpactArea { CYCLE, RECT, SECTOR, RING, POINT };

enum class SelfShiftType { BLINK, PATH, DIRECTION, NO };

enum class TurnType { NONE, TURN, NOTTURN };

enum class AlertAreaType {
    NONE,
    SECTOR30,
    SECTOR45,
    SECTOR60,
    SECTOR90,
    SECTOR135,
    SECTOR180,
    SECTOR270,
    SECTOR360,
    RECT,
    DES_POINT
};

enum class ClientShowType { NONE, Invinciblechop, Lightingskill, Noturn };

enum class ArrowFlyType { NONE, SKY, LAND };

/// A skill.
struct SkillMainConfigRef {
    static void Describe(engine::Fields<SkillMainConfigRef>& fields);

    int skillId = 0;
    std::string skillName;
    std::string skillDes;
    std::string skillIcon;
    SkillMode skillMode{};
    int showLight = 0;
};

/// A passive skill.
struct PassiveSkillRef {
    static void Describe(engine::Fields<PassiveSkillRef>& fields);

    int id = 0;
    std::string name;
    std::string des;
};

/// A sound and when it plays.
struct SkillSoundPair {
    static void Describe(engine::Fields<SkillSoundPair>& fields);

    std::string res;
    float time = 0;
};

/// The class of a target query, its subclass, and the subclass's value.
struct SkillAiType {
    static void Describe(engine::Fields<SkillAiType>& fields);

    int bigType = 0;
    int smallType = 0;
    int samllTypeVal = 0;
};

/// An effect at an offset in the caster's frame, `startTIme` seconds into the process phase.
struct AbilityDelayEffectRefData {
    static void Describe(engine::Fields<AbilityDelayEffectRefData>& fields);

    engine::Vector3 diffPos;
    std::string effectName;
    float duration = 0;
    float startTIme = 0;
};

/// The presentation and timing of a skill; times are seconds.
struct SkillPerformanceRef {
    static void Describe(engine::Fields<SkillPerformanceRef>& fields);

    int skillId = 0;
    float selfShiftRange = 0;  ///< distance of the caster's own displacement
    int aoeEffect = 0;         ///< id of the trap that the skill places
    int arrowEffect = 0;       ///< id of the projectile that the skill fires
    float castRange = 0;
    float timeYzStart = 0;  ///< start of the caster's rigid time
    float frontTime = 0;    ///< duration of the preparation phase
    float afterTime = 0;    ///< duration of the ending phase
    float timeYz = 0;       ///< length of the caster's rigid time
    /// Rigid time of a knocked target; above 0 the hit knocks the target down or away.
    float kickTimes = 0;
    float protectTime = 0;
    float kickShowTimes = 0;  ///< duration of the knock movement
    std::string skillName;
    std::string frontAction;                 ///< animation of the preparation phase
    std::string afterAction;                 ///< animation of the ending phase
    std::string frontEffect;                 ///< effect of the preparation phase
    std::string afterEffect;                 ///< effect of the ending phase
    std::string wholetimeEffect;             ///< effect shown for the whole skill
    engine::Vector3 shakeDirection;          ///< camera shake direction
    std::vector<int> damageRateList;         ///< share of the total damage dealt by each hit, in percent
    std::vector<float> hitEffectTimeList;    ///< times of the hit effects
    std::vector<float> processTimeList;      ///< durations of the process phases
    std::vector<float> damageTimeList;       ///< times of the hits
    std::vector<float> shakePowerGroupList;  ///< camera shake strengths of the process phases
    std::vector<float> kickDisSectionList;   ///< the knock movement split into sections, each a share of the distance
    std::vector<std::string> hitEffectList;  ///< effects shown on the target per hit
    std::vector<std::string> processActionList;  ///< animations of the process phases
    std::vector<std::string> processEffectList;  ///< effects of the process phases
    /// Delayed effects: offset diffPos vector3, effectName string, duration float, startTIme float.
    std::vector<AbilityDelayEffectRefData> abilityDelayEffectRefDataList;
    std::vector<SkillSoundPair> soundAtkRes;  ///< attack sounds with their times
    std::vector<SkillSoundPair> soundDefRes;  ///< hit sounds with their times
    SkillTargetType skillTargetType{};        ///< whom the skill targets
    SkillGroup skillGroup{};
    SkillType skillType{};  ///< kind of skill; chooses which projectile id applies
    CastType castType{};    ///< whether a target is needed
    ImpactArea impactArea{};
    SelfShiftType selfShiftType{};    ///< how the caster moves
    TurnType turnType{};              ///< whether the caster turns to the target
    float alertTimesShow = 0;         ///< duration of the warning area
    float alertAreaLength = 0;        ///< length of the warning area
    float alertAreaWidth = 0;         ///< width of the warning area
    AlertAreaType alertAreaType{};    ///< shape of the warning area; NONE shows none
    ClientShowType clientShowType{};  ///< special presentation on the client
    std::string bubblestr;            ///< speech bubble shown when a player uses the skill
    SkillAiType entourageAI;          ///< target choice of a mercenary's automatic fight
    std::string monstertalk;          ///< speech bubble shown when a monster uses the skill
    int isFastMove = 0;               ///< 1 marks a fast-move skill
};

/// A buff that a skill gives.
struct SkillLvBuff {
    static void Describe(engine::Fields<SkillLvBuff>& fields);

    int buffId = 0;
    float buffPara = 0;
    int buffParaAdd = 0;
    float buffTime = 0;
    int buffTimeAdd = 0;
};

/// The level data of a skill.
struct SkillLvDataRef {
    static void Describe(engine::Fields<SkillLvDataRef>& fields);

    int skillId = 0;
    float powerOne = 0;
    double powerOneAdd = 0;
    float powerTwo = 0;
    int powerTwoAdd = 0;
    float longSuffering = 0;
    int threaten = 0;
    std::vector<SkillLvBuff> targetBuff;  ///< buffs put on the target
    std::vector<SkillLvBuff> selfBuff;    ///< buffs put on the caster
    int mp = 0;
    float cd = 0;  ///< cooldown in seconds
};

/// A projectile.
struct ArrowRef {
    static void Describe(engine::Fields<ArrowRef>& fields);

    int arrowId = 0;
    std::string name;
    int speed = 0;
    int add_speed = 0;
    int targetNum = 0;
    int maxEffect = 0;
    int oneMaxEffect = 0;
    int perTime = 0;
    int max_dis = 0;  ///< maximum flight distance
    std::string effect_res;
    std::string soundArrowRes;
    std::string finisheffect;  ///< effect at the end of the flight
    int player = 0;
    int min_dis = 0;  ///< minimum flight distance
    float arrowFlyHeight = 0;
    ImpactArea impactArea{};
    ArrowFlyType arrowFlyType{};
    std::vector<float> areaParaList;
};

/// A trap.
struct TrapRef {
    static void Describe(engine::Fields<TrapRef>& fields);

    int trapId = 0;
    std::string name;
    /// Lifetime in milliseconds; the trap is over when this much time has passed since it appeared.
    int trapAllTime = 0;
    int trapEffectTime = 0;
    int targetNum = 0;
    int maxEffect = 0;
    int oneMaxEffect = 0;
    int perTime = 0;
    std::string effectRes;
    std::string soundTrapRes;
    ImpactArea impactArea{};
    std::vector<float> areaParaList;
};
