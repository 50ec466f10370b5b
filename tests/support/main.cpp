#include <gmock/gmock.h>

#include "engine/core/frame.h"

namespace {

/// Destroys a test's objects while its fixture's statics and the libraries are still there.
class EngineEnvironment : public testing::Environment {
    void TearDown() override { engine::Frame::Shutdown(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::AddGlobalTestEnvironment(new EngineEnvironment);
    return RUN_ALL_TESTS();
}
