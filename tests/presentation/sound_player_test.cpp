/*
 * Plays effects and music through the sound manager and checks what the player's two audio sources
 * do, frame by frame. Effects pass through the repeat check, the settings' volume and, where the
 * clip is not loaded yet, the loader. Music goes through requests of which only the latest may
 * take the music source, so a late load must not replace a newer piece. The effect tests need just
 * the sound manager, whereas the music tests start the whole client to reach the login stage.
 * Times are stepped by the game clock, and several checks sit one frame either side of a limit.
 */
#include "presentation/sound/sound_player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <vector>

#include "config/rows/skill_rows.h"
#include "engine/audio/audio.h"
#include "engine/audio/samples.h"
#include "sound_fixture.h"

namespace {

using engine::AudioClip;
using engine::Ref;

// The name matters, because the player keeps the times of the last plays by clip name.
Ref<AudioClip> SteadyClip(double seconds, const std::string& name) {
    const Ref<AudioClip> clip = engine::MakeAsset<AudioClip>(engine::Samples::Decode(test::SteadyWav(seconds)));
    clip->SetName(name);
    return clip;
}

class SoundPlayerTest : public test::SoundTest {
protected:
    SoundPlayerTest() { StartSound(); }
};

TEST_F(SoundPlayerTest, AClipThatAsksNotToRepeatIsDroppedForTwoSeconds) {
    const Ref<AudioClip> clip = SteadyClip(0.05, "hit");
    Mng().PlayLoadedSound(clip, 0.5f);
    EXPECT_TRUE(Mng().PlayingSoundEffect());
    test::Advance(1.9);
    EXPECT_FALSE(Mng().PlayingSoundEffect());
    // The dropped play must not renew the time stamp. If it did, the play 0.1 s later would be
    // dropped as well.
    Mng().PlayLoadedSound(clip, 0.5f);
    EXPECT_FALSE(Mng().PlayingSoundEffect()) << "1.9 s after the last play";
    test::Advance(0.1);
    Mng().PlayLoadedSound(clip, 0.5f);
    EXPECT_TRUE(Mng().PlayingSoundEffect()) << "2.0 s after the last play";

    // Without the drop the map is neither read nor written.
    test::Advance(0.1);
    Mng().PlayLoadedSound(SteadyClip(0.05, "other"), 0.5f, false);
    EXPECT_TRUE(Mng().PlayingSoundEffect());
    EXPECT_FALSE(Player().SoundPlayTime.contains("other"));

    // More than one play loops the clip on the effect source, and stops it after that many lengths.
    test::Advance(0.1);
    // Three plays of 0.05 s end at 0.15 s, so the source still plays at 0.14 s and is silent at
    // 0.16 s.
    Mng().PlayLoadedSound(clip, 1, false, false, 3);
    test::Advance(0.14);
    EXPECT_TRUE(Mng().PlayingSoundEffect());
    test::Advance(0.02);
    EXPECT_FALSE(Mng().PlayingSoundEffect());

    // "0" and the empty name both stand for no sound and give back no clip.
    EXPECT_FALSE(Player().PlaySound("0", 0.5f, false, false));
    EXPECT_FALSE(Player().PlaySound("", 0.5f, false, false));
}

TEST_F(SoundPlayerTest, SwitchedOffEffectsRefuseEveryPlay) {
    const Ref<AudioClip> clip = SteadyClip(1, "hit");
    Mng().SetCurSoundValue(0);
    EXPECT_EQ(GameCenter::systemSettingMng->SoundEffectVolume(), 0);
    Mng().PlayLoadedSound(clip, 1, false, false, 1);
    Mng().PlayLoadedSound(clip, 1, false, true, 1);
    EXPECT_FALSE(Mng().PlayingSoundEffect()) << "the settings' volume, then the switched-off source";

    // One call sets both volumes, and 7 is brought down to 1. It also makes the effect source
    // usable again after the 0 above.
    Mng().SetCurAllVoiceValue(7);
    EXPECT_EQ(GameCenter::systemSettingMng->SoundEffectVolume(), 1) << "clamped";
    EXPECT_EQ(GameCenter::systemSettingMng->BGMVolume(), 1);
    Mng().PlayLoadedSound(clip, 1, false, false, 1);
    EXPECT_TRUE(Mng().PlayingSoundEffect());
}

TEST_F(SoundPlayerTest, ASoundThatIgnoresTheSettingsPlaysAtItsOwnVolumeAlsoAboveOne) {
    // After the manager's reset of the device; the fixture's end closes it again.
    setenv("ALSOFT_DRIVERS", "null", 1);
    ASSERT_TRUE(engine::Audio::OpenLoopback());
    // Only the later half of the mix is averaged, so that the start of a play does not pull the
    // level down.
    const auto heard = [] {
        const std::vector<std::int16_t> mixed = engine::Audio::Mix(engine::Audio::kLoopbackRate / 10);
        const auto half = std::ssize(mixed) / 2;
        return std::accumulate(mixed.end() - half, mixed.end(), 0.0) / static_cast<double>(half);
    };
    const Ref<AudioClip> clip = SteadyClip(1, "hit");
    Mng().SetCurSoundValue(0.5f);
    // This play follows the settings, so its own volume of 3 has no effect and it sounds at 0.5.
    // That is the measure for the cases below: 0.25 is half of it, 1.5 is three times as much, and
    // -1 counts as silence.
    Mng().PlayLoadedSound(clip, 3, false, false, 1);
    const double bySettings = heard();
    ASSERT_GT(bySettings, 500);
    struct Case {
        float volume;
        double timesTheSettings;
    };
    for (const Case c : {Case{0.25f, 0.5}, Case{1.5f, 3}, Case{-1, 0}}) {
        // The previous play has to stop first, or the two would add up in the mix.
        Mng().StopPlaySoundEffect();
        Mng().PlayLoadedSound(clip, c.volume, false, true, 1);
        EXPECT_NEAR(heard() / bySettings, c.timesTheSettings, 0.03) << c.volume;
    }
    Mng().StopPlaySoundEffect();
    engine::Audio::Reset();
}

TEST_F(SoundPlayerTest, ASoundThatMustLoadFirstPlaysWhenLoadedUnlessItAsksNotToRepeat) {
    WriteSound("quiet.mp3", test::SteadyWav(1));
    WriteSound("loud.mp3", test::SteadyWav(1));
    // The first call returns no clip, since the file must load. Once it arrives, caching it stamps
    // the time of "quiet.mp3", and the play that follows falls within the two seconds and is
    // dropped. The second file skips the repeat check and is heard.
    EXPECT_FALSE(Player().PlaySound("quiet.mp3", 0.5f, true, false));
    ASSERT_TRUE(test::StepUntil([&] { return Loader().mySoundClipCache.Contains("quiet.mp3"); }));
    EXPECT_FALSE(Mng().PlayingSoundEffect()) << "caching it stamped its time";

    EXPECT_FALSE(Player().PlaySound("loud.mp3", 0.5f, false, false));
    ASSERT_TRUE(test::StepUntil([&] { return Loader().mySoundClipCache.Contains("loud.mp3"); }));
    EXPECT_TRUE(Mng().PlayingSoundEffect());
    const Ref<AudioClip> cached = Player().PlaySound("loud.mp3", 0.5f, false, false);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->Name(), "loud.mp3");
}

