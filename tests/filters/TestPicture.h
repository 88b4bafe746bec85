#pragma once
// A random picture that every colour filter finds hard: each channel sum from
// 0 to 765 in the first pixels, then a mix of random colours, two or three
// equal channels, channels one apart, and very dark and very bright colours.

#include "core/picture/ColorValue.h"

#include <QImage>
#include <algorithm>
#include <random>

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
