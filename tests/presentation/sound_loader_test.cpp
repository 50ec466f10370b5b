/*
 * Checks how sounds get from a name to a loaded clip: names are turned into file addresses,
 * requests wait in a queue from which one load starts a frame, and finished clips go to the
 * receivers that asked. The name tests call static functions and need no loader, while the others
 * use a loader component on a data folder of their own. Receivers write their tags into one shared
 * list, whose order is the order of delivery. The last test fills the clip cache directly and
 * follows its culling over time.
 */
#include "presentation/sound/sound_loader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/samples.h"
#include "engine/core/scene_object.h"
#include "sound_fixture.h"

namespace {

using engine::AudioClip;
using engine::Ref;

/// Notes each delivery in a shared list, under its own tag.
struct Receiver : LoaderCallback {
    Receiver(std::vector<std::string>& log, std::string tag) : log(log), tag(std::move(tag)) {}

    // The flag arrives as true along with a good clip, so a true bResult stands for success.
    void OnLoaded(const Ref<engine::Object>& kObj, bool bError) override {
        bResult = bError;
        clip = kObj.As<AudioClip>();
        log.push_back(tag);
    }

    std::vector<std::string>& log;
    std::string tag;
    Ref<AudioClip> clip;
};

Ref<AudioClip> TinyClip() {
    engine::Samples samples;
    samples.values = {0, 0};
    return engine::MakeAsset<AudioClip>(std::move(samples));
}

TEST(SoundLoaderNames, SoundFilesBearHexadecimalNamesInTheSoundFolder) {
    const struct {
        std::string name;
        std::string converted;
    } cases[] = {
        {"music/a.mp3", "music/a.mp3"},
        {"é.mp3", "00E9.mp3"},
        {"音效/击中.mp3", "97F36548/51FB4E2D.mp3"},
        {"music/", "music/"},
        {"a//b", "a//b"},
        // Beyond U+FFFF each of the two UTF-16 units gets its four digits.
        {"\U0001F600.mp3", "D83DDE00.mp3"},
        {"", ""},
    };
    // Each part of the path converts by itself, and the extension stays. In the third case 击 is
    // U+51FB and 中 is U+4E2D, which gives "51FB4E2D". Parts that are plain ASCII keep their names.
    for (const auto& [name, converted] : cases) EXPECT_EQ(SoundLoader::ConvertChsToAscii(name), converted) << name;

    engine::Application::SetDataFolder("/data here");
    // The name "0" comes back unchanged instead of becoming an address. Further down, the last
    // argument false turns the conversion off, so "é" keeps its letter.
    EXPECT_EQ(SoundLoader::GetAudioAssetPath("0"), "0");
    EXPECT_EQ(SoundLoader::GetAudioAssetPath("music/é.mp3"),
              "file:///data here/assetbundles_android/Sound/music/00E9.mp3");
    EXPECT_EQ(SoundLoader::GetAssetPath("é", "Other/", false), "file:///data here/assetbundles_android/Other/é");
    EXPECT_EQ(SoundLoader::GetAssetPathByPlatform("/Sound/"), "/data here/assetbundles_android/Sound/");

    EXPECT_TRUE(SoundLoader::important("Skill/fire.mp3"));
    EXPECT_TRUE(SoundLoader::important("boss_Ability.mp3"));
    EXPECT_FALSE(SoundLoader::important("skill/fire.mp3"));
}

TEST(SoundLoaderNames, AFileIsFoundInItsFolderOrAsAPictureInASubFolder) {
    const test::TempDir folder;
    folder.Write("b/deep/icon.tga", "");
    folder.Write("c/icon.png", "");
    const std::string root = folder.Path();
    std::string found = "none";
    // The result is written only on a match, so "none" survives a search that finds nothing. A
    // file with the exact name in the folder itself wins over the picture in the sub-folder.
    SoundLoader::ProcessDirectory(root, "icon", found);
    EXPECT_EQ(found, root + "/c/icon.png") << "the search goes on after a sub-folder";
    folder.Write("icon", "");
    SoundLoader::ProcessDirectory(root, "icon", found);
    EXPECT_EQ(found, root + "/icon");
    found = "none";
    SoundLoader::ProcessDirectory(root, "absent", found);
    EXPECT_EQ(found, "none");
}

// The data folder holds "xx", which must not silence the game.
class SoundLoaderTest : public test::SoundTest {
protected:
    SoundLoaderTest() : SoundTest("a space and xx") {}

    std::shared_ptr<Receiver> Request(const std::string& soundName, const std::string& tag) {
        auto receiver = std::make_shared<Receiver>(log, tag);
        loader->RequestAsyncLoad(SoundLoader::GetAudioAssetPath(soundName), soundName, receiver);
        return receiver;
    }

