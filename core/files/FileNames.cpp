#include "core/files/FileNames.h"

#include <QDir>
#include <cerrno>
#include <climits>
#include <unistd.h>

static constexpr char16_t FirstLoneByte = 0xdc00; // plus the byte, 0x80 to 0xff

// How many bytes the well-formed UTF-8 sequence at the start of bytes takes, or 0.
static qsizetype sequenceLength(QByteArrayView bytes)
{
    const uchar lead = uchar(bytes[0]);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    uchar low = 0x80, high = 0xbf; // the range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : low;   // no overlong form
        high = lead == 0xed ? 0x9f : high; // no surrogate
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : low;
        high = lead == 0xf4 ? 0x8f : high; // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        const uchar c = uchar(bytes[i]);
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xbf))
            return 0;
    }
    return length;
}

QString DecodeFileName(QByteArrayView bytes)
{
    QString name;
    qsizetype start = 0; // of the well-formed stretch not yet taken
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = sequenceLength(bytes.sliced(at));
        if (length > 0) {
            at += length;
            continue;
        }
        name += QString::fromUtf8(bytes.sliced(start, at - start));
        name += QChar(char16_t(FirstLoneByte + uchar(bytes[at])));
        start = ++at;
    }
    return name + QString::fromUtf8(bytes.sliced(start));
}

QByteArray EncodeFileName(QStringView name)
{
    QByteArray bytes;
    qsizetype start = 0;
    for (qsizetype at = 0; at < name.size(); ++at) {
        const char16_t c = name[at].unicode();
        if (QChar::isHighSurrogate(c) && at + 1 < name.size() && QChar::isLowSurrogate(name[at + 1].unicode())) {
            ++at; // a pair, whose second half may lie in the range of the lone bytes
            continue;
        }
        if (c < FirstLoneByte + 0x80 || c > FirstLoneByte + 0xff)
            continue;
        bytes += name.sliced(start, at - start).toUtf8();
        bytes += char(c - FirstLoneByte);
        start = at + 1;
    }
    return bytes + name.sliced(start).toUtf8();
}

QString AbsoluteFileName(const QString& name)
{
    if (name.startsWith('/'))
        return QDir::cleanPath(name);
    QByteArray folder(4096, '\0');
    while (!::getcwd(folder.data(), size_t(folder.size()))) {
        if (errno != ERANGE)
            return QDir::cleanPath(name); // no working folder: the name fails as it is
        folder.resize(folder.size() * 2);
    }
    return QDir::cleanPath(DecodeFileName(folder.constData()) + '/' + name);
}

QString FolderOf(const QString& absolute)
{
    const qsizetype slash = absolute.lastIndexOf('/');
    return slash <= 0 ? QString("/") : absolute.left(slash);
}

// Whether host, as a file URL gives it, is this machine.
static bool isThisMachine(QByteArrayView host)
{
    if (host.isEmpty() || qstrnicmp(host.data(), host.size(), "localhost") == 0)
        return true;
    char name[HOST_NAME_MAX + 1] = {};
    return ::gethostname(name, sizeof name - 1) == 0 && qstrnicmp(host.data(), host.size(), name) == 0;
}

QString LocalFileOfUrl(QByteArrayView url)
{
    url = url.trimmed();
    if (url.size() < 5 || qstrnicmp(url.data(), 5, "file:", 5) != 0)
        return {};
    QByteArrayView path = url.sliced(5);
    if (path.startsWith("//")) { // a host, then the path
        path = path.sliced(2);
        const qsizetype slash = path.indexOf('/');
        if (slash < 0 || !isThisMachine(path.first(slash)))
            return {};
        path = path.sliced(slash);
    }
    for (qsizetype at = 0; at < path.size(); ++at)
        if (path[at] == '?' || path[at] == '#') { // a query or a fragment follows
            path = path.first(at);
            break;
        }
    const QByteArray bytes = QByteArray::fromPercentEncoding(path.toByteArray());
    if (!bytes.startsWith('/') || bytes.contains('\0'))
        return {};
    return DecodeFileName(bytes);
}
