// What only the in-memory backend has: counting, failure injection, the kill, direct access.
#include "registry/memory_registry.h"

#include <gtest/gtest.h>

namespace {

using reg::Key;
using reg::MemoryRegistry;

const std::uint8_t kByte = 1;

// Pins what the counter measures: calls through the registry interface, not keys made and not
// successes. The four calls up to the second check are one create, one failed open, one close of a
// handle the test never received and one query of a missing value, so three failures still count.
TEST(MemoryRegistry, EveryCallCountsOnceFailedOnesToo) {
    MemoryRegistry r;
    Key k = reg::kNoKey;
    EXPECT_EQ(r.CreateKey(reg::kCurrentUser, "A\\B\\C", 0xF003F, &k, nullptr), reg::kSuccess);
    EXPECT_EQ(r.OperationCount(), 1u);  // one call, however many keys it made
    EXPECT_EQ(r.OpenKey(reg::kCurrentUser, "Missing", 1, &k), reg::kFileNotFound);
    EXPECT_EQ(r.CloseKey(0x7777), reg::kInvalidHandle);
    EXPECT_EQ(r.QueryValue(reg::kCurrentUser, "none", nullptr, nullptr, nullptr), reg::kFileNotFound);
    EXPECT_EQ(r.OperationCount(), 4u);
    // Direct access is not counted.
    r.PutValue(reg::kCurrentUser, "X", "v", reg::kTypeBinary, {1});
    // The key was put as "X" and is found as "x", so key names match without regard to case.
    EXPECT_TRUE(r.KeyExists(reg::kCurrentUser, "x"));
    EXPECT_EQ(r.OperationCount(), 4u);
    r.ResetOperationCount();
    EXPECT_EQ(r.OperationCount(), 0u);
}

// Failure injection is armed for one call, counted from the moment of arming. After that call the
// registry works normally again, so a test can check both the error and the retry.
TEST(MemoryRegistry, InjectedFailureHitsOnlyTheNthCallAndChangesNothing) {
    MemoryRegistry r;
    r.FailOperation(2, reg::kAccessDenied);
    // b starts at 55 so that the later check proves the failed create wrote kNoKey over it, rather
    // than leaving it untouched.
    Key a = reg::kNoKey, b = 55;
    reg::Disposition d{};
    EXPECT_EQ(r.CreateKey(reg::kCurrentUser, "A", 0xF003F, &a, &d), reg::kSuccess);
    EXPECT_EQ(r.CreateKey(reg::kCurrentUser, "B", 0xF003F, &b, &d), reg::kAccessDenied);
    EXPECT_EQ(b, reg::kNoKey);
    EXPECT_FALSE(r.KeyExists(reg::kCurrentUser, "B"));
    // Only the handle in a is open; the failed create for "B" left none behind.
    EXPECT_EQ(r.OpenHandleCount(), 1u);
    EXPECT_EQ(r.OperationCount(), 2u);

    // Two operations have already run, yet 1 means the very next call: the position is relative to
    // this line, not to OperationCount.
    r.FailOperation(1, reg::kInvalidHandle);
    EXPECT_EQ(r.SetValue(a, "v", reg::kTypeBinary, &kByte, 1), reg::kInvalidHandle);
    EXPECT_FALSE(r.GetValue(reg::kCurrentUser, "A", "v"));
    EXPECT_EQ(r.SetValue(a, "v", reg::kTypeBinary, &kByte, 1), reg::kSuccess);
    EXPECT_TRUE(r.GetValue(reg::kCurrentUser, "A", "v"));

    // A failed close keeps the handle open.
    r.FailOperation(1, reg::kInvalidHandle);
    EXPECT_EQ(r.CloseKey(a), reg::kInvalidHandle);
    EXPECT_EQ(r.CloseKey(a), reg::kSuccess);
    EXPECT_EQ(r.OpenHandleCount(), 0u);
}

// Simulates a process that dies partway through its registry work. Once the limit is used up,
// calls throw until Revive, while direct access still shows what had been written by then.
TEST(MemoryRegistry, KillAfterLetsNCallsRunThenThrowsAndKeepsTheState) {
    MemoryRegistry r;
    Key k = reg::kNoKey;
    r.KillAfter(2);
    EXPECT_EQ(r.CreateKey(reg::kCurrentUser, "Job", 0xF003F, &k, nullptr), reg::kSuccess);
    EXPECT_EQ(r.SetValue(k, "", reg::kTypeBinary, &kByte, 1), reg::kSuccess);
    EXPECT_THROW(r.SetValue(k, "second", reg::kTypeBinary, &kByte, 1), reg::ProcessKilled);
    // The close throws as well and leaves the handle open, which is why the same k can be closed
    // after Revive.
    EXPECT_THROW(r.CloseKey(k), reg::ProcessKilled);
    EXPECT_TRUE(r.GetValue(reg::kCurrentUser, "Job", ""));
    EXPECT_FALSE(r.GetValue(reg::kCurrentUser, "Job", "second"));

    r.Revive();
    EXPECT_EQ(r.CloseKey(k), reg::kSuccess);
    // With 0 no call is let through, so the next one throws at once.
    r.KillAfter(0);
    EXPECT_THROW(r.OpenKey(reg::kCurrentUser, "Job", 1, &k), reg::ProcessKilled);
}

TEST(MemoryRegistry, DirectAccess) {
    MemoryRegistry r;
    r.PutKey(reg::kLocalMachine, "Software\\Zeta");
    r.PutKey(reg::kLocalMachine, "Software\\alpha");
    r.PutValue(reg::kLocalMachine, "SOFTWARE\\Beta", "Name", reg::kTypeString, {'x', 0});
    // Names come back in the order the keys were made, not sorted, and with the spelling they were
    // made with. "SOFTWARE\\Beta" went into the existing "Software" key, and PutValue made the
    // missing "Beta" itself.
    EXPECT_EQ(r.SubKeyNames(reg::kLocalMachine, "software"),
              (std::vector<std::string>{"Zeta", "alpha", "Beta"}));
    EXPECT_FALSE(r.KeyExists(reg::kCurrentUser, "Software"));
    const auto v = r.GetValue(reg::kLocalMachine, "Software\\beta", "NAME");
    ASSERT_TRUE(v);
    EXPECT_EQ(*v, (reg::StoredValue{reg::kTypeString, {'x', 0}}));

    // Removing a tree kills the handles into it.
    Key k = reg::kNoKey;
    ASSERT_EQ(r.OpenKey(reg::kLocalMachine, "Software\\Beta", 1, &k), reg::kSuccess);
    r.RemoveTree(reg::kLocalMachine, "Software");
    EXPECT_FALSE(r.KeyExists(reg::kLocalMachine, "Software"));
    // A handle into a removed tree reports kKeyDeleted, not kInvalidHandle, and its owner still
    // has to close it.
    EXPECT_EQ(r.QueryValue(k, "Name", nullptr, nullptr, nullptr), reg::kKeyDeleted);
    EXPECT_EQ(r.CloseKey(k), reg::kSuccess);

    // A root is emptied, never removed.
    r.PutValue(reg::kCurrentUser, "", "top", reg::kTypeBinary, {});
    r.RemoveTree(reg::kCurrentUser, "");
    EXPECT_FALSE(r.GetValue(reg::kCurrentUser, "", "top"));
    EXPECT_TRUE(r.KeyExists(reg::kCurrentUser, ""));
}

}  // namespace
