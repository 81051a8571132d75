#pragma once

// The benchmark program started again as a child process, to measure start-up and peak
// memory from a fresh process:
//
//   brenlow_bench --startup-child brenlow ROOT   the program as its entry starts it, with
//                                                every folder below ROOT
//   brenlow_bench --startup-child bare ROOT      a bare Qt main window
//
// Either prints "shown PEAK_KIB" once its window is shown and exposed, then ends at once.
constexpr const char StartupChildFlag[] = "--startup-child";
int runStartupChild(int argc, char **argv);
