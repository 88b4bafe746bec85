// File names are bytes: every byte string reads as a text that gives back the
// same bytes, and well-formed UTF-8 reads as its own characters.

#include "core/files/FileNames.h"

#include <QDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct Name {
    const char* what;
    QByteArray bytes;
    QString text;
};

QString units(std::initializer_list<char16_t> codes)
{
    QString text;
    for (char16_t c : codes)
        text += QChar(c);
    return text;
}

TEST(FileNames, EveryByteStringComesBackUnchanged)
{
    const Name names[] = {
        {"ASCII", "plain.bmp", "plain.bmp"},
        {"two-byte UTF-8", "caf\xc3\xa9.bmp", QString::fromUtf8("caf\xc3\xa9.bmp")},
        {"four-byte UTF-8", "\xf0\x9f\x8e\xa8", units({0xd83c, 0xdfa8})},
        // U+10080, whose second half lies among the code units that stand for lone bytes.
        {"a pair ending in U+DC80", "\xf0\x90\x82\x80", units({0xd800, 0xdc80})},
        {"a lone byte", "o\xff.bmp", units({'o', 0xdcff, '.', 'b', 'm', 'p'})},
        {"a sequence cut short", "a\xc3", units({'a', 0xdcc3})},
        {"an overlong form", "\xc0\x80", units({0xdcc0, 0xdc80})},
        {"an encoded surrogate", "\xed\xa0\x80", units({0xdced, 0xdca0, 0xdc80})},
        {"past U+10FFFF", "\xf4\x90\x80\x80", units({0xdcf4, 0xdc90, 0xdc80, 0xdc80})},
        {"a lone byte after a pair", "\xf0\x9f\x8e\xa8\x80", units({0xd83c, 0xdfa8, 0xdc80})},
    };
    for (const Name& n : names) {
        EXPECT_EQ(DecodeFileName(n.bytes), n.text) << n.what;
        EXPECT_EQ(EncodeFileName(n.text), n.bytes) << n.what;
    }
    for (int byte = 1; byte < 256; ++byte) {
        const QByteArray bytes = "a" + QByteArray(1, char(byte)) + "\xe2\x82";
        EXPECT_EQ(EncodeFileName(DecodeFileName(bytes)), bytes) << byte;
    }
}

TEST(FileNames, AnAbsoluteNameKeepsItsBytes)
{
    const QString name = DecodeFileName("sub/../o\xff.bmp");
    EXPECT_EQ(AbsoluteFileName(name), QDir::currentPath() + "/" + DecodeFileName("o\xff.bmp"));
    EXPECT_EQ(AbsoluteFileName(DecodeFileName("/a//b\xfe/./c")), DecodeFileName("/a/b\xfe/c"));
}

// A file URL names the bytes its percent escapes stand for, raw bytes kept as
// they are; any other URL names no local file.
TEST(FileNames, AFileUrlNamesItsBytes)
{
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    const struct {
        const char* what;
        QByteArray url;
        QByteArray file; // empty: no local file
    } cases[] = {
        {"an escaped byte that is no UTF-8", "file:///tmp/o%FF.bmp", "/tmp/o\xff.bmp"},
        {"escaped UTF-8 and a space", "file:///tmp/caf%C3%A9%20x.bmp", "/tmp/caf\xc3\xa9 x.bmp"},
        {"raw bytes", "file:///tmp/caf\xc3\xa9\xfe", "/tmp/caf\xc3\xa9\xfe"},
        {"an escape cut short", "file:///tmp/100%", "/tmp/100%"},
        {"the line's end", "file:///tmp/a.bmp\r", "/tmp/a.bmp"},
        {"localhost", "file://localhost/tmp/a.bmp", "/tmp/a.bmp"},
        {"this machine's name", "file://" + QByteArray(host) + "/tmp/a.bmp", "/tmp/a.bmp"},
        {"no host", "file:/tmp/a.bmp", "/tmp/a.bmp"},
        {"the scheme in capitals", "FILE:///tmp/a.bmp", "/tmp/a.bmp"},
        {"a fragment", "file:///tmp/a.bmp#top", "/tmp/a.bmp"},
        {"an escaped hash", "file:///tmp/a%23b.bmp", "/tmp/a#b.bmp"},
        {"another machine", "file://elsewhere.example/tmp/a.bmp", ""},
        {"a web address", "https://example.org/a.bmp", ""},
        {"a relative path", "file:a.bmp", ""},
        {"a zero byte", "file:///tmp/a%00b.bmp", ""},
        {"nothing", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodeFileName(LocalFileOfUrl(c.url)), c.file) << c.what;
}

} // namespace
