// The main of every test program. Each test starts from the state a fresh process has, so a
// program passes the same run whole, shuffled or one test per process as ctest runs it.
#include <gtest/gtest.h>

#include "tests/support/kvtest.h"

namespace {

class FreshProcessForEachTest : public ::testing::EmptyTestEventListener {
    // Before the fixture is made: its constructor and SetUp already see the fresh state.
    void OnTestStart(const ::testing::TestInfo&) override { kvtest::ResetToFreshProcess(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    kvtest::CaptureFreshProcess();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessForEachTest);
    return RUN_ALL_TESTS();
}
