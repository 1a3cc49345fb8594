/*
 * Pins the order in which OrderByNextRun returns the indices of jobs, given each job's seconds to
 * its next run, including how ties fall and which jobs disappear.
 */
#include "store/job_order.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Values = std::vector<std::int32_t>;
using Order = std::vector<std::size_t>;

// Equal values may change places, so a stable sort would fail here. With 5, 5, 3 the 3 is
// exchanged with the first 5, which lands behind the second: C, B, A.
TEST(OrderByNextRun, ExchangesAsTheListDoesAndDropsNegatives) {
    const struct Case {
        const char* what;
        Values values;
        Order order;
    } cases[] = {
        {"empty list", {}, {}},
        {"one job", {7}, {0}},
        {"5, 5, 3 for A, B, C gives C, B, A", {5, 5, 3}, {2, 1, 0}},
        {"already ascending stays", {1, 2, 3}, {0, 1, 2}},
        {"descending", {3, 2, 1}, {2, 1, 0}},
        {"equal values keep order when nothing smaller follows", {4, 4, 4}, {0, 1, 2}},
        {"a lone negative leaves nothing", {-1}, {}},
        {"negatives dropped wherever they stand", {-5, 3, -1, 0, 2}, {3, 4, 1}},
        {"all negative", {-1, -2, -3}, {}},
        {"zero is kept", {0, -1}, {0}},
        {"ties after an exchange: 2, 1, 2, 1", {2, 1, 2, 1}, {1, 3, 2, 0}},
        {"the last pass exchanges two", {2, 1}, {1, 0}},
        {"the last pass moves a negative behind", {-1, 5}, {1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrderByNextRun(c.values), c.order) << c.what;
}

}  // namespace
