/*
 * Selection sort on a copy of the values, with an index array that follows each swap.
 */
#include "store/job_order.h"

#include <utility>

std::vector<std::size_t> OrderByNextRun(const std::vector<std::int32_t>& values) {
    std::vector<std::int32_t> v = values;
    std::vector<std::size_t> order(v.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < v.size(); ++j) {
            if (v[best] < 0 || (v[j] >= 0 && v[j] < v[best]))
                best = j;
        }
        std::swap(v[i], v[best]);
        std::swap(order[i], order[best]);
    }
    // For 50, -1, 20 the passes leave 20, 50, -1 with indexes 2, 0, 1; cutting the negative tail
    // returns 2, 0.
    std::size_t n = v.size();
    while (n > 0 && v[n - 1] < 0)
        --n;
    order.resize(n);
    return order;
}
