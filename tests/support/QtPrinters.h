#pragma once
// GoogleTest shows Qt's values as what they mean: a failed comparison of two
// QStrings prints their text, not the bytes of each QChar, and a message takes a
// QString as it takes a std::string. Every test sees this first (see
// tests/CMakeLists.txt), so every comparison of a type prints it the same way.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

inline std::ostream& operator<<(std::ostream& out, const QString& text)
{
    return out << text.toStdString();
}

// Quoted, the bytes that are no printable ASCII escaped, as GoogleTest prints a std::string.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << testing::PrintToString(text.toStdString());
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << testing::PrintToString(bytes.toStdString());
}

inline void PrintTo(QSize size, std::ostream* out)
{
    *out << size.width() << " x " << size.height();
}

inline void PrintTo(QPoint point, std::ostream* out)
{
    *out << "(" << point.x() << ", " << point.y() << ")";
}

inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.width() << " x " << rect.height() << " at (" << rect.x() << ", " << rect.y() << ")";
}

inline void PrintTo(const QColor& colour, std::ostream* out)
{
    if (!colour.isValid())
        *out << "no colour";
    else
        *out << colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb).toUpper().toStdString();
}

// A text compared with a QString ("Ctrl+N" beside an item's shortcut) prints as
// text too, where GoogleTest would print its address: as it does beside a
// std::string.
template <>
class testing::internal::FormatForComparison<const char*, QString>
{
public:
    static std::string Format(const char* text) { return testing::PrintToString(text); }
};
template <>
class testing::internal::FormatForComparison<char*, QString>
{
public:
    static std::string Format(char* text) { return testing::PrintToString(text); }
};

// A picture's pixels are too many to print; FirstDifference (TestPictures.h) tells where two differ.
inline void PrintTo(const QImage& image, std::ostream* out)
{
    if (image.isNull())
        *out << "no picture";
    else
        *out << image.width() << " x " << image.height() << " picture of QImage::Format " << int(image.format());
}
