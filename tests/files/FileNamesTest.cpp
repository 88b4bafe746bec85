// File names are bytes: every byte string reads as a text that gives back the
// same bytes, and well-formed UTF-8 reads as its own characters.

#include "core/files/FileNames.h"

#include <QDir>
#include <gtest/gtest.h>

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

} // namespace
