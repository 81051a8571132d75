#pragma once

namespace ThreadPriority {

// Makes the calling thread yield to every other thread of the program: work done in the
// background (reading the history of the data folder) then takes only the time the
// window does not need, even on a machine with one or two cores. Does nothing where the
// system offers no such setting.
void lowerCurrentThread();

} // namespace ThreadPriority
