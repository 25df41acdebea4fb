/*
 * Checks that At() throws outside either end of a vector, and that DescribeError(), called inside
 * a handler, describes the exception being handled.
 */
#include "base/error.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(ErrorTest, ABadIndexIsReportedWithItsKindAndATrace) {
    std::vector<int> items{1, 2};
    EXPECT_EQ(At(items, 1), 2);
    EXPECT_THROW(At(items, 2), OutOfRangeError);
    try {
        At(items, -1);
        FAIL();
    } catch (...) {
        const ErrorReport report = DescribeError();
        EXPECT_EQ(report.kind, "OutOfRangeError");
        EXPECT_EQ(report.message, "index -1 is out of range for 2 items");
        // Holds only while the test program is named base_tests.
        EXPECT_NE(report.stackTrace.find("base_tests+0x"), std::string::npos);
    }
}

}  // namespace
}  // namespace base
