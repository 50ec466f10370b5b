// Linked into each test program of the play ring beside the shared main: gives every test the root's statics as a new
// process finds them, whatever the test before set.
#include <gtest/gtest.h>

#include "support/play/managers.h"

namespace {

class FreshRoot : public testing::EmptyTestEventListener {
    // The listeners hear of a test's end in reverse order, so this runs after the main's restart of the engine:
    // the objects go while the managers that they reach are still there.
    void OnTestEnd(const testing::TestInfo&) override { test::ResetManagers(); }
};

[[maybe_unused]] const bool added = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshRoot);
    return true;
}();

}  // namespace
