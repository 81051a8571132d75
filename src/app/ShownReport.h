#pragma once

class QWidget;

// A measuring seam for the benchmark, asleep unless the environment asks for it. With
// BRENLOW_REPORT_SHOWN=1 the program, once its main window is shown and painted, prints
// one line on its standard output and ends at once, writing nothing back:
//
//   shown <TAB> peak KiB <TAB> resident KiB <TAB> private dirty KiB <TAB> width <TAB> height
//         <TAB> font <TAB> title
//
// With BRENLOW_REPORT_SHOWN=save it presses Ctrl+S in the window first and prints "saved"
// in place of "shown", so that memory is read once every row has been read and written.
// Returns at once when the variable is not set.
void reportWhenShown(QWidget &window);
