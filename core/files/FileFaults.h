#pragma once
// Plain words for what the system says about a path.

#include <QString>
#include <sys/types.h>

// "a folder", "a named pipe", "a device" or "a socket": what a path is that is no regular file.
QString KindOfFile(mode_t mode);

// Why a call on path failed with the error number: the folder that is missing or
// is a file, a name too long, or else what was being done and the system's words.
QString PathFault(const QString& path, int error, const QString& doing);

// The system's own words for an error number, such as "No space left on device".
QString SystemWords(int error);
