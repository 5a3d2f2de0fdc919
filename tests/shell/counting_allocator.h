#pragma once

#include <cstdint>
#include <functional>

namespace quadrop::testing {

// The bytes asked of operator new (plain and array) while `work` runs, on any thread. The test
// binary that links counting_allocator.cpp has its operator new replaced by a counting one.
int64_t BytesAllocatedDuring(const std::function<void()>& work);

}  // namespace quadrop::testing
