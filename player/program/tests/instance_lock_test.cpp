/*
 * Checks the single-run lock kept per game in a runtime folder. Acquire returns Acquired and fills
 * the lock, or OtherRunning when the game already holds one. In that case the pointer stays empty
 * and the holder gets a raise request, which TakeRaiseRequest returns once. A missing folder gives
 * Unavailable with a detail naming it. Different game paths do not collide, and dropping the lock
 * frees it for the next run.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <lorquin/testing/scratch_folder.h>

namespace Quenmoor {
namespace {

class InstanceLockTest : public ::testing::Test {
protected:
    // Drops the detail text; only the missing-folder case reads it.
    InstanceLock::Outcome AcquireLock(const std::string& game, std::unique_ptr<InstanceLock>& lock) {
        std::string detail;
        return InstanceLock::Acquire(game, runtime_dir_, lock, detail);
    }

    Lorquin::Testing::ScratchFolder scratch_;
    // Valid because scratch_ is declared first and so is constructed before this reference is
    // bound.
    const std::string& runtime_dir_ = scratch_.Path();
};

TEST_F(InstanceLockTest, ASecondRunOfTheSameGameAsksTheFirstToComeForward) {
    std::unique_ptr<InstanceLock> first;
    ASSERT_EQ(AcquireLock("/games/one", first), InstanceLock::Outcome::Acquired);
    EXPECT_FALSE(first->TakeRaiseRequest());

    std::unique_ptr<InstanceLock> second;
    EXPECT_EQ(AcquireLock("/games/one", second), InstanceLock::Outcome::OtherRunning);
    EXPECT_FALSE(second);
    EXPECT_TRUE(first->TakeRaiseRequest());
    EXPECT_FALSE(first->TakeRaiseRequest()) << "one request is taken once";
}

TEST_F(InstanceLockTest, OtherGamesRunSideBySide) {
    std::unique_ptr<InstanceLock> first;
    std::unique_ptr<InstanceLock> other;
    ASSERT_EQ(AcquireLock("/games/one", first), InstanceLock::Outcome::Acquired);
    EXPECT_EQ(AcquireLock("/games/two", other), InstanceLock::Outcome::Acquired);
    EXPECT_FALSE(first->TakeRaiseRequest());
}

TEST_F(InstanceLockTest, TheLockEndsWithTheRun) {
    std::unique_ptr<InstanceLock> first;
    ASSERT_EQ(AcquireLock("/games/one", first), InstanceLock::Outcome::Acquired);
    // Destroying the holder releases the lock, so a fresh acquire of the same game succeeds.
    first.reset();
    std::unique_ptr<InstanceLock> again;
    EXPECT_EQ(AcquireLock("/games/one", again), InstanceLock::Outcome::Acquired);
}

TEST_F(InstanceLockTest, AMissingRuntimeFolderLeavesTheRunUnguarded) {
    std::unique_ptr<InstanceLock> lock;
    std::string detail;
    EXPECT_EQ(InstanceLock::Acquire("/games/one", runtime_dir_ + "/missing", lock, detail),
              InstanceLock::Outcome::Unavailable);
    EXPECT_NE(detail.find(runtime_dir_ + "/missing"), std::string::npos) << detail;
}

}  // namespace
}  // namespace Quenmoor
