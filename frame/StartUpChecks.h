#pragma once
// A start-up that cannot succeed ends at once, with one line on standard error
// and status 1, instead of waiting for ever for a thread that never started,
// crashing or aborting: where the memory or the threads the process may have
// cannot carry the windows, and where there is no display to show them on.

#include <QSize>

// Before Qt starts: whether the address space and the threads that Qt and the
// windows take can be had (the limits of setrlimit, a control group's, the
// system's). Where not, says "Tintora cannot start: there is not enough
// memory." and ends the process. From here until EndStartUp, memory that runs
// out all the same (an allocation that throws) ends it with the same words.
void CheckRoomForQt();

// Once the display is open, before the windows: the same for what the windows
// take on a screen of that many device pixels.
void CheckRoomForTheWindows(QSize screen);

// Around the making of the application object, which opens the display. Qt's
// messages are held meanwhile; should Qt end the program there (no display, or
// one that cannot be reached), the program says so in one line of its own.
// Afterwards the held messages go out as Qt would have printed them.
void BeginOpeningDisplay();
void EndOpeningDisplay();

// The windows are up and painted: memory that runs out from now on is the
// program's to answer, as everywhere else.
void EndStartUp();
