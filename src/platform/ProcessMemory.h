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
};
