#pragma once
// The whole of a regular file, read in a way nothing the file does meanwhile can
// crash or block: anything else is refused before it is opened, and a file that
// shrinks while it is read is only shorter.

#include <QByteArray>
#include <QString>

// Reads path into bytes; gives why not, or an empty text on success.
QString ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes);
