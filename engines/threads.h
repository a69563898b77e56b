// How many threads a search may run side by side: what the walk starts and the chooser counts.
#pragma once

// The worker threads a fast walk starts: one per processor this process may run on (its CPU
// affinity where the system has one: sched_getaffinity on Linux, GetProcessAffinityMask on
// Windows; the hardware's thread count elsewhere; at least 1, decided once per process), or 0 in
// a build without threads (WebAssembly without shared memory), where the merge scans every block
// itself.
unsigned walkWorkerThreads();
