#include <gtest/gtest.h>

#include "base/translator.h"

namespace {

TEST(FillInserts, ArgumentsGoInOnceAndAsWritten) {
    EXPECT_EQ(FillInserts("%2 before %1", {"a", "b"}), "b before a");
    EXPECT_EQ(FillInserts("%1", {"%2"}), "%2");
    EXPECT_EQ(FillInserts("100% %3 %", {"a"}), "100% %3 %");
}

}  // namespace
