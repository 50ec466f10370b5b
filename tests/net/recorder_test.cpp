/*
 * Recording is checked by reading back the files that it leaves. The text recorder writes only
 * when the editor setting is on, and two recorders in a run still share one file. The binary
 * writer is used on its own.
 */
#include <gmock/gmock.h>

#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "engine/io/files.h"
#include "net/net_recorder.h"
#include "protocol/messages/pt_action_d002.h"
#include "support/engine/harness.h"

namespace {

void StartRecorder() {
    engine::SceneObject::Create()->AddComponent<NetRecorder>();
    // The step gives the new component a frame before anything is recorded.
    test::Step();
}

TEST(NetRecorder, WritesOneFileAndOnlyInTheEditor) {
    const test::TempDir data;
    engine::Application::SetDataFolder(data.Path());
    pt_action_d002 message;
    message.action = 255;

    StartRecorder();
    NetRecorder::recordNetCmd(message);
    EXPECT_TRUE(std::filesystem::is_empty(data.Path()));

    engine::Settings::Set("editor", true);
    StartRecorder();
    StartRecorder();
    NetRecorder::recordNetCmd(message);
    // The run is ended first, and only then is the file read.
    engine::Application::EndRun();

    const std::vector<std::filesystem::path> files(std::filesystem::directory_iterator(data.Path() / ".record"), {});
    ASSERT_EQ(files.size(), 1U);
    EXPECT_THAT(files[0].filename().string(), testing::MatchesRegex("1[3-9][0-9]{16}\\.txt"));
    EXPECT_EQ(engine::Files::Read(files[0]), "0.06 : 0 0 0 0 255\n");
}

TEST(NetRecorder, TheBinaryFileHasOneLengthByteAndIsNeverReplaced) {
    const test::TempDir folder;
    NetRecorder::BinFileWriter writer(folder.Path(), "steps");
    // The length byte holds 300 % 256 = 44, or 0x2C, and just 44 bytes of the body follow it. The
    // time before it is a little-endian float.
    writer.writeCmdStep({1.5F, qz::net::NetBase::Bytes(300, 'x')});
    writer.close();

    EXPECT_THROW(NetRecorder::BinFileWriter(folder.Path(), "steps"), engine::FileError);
    EXPECT_EQ(folder.Read("steps"), std::string("\0\0\xC0\x3F\x2C", 5) + std::string(44, 'x'));
}

}  // namespace
