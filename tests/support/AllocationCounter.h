// Counts heap allocations so tests can show that a warm path allocates nothing: every malloc
// (the C++ heap and libraries alike), and the C++ heap alone (operator new). Sanitizer builds
// keep their own allocator: there both counts are -1 and such tests skip.
#pragma once

namespace bw::test {

long long MallocCount();
long long NewCount();

}  // namespace bw::test
