#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/rows/buff_rows.h"
#include "engine/core/ref.h"

class SmartActor;
struct pt_scene_chg_buff_c008;

/// One buff on one object, as the server's buff change announced it: the message, when it came, and the buff's
/// row, with every answer that the actors and their data models ask of a buff.
class BuffInfo {
public:
    /// Notes the current game time.
    explicit BuffInfo(std::shared_ptr<const pt_scene_chg_buff_c008> message);

    /// The row of `buff_type`, looked up again while none is cached or the cached one no longer matches.
    std::shared_ptr<const SkillBuffRef> RefData();
    /// The actor that applied the buff; cached once found. The main player is never found.
    engine::Ref<SmartActor> User();

    // The message.
    std::uint64_t ActorID() const;
    int BuffTypeID() const;
    bool IsUnTimeLimit() const;
    float StartTime() const { return startTime; }
    /// `buff_power` times `buff_mix_lev`, wrapped and read as signed, so that a negative power survives.
    int Value() const;
    int Count() const;
    /// Milliseconds.
    float HoldTime() const;
    /// Whole seconds of the duration less the seconds passed, truncated toward zero.
    int RestSeconds() const;

    // The row; each has a default without one.
    std::string EffectName();
    std::string BuffDes();
    std::string AnimName();
    BuffType Sort();
    BuffControlSortType ContrlType();
    bool ClientShow();
    std::string IconName();
    int AnimLevel();
    int ChangeModelKey();
    int DelayTime();
    bool Positive();
    ActorPropertyTag Data1();
    std::string Name();
    int Data2();
    std::string AddSound();
    BuffDisplayType ExtraDisPlayType();
    std::string ExtraDisPlayEffectName();
    bool DieRetain();

    std::shared_ptr<const pt_scene_chg_buff_c008> serverData;
    std::shared_ptr<const SkillBuffRef> refData;
    float startTime = 0;
    engine::Ref<SmartActor> user;
};
