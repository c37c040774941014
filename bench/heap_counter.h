#pragma once
// Heap accounting for benchmarks: replaces the global operator new and delete to count the
// bytes (the allocator's usable size) and blocks in use, and the peak since the last reset.
// Include it in exactly one file of a benchmark program.

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace heap {
inline std::atomic<long long> bytesInUse{0};
inline std::atomic<long long> blocksInUse{0};
inline std::atomic<long long> peakBytes{0};
inline std::atomic<long long> allocationCount{0};        // calls of operator new since the start
inline thread_local long long threadAllocationCount = 0; // the same, on the calling thread
// Off: operator new and delete go straight to malloc and free. The counters' atomic updates
// cost as much as the allocation itself, so timings that should not carry them switch them off
// (and a block freed meanwhile is not subtracted: figures read while on stay meaningful only
// for blocks allocated and freed while on).
inline std::atomic<bool> counting{true};

// Switches counting off for a scope.
struct Uncounted {
    Uncounted() { counting.store(false, std::memory_order_relaxed); }
    ~Uncounted() { counting.store(true, std::memory_order_relaxed); }
    Uncounted(const Uncounted&) = delete;
    Uncounted& operator=(const Uncounted&) = delete;
};

inline long long liveBytes() {
    return bytesInUse.load();
}
inline long long liveBlocks() {
    return blocksInUse.load();
}
inline long long peak() {
    return peakBytes.load();
}
inline long long allocations() {
    return allocationCount.load();
}
// This thread's alone: a frame's count, without a worker's (a navigation mesh being built).
inline long long threadAllocations() {
    return threadAllocationCount;
}
inline void resetPeak() {
    peakBytes = bytesInUse.load();
}

inline void* allocate(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    if (!counting.load(std::memory_order_relaxed)) return p;
    const auto bytes = static_cast<long long>(malloc_usable_size(p));
    const long long now = bytesInUse.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    blocksInUse.fetch_add(1, std::memory_order_relaxed);
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocationCount;
    long long top = peakBytes.load(std::memory_order_relaxed);
    while (now > top && !peakBytes.compare_exchange_weak(top, now, std::memory_order_relaxed)) {
    }
    return p;
}

inline void release(void* p) noexcept {
    if (!p) return;
    if (!counting.load(std::memory_order_relaxed)) return std::free(p);
    bytesInUse.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    blocksInUse.fetch_sub(1, std::memory_order_relaxed);
    std::free(p);
}
} // namespace heap

void* operator new(std::size_t size) {
    return heap::allocate(size);
}
void* operator new[](std::size_t size) {
    return heap::allocate(size);
}
// Libraries allocate their large buffers with these (simdjson does).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return heap::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return heap::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    heap::release(p);
}
void operator delete[](void* p) noexcept {
    heap::release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    heap::release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    heap::release(p);
}