    Ref<SoundLoader> loader = engine::SceneObject::Create("SoundLoader")->AddComponent<SoundLoader>();
    std::vector<std::string> log;
};

TEST_F(SoundLoaderTest, RequestsForOneFileShareItsLoadAndALoadedFileAnswersAtOnce) {
    WriteSound("a.mp3", test::SteadyWav(0.1));
    WriteSound("xx.mp3", test::SteadyWav(0.1));
    const std::string address = SoundLoader::GetAudioAssetPath("a.mp3");

    const auto first = Request("a.mp3", "first");
    const auto second = Request("a.mp3", "second");
    // IsLoading tells the place in the waiting queue, with 0 for the next to start. It is -1 for
    // whatever does not wait, be it running, refused or never asked for, so -1 alone does not
    // prove a load.
    EXPECT_EQ(loader->IsLoading(address), 0);
    test::Step();
    EXPECT_EQ(loader->IsLoading(address), -1) << "the load has started";
    const auto third = Request("a.mp3", "joined the running load");
    // The file exists, so only the "xx" in the sound's name can be the reason for the refusal. The
    // same letters in the data folder's path do not count.
    const auto refused = Request("xx.mp3", "refused");
    EXPECT_EQ(loader->IsLoading(SoundLoader::GetAudioAssetPath("xx.mp3")), -1);

    ASSERT_TRUE(test::StepUntil([&] { return !log.empty(); }));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "joined the running load"}));
    ASSERT_TRUE(first->clip);
    EXPECT_TRUE(first->bResult);
    EXPECT_EQ(second->clip, first->clip) << "one load serves them all";
    EXPECT_EQ(third->clip, first->clip);
    EXPECT_EQ(loader->GetLoadedAsset(address), first->clip);

    const auto late = Request("a.mp3", "late");
    EXPECT_EQ(log.back(), "late") << "answered inside the request";
    EXPECT_EQ(late->clip, first->clip);

    test::Step(10);
    EXPECT_EQ(std::ranges::count(log, "refused"), 0);
    loader->UnloadAsset(address);
    EXPECT_FALSE(loader->GetLoadedAsset(address));
    // The loader forgets the clip at once, but the clip itself lives until the frame has gone by.
    test::Step();
    EXPECT_FALSE(first->clip) << "unloading destroys the clip";
}

TEST_F(SoundLoaderTest, OneLoadStartsAFrameAndCombatSoundsGoFirst) {
    const std::string plain = SoundLoader::GetAudioAssetPath("plain.mp3");
    const std::string skill = SoundLoader::GetAudioAssetPath("Skill_hit.mp3");
    Request("plain.mp3", "plain");
    Request("Skill_hit.mp3", "skill");
    EXPECT_EQ(loader->IsLoading(skill), 0);
    EXPECT_EQ(loader->IsLoading(plain), 1);
    test::Step();
    EXPECT_EQ(loader->IsLoading(skill), -1);
    EXPECT_EQ(loader->IsLoading(plain), 0);
    test::Step();
    EXPECT_EQ(loader->IsLoading(plain), -1);
}

TEST_F(SoundLoaderTest, ACacheAbove40IsCulledByThreeATenthOfASecond) {
    std::vector<Ref<AudioClip>> clips;
    for (int i = 0; i < 41; ++i) clips.push_back(TinyClip());
    // Forty entries are exactly the limit, and the 41st clip comes under a name already taken, so
    // it is not added. The check that follows must therefore remove nothing.
    for (int i = 0; i < 40; ++i) loader->AddCache("s" + std::to_string(i), clips[i]);
    loader->AddCache("s0", clips[40]);
    EXPECT_EQ(loader->mySoundClipCache.Get("s0"), clips[0]) << "an entry that is there stays";
    loader->CheackAbove();
    test::Advance(0.3);
    EXPECT_EQ(loader->mySoundClipCache.Count(), 40);

    loader->AddCache("s40", clips[40]);
    loader->CheackAbove();
    // After 0.08 s the tenth of a second is not over and all 41 entries remain. The next frame
    // completes it, and three go at once, which leaves 38.
    test::Advance(0.08);
    EXPECT_EQ(loader->mySoundClipCache.Count(), 41);
    test::Step();
    EXPECT_EQ(loader->mySoundClipCache.Count(), 38);
    EXPECT_EQ(loader->mySoundClipCache.begin()->first, "s3") << "the oldest go first";
    EXPECT_FALSE(clips[0] || clips[1] || clips[2]);
    EXPECT_TRUE(clips[3]);

    // The cull has ended, so the next check starts another.
    test::Advance(0.2);
    // Three more make 41 again, just above the limit.
    for (const char* name : {"t0", "t1", "t2"}) loader->AddCache(name, TinyClip());
    loader->CheackAbove();
    test::Advance(0.1);
    EXPECT_EQ(loader->mySoundClipCache.Count(), 38);

    loader->ClearCache();
    test::Step();
    EXPECT_TRUE(loader->mySoundClipCache.Empty());
    EXPECT_FALSE(clips[40]);
}

}  // namespace
