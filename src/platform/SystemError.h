#pragma once

#include <QString>

// The error of a system call that just failed, as one errno number on every system.
// Windows' own file calls leave errno alone and say why in the thread's last error,
// in numbers of their own (112 is a full disk there, "Out of paper" as an errno), so a
// number read as errno there would name the wrong fault.
namespace SystemError {

// Forgets the error of any earlier call; made before the call whose error is wanted.
void clear();

// The errno number of the call that failed since clear(): errno where the C library
// (or a test's seam) set it, else, on Windows, the last error translated (a full disk
// is ENOSPC, a file held open by another program EBUSY). 0 when nothing says.
int last();
// The same, or `otherwise` when nothing says (a write that took no byte and gave no
// reason meets a full disk: ENOSPC).
int lastOr(int otherwise);

// The words for an errno number ("No space left on device"), the same on every system.
QString text(int error);

} // namespace SystemError
