#pragma once

#include <cstddef>

namespace bench {

// Heap allocations made by the process so far (the benchmark binary replaces the global operator new).
std::size_t AllocationCount();

}  // namespace bench
