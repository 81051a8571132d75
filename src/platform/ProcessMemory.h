#pragma once

// This process's memory as the system counts it, for the measuring seam and the benchmark's
// reference program. Each figure is in KiB, or -1 where the system does not tell it (every
// system but Linux, for now).
struct TProcessMemory
{
    long PeakKib = -1;         // the most resident memory so far
    long ResidentKib = -1;     // resident now
    long PrivateDirtyKib = -1; // pages this process has written to itself

    static TProcessMemory now();

    // Hands the memory freed inside the heap back to the system, where the allocator
    // keeps it otherwise (glibc keeps the freed pages between live blocks): called once a
    // large passing structure is gone, such as the pieces of a read of years of working
    // files. Does nothing elsewhere.
    static void giveBackFreed();
};
