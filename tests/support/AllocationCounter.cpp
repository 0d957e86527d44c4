/*
 * Replaces malloc and the global operator new with versions that add to a counter and then
 * allocate as usual. A C++ allocation goes through both, so it raises both counts, while a direct
 * malloc raises only the first. Under the address sanitizer nothing is replaced.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
namespace bw::test {
long long MallocCount() {
    return -1;
}
long long NewCount() {
    return -1;
}
}  // namespace bw::test
#else
namespace {
// Relaxed atomics suffice, since only totals matter. Constant initialisation makes them ready for
// allocations made before main.
std::atomic<long long> g_mallocs{0};
std::atomic<long long> g_news{0};
}  // namespace

// The C library's own entry point; calling malloc from its replacement would recurse without end.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* malloc(size_t size) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void* operator new(std::size_t size) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    // A zero size is raised to 1, because malloc(0) may return null, which would be taken for
    // running out of memory.
    if (void* p = malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_news.fetch_add(1, std::memory_order_relaxed);
    return malloc(size ? size : 1);
}
void* operator new[](std::size_t size) {
    // Forwards to the single-object form, which does the counting, so an array counts once.
    return operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
// free() matches the malloc() above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    free(p);
}
void operator delete[](void* p) noexcept {
    free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    free(p);
}
#pragma GCC diagnostic pop

namespace bw::test {
long long MallocCount() {
    return g_mallocs.load(std::memory_order_relaxed);
}
long long NewCount() {
    return g_news.load(std::memory_order_relaxed);
}
}  // namespace bw::test
#endif
