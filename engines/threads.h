// The worker threads a search runs: how many it may run side by side, and the one pool that
// starts and joins them, for the fast walk's workers and the ID search's alike.
#pragma once

#include <functional>
#include <thread>
#include <vector>

// The worker threads a search starts: one per processor this process may run on (its CPU
// affinity where the system has one: sched_getaffinity on Linux, GetProcessAffinityMask on
// Windows; the hardware's thread count elsewhere; at least 1, decided once per process), or 0 in
// a build without threads (WebAssembly without shared memory), where the caller's own thread does
// all the work.
unsigned workerThreads();

// Threads that each run one job to its end, started together and joined together: the pool's
// life is the run's, so that nothing outlives the search that started it. When the system refuses
// a thread (or the memory to track it), the pool keeps those it got, possibly none: a caller
// whose work must be done does what is left on its own thread (size() tells how many run).
class WorkerPool {
public:
    // Starts up to `count` threads, the i-th running job(i).
    WorkerPool(unsigned count, const std::function<void(unsigned)>& job);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool() { join(); }

    unsigned size() const { return static_cast<unsigned>(threads_.size()); }
    // Waits for every job to end; the pool is empty after it.
    void join();

private:
    std::vector<std::thread> threads_;
};
