#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "assets/platform_path_mng.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "game/game_center.h"
#include "game/login/login_stage.h"
#include "platform/system_setting_mng.h"
#include "presentation/sound/sound_loader.h"
#include "presentation/sound/sound_mng.h"
#include "presentation/sound/sound_player.h"
#include "support/engine/harness.h"
#include "support/engine/test_content.h"

namespace test {

/// A mono WAV file made of stretches that each stay at one level, from -1 to 1.
inline std::string LevelsWav(const std::vector<std::pair<double, double>>& secondsAndLevels) {
    constexpr int kRate = 44100;
    const auto word = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
        return out;
    };
    std::string data;
    for (const auto& [seconds, level] : secondsAndLevels) {
        const std::string frame = word(static_cast<std::uint16_t>(static_cast<std::int16_t>(level * INT16_MAX)), 2);
        for (int i = 0; i < static_cast<int>(seconds * kRate + 0.5); ++i) data += frame;
    }
    const std::string format = word(1, 2) + word(1, 2) + word(kRate, 4) + word(kRate * 2, 4) + word(2, 2) + word(16, 2);
    const std::string body = "WAVE" + std::string("fmt ") + word(16, 4) + format + "data" + word(data.size(), 4) + data;
    return "RIFF" + word(body.size(), 4) + body;
}

/// A data folder whose content holds sound files, and a sound manager that the root component knows, on the settings
/// of a first start: music and effects on, at full volume.
class SoundTest : public testing::Test {
protected:
    explicit SoundTest(std::string dataFolder = "data")
        : dataName(std::move(dataFolder)), data(folder.Path() / dataName) {
        engine::Application::SetDataFolder(data);
        GameCenter::systemSettingMng = SystemSettingMng::CreateNew();
    }

    void StartSound() { GameCenter::soundMng = SoundMng::CreateNew(); }

    /// Starts the client as a platform build, which makes its sound manager and goes straight on to the login.
    void StartRoot() const {
        engine::Settings::Set("isPlatform", true);
        engine::SceneObject::Create("Root")->AddComponent<GameCenter>();
        // The tables are missing, and their loads fail on worker threads before the login.
        ASSERT_TRUE(StepUntil([] { return static_cast<bool>(GameCenter::curGameStage.As<LoginStage>()); }));
    }

    /// Writes a file below the content's "Sound/" folder, by the name that it bears there.
    void WriteSound(const std::string& fileName, const std::string& bytes) const {
        folder.Write(dataName / PlatformPathMng::GetPlatformString() / "Sound" / fileName, bytes);
    }

    SoundMng& Mng() const { return *GameCenter::soundMng; }
    SoundLoader& Loader() const { return *Mng().Loader(); }
    SoundPlayer& Player() const { return *Mng().Player(); }
    /// The player adds the effect source first and the music source second.
    engine::AudioSource& MusicSource() const { return *Player().Owner().GetComponents<engine::AudioSource>().at(1); }
    std::string MusicName() const {
        const engine::Ref<engine::AudioClip>& clip = MusicSource().Clip();
        return clip ? clip->Name() : "";
    }

    /// Steps until the file of the sound has loaded.
    [[nodiscard]] bool StepUntilLoaded(const std::string& soundName) const {
        const std::string address = SoundLoader::GetAudioAssetPath(soundName);
        return StepUntil([&] { return bool(Loader().GetLoadedAsset(address)); });
    }

    TempDir folder;
    std::filesystem::path dataName;
    std::filesystem::path data;
};

}  // namespace test