TEST_F(SoundPlayerTest, ASkillsSoundsFollowEachOtherByTheirHoldTimes) {
    // Neither file exists, so each start shows as a load that waits for the loader's next frame.
    const std::string first = SoundLoader::GetAudioAssetPath("Skill_a.mp3");
    const std::string second = SoundLoader::GetAudioAssetPath("Skill_b.mp3");
    Mng().PlaySkillSoundList({{"Skill_a.mp3", 0.5f}, {"Skill_b.mp3", 0}});
    // An empty list starts nothing and leaves the running list alone.
    Mng().PlaySkillSoundList({});
    EXPECT_EQ(Loader().IsLoading(first), -1) << "nothing starts at once";
    test::Step();
    EXPECT_EQ(Loader().IsLoading(first), 0);
    // The second sound is due 0.5 s after the first, the hold time of the first entry. At 0.48 s
    // it has not been asked for, and one frame later it has.
    test::Advance(0.48);
    EXPECT_EQ(Loader().IsLoading(second), -1);
    test::Step();
    EXPECT_EQ(Loader().IsLoading(second), 0);
}

class SoundMusicTest : public test::SoundTest {
protected:
    SoundMusicTest() {
        for (const char* piece : {"music/beijing04.mp3", "music/denglu.mp3", "music/late.mp3"}) {
            WriteSound(piece, test::SteadyWav(1));
        }
        // This piece is short so that two plays take just 0.6 s, which the timing below relies on.
        WriteSound("music/x.mp3", test::SteadyWav(0.3));
    }
};

