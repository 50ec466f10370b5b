#include <gmock/gmock.h>

#include "engine/core/frame.h"

namespace {

/// Gives every test the engine as a new process finds it, whatever the test before left: no objects, frame 0, no
/// hooks. A test's fixture is gone by then, so a fixture that hands the engine something of its own takes it back in
/// its own teardown.
class FreshEngine : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { engine::Frame::Restart(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshEngine);
    return RUN_ALL_TESTS();
}
