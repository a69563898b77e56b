// Counting the processors a process may use, and the pool of workers over them.
#include "engines/threads.h"

#include <algorithm>
#include <bit>
#include <new>
#include <system_error>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#elif defined(__linux__)
#include <sched.h>
#endif

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)

// A module built without threads walks on the page's worker alone.
unsigned workerThreads() { return 0; }

#else

namespace {

// Returns the size of the CPU affinity set where the platform reports a non-empty one, else the
// hardware thread count, which may be 0 when unknown.
unsigned countUsableThreads()
{
#if defined(_WIN32)
    DWORD_PTR process = 0, system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0 && process != 0) {
        return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
    }
#elif defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&set));
    }
#endif
    // Also reached when the affinity query fails or reports an empty set.
    return std::thread::hardware_concurrency();
}

} // namespace

unsigned workerThreads()
{
    // Computed once on first call, and raised to at least 1 because countUsableThreads can return
    // 0.
    static const unsigned count = std::max(1u, countUsableThreads());
    return count;
}

#endif

WorkerPool::WorkerPool(unsigned count, const std::function<void(unsigned)>& job)
{
    // A failed reserve or thread start ends the loop; the threads already started stay in the pool
    // and size() reports them.
    try {
        threads_.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            threads_.emplace_back(job, i);
        }
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
}

void WorkerPool::join()
{
    for (std::thread& thread : threads_) {
        thread.join();
    }
    // Clearing makes a second join, such as the destructor's after an explicit call, do nothing
    // instead of joining finished threads again.
    threads_.clear();
}
