#pragma once
// What Qt itself must be like before the program reads, converts or draws any
// picture, in the window and in the batch mode alike.
//
// Qt splits large fills, image conversions and smooth scaling into pieces for
// the threads of its own pool and waits for them. Qt 6.4 hands a piece to a
// new pool thread before it knows the thread has started: a thread that cannot
// start (no room left for its stack) takes its piece with it, and the wait, the
// painting it is part of and the application's end never return. A pool thread
// idle for 30 seconds ends and is started again on the next piece, so this
// could happen at any moment. Here the pool gets its threads once, and keeps
// them: Qt never starts one later, whatever memory is left by then.

// Kept as long as the program runs, each thread of Qt's pool holds its stack
// and, once it has allocated, an arena of the allocator's (64 MiB of address
// space) for as long. Qt's pieces are small (rows of a fill, a band of a
// conversion), and the program's own work runs on its band threads: two
// threads and a small stack are enough for them.
inline constexpr int PoolThreads = 2;
inline constexpr unsigned PoolStackBytes = 1u << 20;

// Starts Qt's pool threads. Called once, after the application object and
// every thread Qt itself waits for to start (the accessibility bridge's D-Bus
// thread comes with the first window unless started before), before anything
// is drawn. Where the threads cannot all be had, it says so on standard error
// and ends the process with status 1, at once: destroying the application
// object would wait for the missing thread.
void PrepareQt();
