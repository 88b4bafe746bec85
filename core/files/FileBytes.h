#pragma once
// The whole of a regular file, read in a way nothing the file does meanwhile can
// crash or block: anything else is refused before it is opened, and a file that
// shrinks while it is read is only shorter. Its first bytes are judged before
// the rest is read, so a file that is not wanted is never read whole.

#include <QByteArray>
#include <QString>

// Reads path into bytes; gives why not, or an empty text on success. The file's
// first headBytes bytes (all of it if it is shorter) go first to judgeHead, which
// gives why the file is not wanted, or an empty text.
QString ReadRegularFile(const QString& path, qint64 maxBytes, qsizetype headBytes,
                        QString (*judgeHead)(QByteArrayView head), QByteArray* bytes);
