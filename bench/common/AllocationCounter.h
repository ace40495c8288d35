#pragma once
// Counts heap allocations made through operator new in a benchmark program.
//
//   auto before = bench::AllocationCount();
//   ...;
//   state.counters["allocs"] = double(bench::AllocationCount() - before);
#include <cstdint>

namespace bench {
uint64_t AllocationCount();
} // namespace bench
