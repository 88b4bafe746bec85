#pragma once
// A file name on this system is bytes, not text. These turn any bytes into a text
// and back unchanged: well-formed UTF-8 reads as its characters, and each byte
// that is not part of one as a code unit of its own (U+DC80 to U+DCFF, which no
// well-formed text holds alone). Qt's own QFile::decodeName would replace such a
// byte, so a name like "o\xff.bmp" would become another.

#include <QByteArray>
#include <QString>

QString DecodeFileName(QByteArrayView bytes);
QByteArray EncodeFileName(QStringView name);

// The name as an absolute path, from the working folder where it is relative;
// QFileInfo's would go through QFile::encodeName.
QString AbsoluteFileName(const QString& name);

// The folder an absolute path names its file in: "/a" for "/a/b", "/" for "/a".
QString FolderOf(const QString& absolute);

// The local file that a URL of a file list (text/uri-list) names: "file:" with
// no host, "localhost" or this machine's name, its path percent-decoded to
// bytes and then read as above, so that "%FF" stays that byte. Empty for a URL
// of another scheme or host, and for a path that no file can have.
QString LocalFileOfUrl(QByteArrayView url);
