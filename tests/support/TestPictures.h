#pragma once
// The pictures the tests and benchmarks work on, and how two pictures are compared.

#include "core/picture/ColorValue.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <random>
#include <string>

// A random picture that every command finds hard: each channel sum from 0 to
// 765 in the first pixels, then a mix of random colours, two or three equal
// channels, channels one apart, and very dark and very bright colours.

inline QImage MixedPicture(int width, int height, unsigned seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 rng(seed);
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    qsizetype i = 0;
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, ++i) {
            int c[3];
            if (i <= 765) {
                const int sum = int(i);
                c[0] = in(std::max(0, sum - 510), std::min(255, sum));
                c[1] = in(std::max(0, sum - c[0] - 255), std::min(255, sum - c[0]));
                c[2] = sum - c[0] - c[1];
            } else {
                const int base = in(0, 255);
                switch (in(0, 5)) {
                case 0:
                    c[0] = in(0, 255), c[1] = in(0, 255), c[2] = in(0, 255);
                    break;
                case 1: // two equal
                    c[0] = base, c[1] = base, c[2] = in(0, 255);
                    break;
                case 2: // grey
                    c[0] = c[1] = c[2] = base;
                    break;
                case 3: // near ties
                    for (int& v : c)
                        v = std::clamp(base + in(-1, 1), 0, 255);
                    break;
                case 4:
                    c[0] = in(0, 3), c[1] = in(0, 3), c[2] = in(0, 3);
                    break;
                default:
                    c[0] = in(252, 255), c[1] = in(252, 255), c[2] = in(252, 255);
                    break;
                }
            }
            std::shuffle(c, c + 3, rng);
            row[x] = ToRgb32(RGB(c[0], c[1], c[2]));
        }
    }
    return image;
}

inline QImage Filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The first pixel where two pictures' colours differ, as text, or "" when they agree.
inline std::string FirstDifference(const QImage& got, const QImage& want)
{
    if (got.size() != want.size())
        return QString("sizes differ: got %1 x %2, want %3 x %4")
            .arg(got.width())
            .arg(got.height())
            .arg(want.width())
            .arg(want.height())
            .toStdString();
    const QImage a = got.convertToFormat(QImage::Format_RGB32);
    const QImage b = want.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const QRgb p = reinterpret_cast<const QRgb*>(a.constScanLine(y))[x] & 0xffffff;
            const QRgb q = reinterpret_cast<const QRgb*>(b.constScanLine(y))[x] & 0xffffff;
            if (p != q)
                return QString("at (%1, %2): got %3, want %4")
                    .arg(x)
                    .arg(y)
                    .arg(p, 6, 16, QChar('0'))
                    .arg(q, 6, 16, QChar('0'))
                    .toStdString();
        }
    return "";
}
