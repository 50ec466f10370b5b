/*
 * Runs the whole client for one frame on a minimal application to check the connections made at
 * startup, which tests of single modules do not touch. The scene comes from the application's own
 * description, and the camera manager reaches the interface through functions that the startup
 * installs.
 */
#include <gtest/gtest.h>

#include "app/client.h"
#include "engine/core/scenes.h"
#include "presentation/camera/camera_mng.h"
#include "support/engine/test_content.h"
#include "ui/ui_manager.h"

TEST(Wiring, TheFirstFrameLoadsTheApplicationsFirstScene) {
    const test::TestContent content({
        {"settings.json", R"({"pswCode": 1})"},
        {"application.json", R"({"scenes": ["Start"]})"},
        {"resources/Start.scene.json", R"({"objects": [{"name": "Root"}]})"},
    });
    Client client(*ClientOptions::Parse({"--headless", "--size", "8x8", "--frames", "1", "--app", content.AppFolder(),
                                         "--data", content.DataFolder()}));
    EXPECT_EQ(client.Run(), 0);
    EXPECT_EQ(engine::Scenes::ActiveName(), "Start");
    // The name of the active scene alone would not show that its objects were built.
    EXPECT_TRUE(engine::SceneObject::Find("Root"));
}

TEST(Wiring, TheCameraManagerLearnsOfTheUI) {
    const test::TestContent content({
        {"settings.json", R"({"pswCode": 1})"},
        {"application.json", R"({"scenes": ["Start"]})"},
        {"resources/Start.scene.json", R"({"objects": [{"name": "Root"}]})"},
    });
    Client client(*ClientOptions::Parse({"--headless", "--size", "8x8", "--frames", "1", "--app", content.AppFolder(),
                                         "--data", content.DataFolder()}));
    EXPECT_EQ(client.Run(), 0);
    // The hooks are asserted before they are called, since calling one that was never set would
    // bring down the test program and not just fail this test.
    ASSERT_TRUE(CameraMng::isClickInUI);
    EXPECT_FALSE(CameraMng::isClickInUI());
    ASSERT_TRUE(CameraMng::uiCamera);
    EXPECT_EQ(CameraMng::uiCamera(), UIManager::uiCamera);
}
