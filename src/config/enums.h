#pragma once

// The enumerations that the tables, the wire and the actors share. Their numbers are contracts.

enum class ObjectType {
    Unknown,
    Player,
    PreviewPlayer,
    Mount,
    MOB,
    NPC,
    SceneItem,
    Entourage,
    DropItem,
    Pet,
    FlyPoint,
    CGObject,
    Trap,
    Model
};

enum class SceneType {
    MAIN = 1,
    ARENA,
    ACTIVITY_COPY,
    HERO_EXPEDITION,
    GUILD_COPY,
    SINGLE_BOSS,
    WORLDBOSS,
    GUILD_BOSS,
    CROSS_ARENA,
    FRIEND_ARENA,
    NONE = 100
};

/// The equipment slots.
enum class EquipmentSort { None, HEAD, BODY, SARMOR, SPECIAL, WEAPON, EARRINGS, NECKLACE, BRACELET, COUNT };

/// The keys of an actor's base values.
enum class ActorBaseTag { Level = 30001, CurHP, CurMP, VipLevel, DungeonID };

/// The keys of an actor's combat properties: flat values, then their percentage forms.
enum class ActorPropertyTag {
    NONE,
    ATK = 10001,
    HPLIMIT,
    MPLIMIT,
    REALDMG,
    DMGDOWN,
    DEFIGNORE,
    DEF,
    CRI,
    CRIDOWN,
    HIT,
    DOD,
    CRIDMG,
    TOUGHNESS,
    BLOCKRATE,
    BREAKDEF,
    BREAKDEFRATE,
    BLOCKDMGRATE,
    DMGRATE,
    DMGDOWNRATE,
    CONTORLRATE,
    CONTORLDEFRATE,
    MOVESPD,
    LIMITDMG,
    ATK_PERCENT = 20001,
    HP_PERCENT,
    MP_PERCENT,
    REALDMG_PERCENT,
    DMGDOWN_PERCENT,
    DEFIGNORE_PERCENT,
    DEF_PERCENT,
    CRI_PERCENT,
    CRIDOWN_PERCENT,
    HIT_PERCENT,
    DOD_PERCENT,
    CRIDMG_PERCENT,
    TOUGHNESS_PERCENT,
    BLOCKRATE_PERCENT,
    BREAKDEF_PERCENT,
    BREAKDEFRATE_PERCENT,
    BLOCKDMGRATE_PERCENT,
    DMGRATE_PERCENT,
    DMGDOWNRATE_PERCENT,
    CONTORLRATE_PERCENT,
    CONTORLDEFRATE_PERCENT,
    MOVESPD_PERCENT,
    LIMITDMG_PERCENT,
    GS
};
