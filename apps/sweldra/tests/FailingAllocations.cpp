#include "FailingAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

std::atomic<bool> offMainThread { false };
std::atomic<long> failAt { 0 };
std::atomic<long> counted { 0 };
std::atomic<bool> failed { false };
const std::thread::id mainThread = std::this_thread::get_id();

void *allocate(std::size_t size)
{
    if (std::this_thread::get_id() != mainThread) {
        if (offMainThread.load(std::memory_order_relaxed))
            throw std::bad_alloc();
    } else if (failAt.load(std::memory_order_relaxed) > 0) {
        if (++counted == failAt.load(std::memory_order_relaxed)) {
            failAt = 0;
            failed = true;
            throw std::bad_alloc();
        }
    }
    if (void *p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void *allocateOrNull(std::size_t size) noexcept
{
    try {
        return allocate(size);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

} // namespace

namespace FailingAllocations {

void failOffMainThread(bool on)
{
    offMainThread = on;
}

void failOnMainThreadAt(long count)
{
    counted = 0;
    failed = false;
    failAt = count;
}

bool failedOnMainThread()
{
    return failed;
}

long mainThreadAllocations()
{
    return counted;
}

} // namespace FailingAllocations

// Every form but the aligned ones (which keep the runtime's own pair).
void *operator new(std::size_t size) { return allocate(size); }
void *operator new[](std::size_t size) { return allocate(size); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept { return allocateOrNull(size); }
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept { return allocateOrNull(size); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { std::free(p); }
