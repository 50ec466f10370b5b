#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "engine/audio/audio.h"
#include "engine/audio/samples.h"
#include "sound_fixture.h"

namespace {

using engine::Audio::kLoopbackRate;

constexpr int kFrameSamples = static_cast<int>(test::kFrameSeconds * kLoopbackRate);

/// The content's pieces each stay at their own level, so that the mix tells them apart.
constexpr double kLoginLevel = 0.2;
constexpr double kResumeLevel = 0.3;
constexpr double kInsertLow = 0.1;
constexpr double kInsertHigh = 0.6;
constexpr double kEffectLevel = 0.15;

/// The client started on a data folder whose path holds a space and "xx", with the sound mixed by the loopback
/// device. Each frame of the game clock mixes as much sound.
class SoundFlowTest : public test::SoundTest {
protected:
    SoundFlowTest() : SoundTest("a data folder with xx") {
        WriteSound("music/beijing04.mp3", test::SteadyWav(3, kLoginLevel));
        WriteSound("music/denglu.mp3", test::SteadyWav(3, kResumeLevel));
        // Its loud end marks each play.
        WriteSound("music/insert.mp3", test::LevelsWav({{0.4, kInsertLow}, {0.1, kInsertHigh}}));
        WriteSound("00E9.mp3", test::SteadyWav(1, kEffectLevel));
    }

    /// Opens the loopback after the sound manager has reset the device, and learns what a level comes out as.
    void OpenLoopback() {
        setenv("ALSOFT_DRIVERS", "null", 1);
        ASSERT_TRUE(engine::Audio::OpenLoopback());
        const auto source = engine::SceneObject::Create()->AddComponent<engine::AudioSource>();
        source->SetClip(engine::MakeAsset<engine::AudioClip>(engine::Samples::Decode(test::SteadyWav(1, 0.5))));
        source->Play();
        gain = Mean(engine::Audio::Mix(kLoopbackRate / 10), 0.5) / 0.5;
        engine::DestroyNow(source);
        engine::Audio::Mix(kLoopbackRate / 10);
        ASSERT_GT(gain, 1000);
    }

    /// The mean of the later part of the mixed samples, past any fade.
    static double Mean(const std::vector<std::int16_t>& mixed, double tail = 1) {
        const auto count = static_cast<std::ptrdiff_t>(static_cast<double>(mixed.size()) * tail);
        return std::accumulate(mixed.end() - count, mixed.end(), 0.0) / static_cast<double>(count);
    }

    /// Steps frames and mixes alongside, until `done` or for `frames` frames.
    static std::vector<std::int16_t> Play(int frames, const std::function<bool()>& done = {}) {
        std::vector<std::int16_t> mixed;
        for (int frame = 0; done ? !done() : frame < frames; ++frame) {
            if (frame > 10000) {
                ADD_FAILURE() << "it never came";
                break;
            }
            test::Step();
            const std::vector<std::int16_t> more = engine::Audio::Mix(kFrameSamples);
            mixed.insert(mixed.end(), more.begin(), more.end());
        }
        return mixed;
    }

    /// Waits for a load with the clock standing still, as if the disk took no time; no sound moves on meanwhile.
    static void Wait(const std::function<bool()>& done) { ASSERT_TRUE(test::StepUntil(done, 0)); }

    /// What the mix sounds like, as the sequence of levels that each last a while, in the levels of the files.
    std::vector<double> Runs(const std::vector<std::int16_t>& mixed, const std::vector<double>& levels) const {
        constexpr int kLongest = 441;
        std::vector<double> runs;
        double current = -1;
        int length = 0;
        for (std::size_t i = 0; i < mixed.size(); i += 2) {
            const double heard = mixed[i] / gain;
            const auto nearest = std::ranges::min(levels, {}, [&](double level) { return std::abs(level - heard); });
            length = nearest == current ? length + 1 : 1;
            current = nearest;
            if (length == kLongest && (runs.empty() || runs.back() != current)) runs.push_back(current);
        }
        return runs;
    }

    double gain = 0;
};

TEST_F(SoundFlowTest, LoginMusicAnInsertedPieceAndAnEffectWithAHexadecimalFileName) {
    StartRoot();
    OpenLoopback();

    // "login" plays its piece at half volume.
    Wait([&] { return MusicName() == "music/beijing04.mp3"; });
    EXPECT_NEAR(Mean(Play(5), 0.5) / gain, kLoginLevel * 0.5, 0.005);

    // Two plays of the inserted piece, and then the login piece of the resume choice at the settings' volume.
    Mng().InsertPlayBGM("music/insert.mp3", 2);
    Wait([&] { return MusicName() == "music/insert.mp3"; });
    const std::string resume = SoundLoader::GetAudioAssetPath("music/denglu.mp3");
    std::vector<std::int16_t> mixed = Play(0, [&] { return Loader().IsLoading(resume) == 0; });
    Wait([&] { return MusicName() == "music/denglu.mp3"; });
    const std::vector<std::int16_t> resumed = Play(10);
    mixed.insert(mixed.end(), resumed.begin(), resumed.end());
    EXPECT_EQ(Runs(mixed, {0, kInsertLow, kInsertHigh, kResumeLevel}),
              (std::vector<double>{kInsertLow, kInsertHigh, kInsertLow, kInsertHigh, kResumeLevel}));
    EXPECT_NEAR(Mean(resumed, 0.5) / gain, kResumeLevel, 0.005);

    // An effect's file bears its name in hexadecimal digits.
    Mng().StopPlayBGM();
    Mng().PlaySound("é.mp3");
    Wait([&] { return Loader().mySoundClipCache.Contains("é.mp3"); });
    EXPECT_NEAR(Mean(Play(5), 0.5) / gain, kEffectLevel, 0.005);

    // Switched off, effects are silent, even one that ignores the settings.
    Mng().SetCurSoundValue(0);
    Mng().PlaySound("é.mp3");
    Mng().PlaySound("é.mp3", 1, false, true);
    EXPECT_NEAR(Mean(Play(5)) / gain, 0, 0.001);
}

}  // namespace
