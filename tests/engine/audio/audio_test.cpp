/*
 * Measures what audio sources do by mixing into memory through a loopback device and averaging the
 * samples. Clips carry a steady signal, so the average grows with the gain, and a ratio to the
 * first level shows how sounds add up. One test opens no loopback and lets sounds end by engine
 * time instead, and the last loads sound files of several formats from disk.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <numeric>

#include "engine/audio/audio_source.h"
#include "engine/audio/samples.h"
#include "support/engine/test_content.h"

namespace engine {
namespace {

Ref<AudioClip> SteadyClip(double seconds) {
    return MakeAsset<AudioClip>(Samples::Decode(test::SteadyWav(seconds)));
}

/// Keeps the library from probing the machine's sound servers on the way.
bool OpenLoopback() {
    // OpenAL Soft reads this variable when it starts up, so it has to be set before the device is
    // opened.
    setenv("ALSOFT_DRIVERS", "null", 1);
    return Audio::OpenLoopback();
}

Ref<AudioSource> NewSource() {
    return SceneObject::Create()->AddComponent<AudioSource>();
}

/// Mixes this much sound, and gives the mean of its second half, by when fades are over.
double Level(double seconds = 0.1) {
    const std::vector<std::int16_t> mixed = Audio::Mix(static_cast<int>(seconds * Audio::kLoopbackRate));
    // A plain mean works since the signal is steady; a wave that swings around zero would average
    // to nothing at any volume.
    const auto half = std::ssize(mixed) / 2;
    return std::accumulate(mixed.end() - half, mixed.end(), 0.0) / static_cast<double>(half);
}

TEST(Audio, TheMixShowsVolumeOverlapAndStop) {
    ASSERT_TRUE(OpenLoopback());
    const Ref<AudioSource> source = NewSource();
    const Ref<AudioClip> clip = SteadyClip(2);
    source->SetClip(clip);
    source->Play();
    const double full = Level();
    ASSERT_GT(full, 1000);

    source->PlayOneShot(clip, 0.5f);
    source->PlayOneShot(clip, 0.25f);
    // The clip and its two one-shots add up: 1 + 0.5 + 0.25.
    EXPECT_NEAR(Level() / full, 1.75, 0.02);
    source->SetVolume(0.5f);
    // The source's volume also scales one-shots that are already sounding: 1.75 * 0.5.
    EXPECT_NEAR(Level() / full, 0.875, 0.02);

    // Destroying a clip must not cut off the sounds that came from it.
    DestroyNow(clip);
    test::Step(2);
    EXPECT_NEAR(Level() / full, 0.875, 0.02);

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_NEAR(Level() / full, 0, 0.01);

    // A one-shot may sound louder than its recording.
    source->SetVolume(1);
    source->PlayOneShot(SteadyClip(2), 2);
    // Stop ended the earlier sounds, one-shots included, so this one is heard alone at twice the
    // full level.
    EXPECT_NEAR(Level() / full, 2, 0.03);
}

TEST(Audio, ALoopOutlastsItsClipAndPlayRestarts) {
    ASSERT_TRUE(OpenLoopback());
    const Ref<AudioSource> source = NewSource();
    source->SetClip(SteadyClip(0.3));
    source->SetLoop(true);
    source->Play();
    // The half that Level averages lies beyond the 0.3 seconds of the clip, so it is loud only if
    // the clip repeats.
    EXPECT_GT(Level(1), 1000);

    source->SetLoop(false);
    // After one second the loop is 0.1 into a pass. Without a restart just 0.2 seconds would be
    // left, and much of the measured half would be silent.
    source->Play();
    EXPECT_GT(Level(0.28), 1000);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(Level(0.2), 0, 50);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    // Disabling silences the running clip, and a one-shot asked for while disabled isn't heard
    // either.
    source->SetEnabled(false);
    source->PlayOneShot(source->Clip());
    EXPECT_NEAR(Level(), 0, 50);
}

TEST(Audio, WithoutADeviceSoundsEndOnTime) {
    const Ref<AudioSource> source = NewSource();
    // The loop setting is for the source's own clip: the one-shot still ends after its one second.
    source->SetLoop(true);
    source->PlayOneShot(SteadyClip(1));
    test::Advance(0.9);
    EXPECT_TRUE(source->IsPlaying());
    test::Advance(0.2);
    EXPECT_FALSE(source->IsPlaying());

    source->SetClip(SteadyClip(1));
    source->Play();
    test::Advance(2.5);
    // Loop goes off in the middle of the third pass, which plays to its end: 0.5 seconds remain,
    // so it is still playing after 0.4 and over after 0.6.
    source->SetLoop(false);
    test::Advance(0.4);
    EXPECT_TRUE(source->IsPlaying());
    test::Advance(0.2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST(Audio, AClipsFormatIsToldFromItsBytes) {
    const test::TempDir folder;
    // The name stays the same for every format below, so the extension can't be what decides.
    const std::string path = folder.Path() / "sound.mp3";
    const auto load = [&] {
        const auto request = AudioClip::Load("file://" + path);
        EXPECT_TRUE(test::StepUntil([&] { return request->IsDone(); }));
        EXPECT_EQ(request->Failed(), !request->Clip());
        return request->Clip();
    };
    // There is no file at this path yet; the next load finds one that holds no sound. Both must
    // fail with no clip.
    EXPECT_FALSE(load());
    folder.Write("sound.mp3", "no sound at all");
    EXPECT_FALSE(load());

    for (const int format : {SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                             SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III}) {
        SF_INFO info{.samplerate = 44100, .channels = 2, .format = format};
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        // Two interleaved channels, so 44100 values are 22050 frames, half a second.
        const std::vector<float> halfSecond(44100, 0.1f);
        sf_write_float(file, halfSecond.data(), std::ssize(halfSecond));
        // Closing completes the file, so it must come before the load.
        sf_close(file);
        // The tolerance leaves room for the padding that lossy encoders may add.
        EXPECT_NEAR(load()->Length(), 0.5, 0.06) << format;
    }
}

}  // namespace
}  // namespace engine
