#pragma once
// The program's command line, `tintora [FILE]` with --help and --version, and
// `tintora --apply COMMAND[,COMMAND...] [--strength N] [--primary RRGGBB] -o OUT IN`
// for Filter-menu commands on a file without a window. It is read before the
// program reaches for a display, so that the help, the version, a mistake and
// a batch run need none.

#include "core/commands/Batch.h"

#include <QString>
#include <optional>

struct CommandLine {
    // Set when the run ends here, its text already printed: 0 after the help or
    // the version, 2 after a mistake (the usage goes to standard error).
    std::optional<int> exitStatus;
    // The picture to open at start as typed, or empty.
    QString file;
    // A run of Filter-menu commands instead of the windows.
    std::optional<BatchJob> batch;
};

CommandLine ReadCommandLine(int argc, char** argv);
