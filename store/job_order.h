// The order that a re-order of the job list leaves, computed over the jobs' seconds to next start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Indexes into values of the jobs that stay, in their new order. It is the list's own exchange pass:
// for each position the smallest non-negative value after it is swapped in, where a later value
// wins only when strictly smaller (so equal values do not keep their listed order) and a negative
// current choice gives way to whatever follows; the negative values, all at the end, are dropped.
std::vector<std::size_t> OrderByNextRun(const std::vector<std::int32_t>& values);
