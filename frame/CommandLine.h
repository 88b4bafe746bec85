#pragma once
// The program's command line, `tintora [FILE]` with --help and --version. It is
// read before the program reaches for a display, so that the help, the version
// and a mistake need none.

#include <QString>
#include <optional>

struct CommandLine {
    // Set when the run ends here, its text already printed: 0 after the help or
    // the version, 2 after a mistake (the usage goes to standard error).
    std::optional<int> exitStatus;
    // The picture to open at start as typed, or empty.
    QString file;
};

CommandLine ReadCommandLine(int argc, char** argv);