TEST_F(SoundMusicTest, AnInsertedPieceEndsInTheLoginPieceOfTheResumeChoice) {
    StartRoot();
    ASSERT_TRUE(StepUntilLoaded("music/beijing04.mp3"));
    EXPECT_EQ(MusicName(), "music/beijing04.mp3");
    EXPECT_EQ(MusicSource().Volume(), 0.5f);

    Mng().InsertPlayBGM("music/x.mp3", 2);
    // The old piece leaves the source as soon as the new one is asked for, not when it has loaded.
    EXPECT_EQ(MusicName(), "");
    ASSERT_TRUE(StepUntilLoaded("music/x.mp3"));
    EXPECT_EQ(MusicName(), "music/x.mp3");
    EXPECT_TRUE(MusicSource().Loop());
    EXPECT_EQ(MusicSource().Volume(), 1) << "the settings' volume";

    const std::string resume = SoundLoader::GetAudioAssetPath("music/denglu.mp3");
    // The count of plays runs by the clock from the moment the piece starts. At 0.58 s the 0.6 s
    // are not over, and the next frame completes them.
    test::Advance(0.58);
    EXPECT_EQ(Loader().IsLoading(resume), -1);
    test::Step();
    EXPECT_EQ(Loader().IsLoading(resume), 0) << "asked for after two plays of 0.3 s";
    ASSERT_TRUE(StepUntilLoaded("music/denglu.mp3"));
    EXPECT_EQ(MusicName(), "music/denglu.mp3");
    EXPECT_EQ(MusicSource().Volume(), 1);

    // Without a count the piece never ends.
    Mng().InsertPlayBGM("music/x.mp3", 0);
    EXPECT_EQ(MusicName(), "music/x.mp3") << "loaded before, so at once";
    test::Advance(1);
    EXPECT_EQ(MusicName(), "music/x.mp3");

    // With the music off, the resumed piece is asked for but not applied.
    Mng().SetCurBgmValue(0);
    EXPECT_FALSE(MusicSource().IsPlaying());
    // Cancelling asks for the resume piece, which is loaded by now, yet the source keeps its old
    // clip because the music volume is 0.
    Mng().CancelInserBGN();
    EXPECT_EQ(MusicName(), "music/x.mp3");
    EXPECT_FALSE(MusicSource().IsPlaying());

    // Outside the login stage, with no scene row, both choices give the default piece at 0.3.
    Mng().SetCurBgmValue(1);
    GameCenter::curGameStage = nullptr;
    for (const bool resumes : {false, true}) {
        // Stopping first empties the source, so the name found afterwards must come from this
        // round's call.
        Mng().StopPlayBGM();
        resumes ? Player().AutoPlayBGM() : Mng().AutoPlayBGM();
        EXPECT_EQ(MusicName(), "music/beijing04.mp3") << resumes;
        EXPECT_EQ(MusicSource().Volume(), 0.3f) << resumes;
    }
}

TEST_F(SoundMusicTest, OnlyTheLatestPieceSinceTheLastStopTakesTheMusicSource) {
    StartRoot();
    ASSERT_TRUE(StepUntilLoaded("music/beijing04.mp3"));

    // The first piece still loads when the second, loaded already, takes the source.
    Player().PlayBGM("music/denglu.mp3", 0, 1);
    // This piece is loaded already and starts inside the call. When the other finishes later, it
    // is no longer the latest request and must leave the source alone.
    Player().PlayBGM("music/beijing04.mp3", 0, 1);
    EXPECT_EQ(MusicName(), "music/beijing04.mp3");
    ASSERT_TRUE(StepUntilLoaded("music/denglu.mp3"));
    EXPECT_EQ(MusicName(), "music/beijing04.mp3");
    EXPECT_TRUE(MusicSource().IsPlaying());

    // A stop overtakes the piece too.
    Player().PlayBGM("music/late.mp3", 0, 1);
    Mng().StopPlayBGM();
    // The stop does not break off the load, it only takes away its claim to the source. The clip
    // is kept, and a later request could use it at once.
    ASSERT_TRUE(StepUntilLoaded("music/late.mp3")) << "it is kept as loaded";
    EXPECT_EQ(MusicName(), "");
    EXPECT_FALSE(MusicSource().IsPlaying());
}

}  // namespace
