#pragma once
// What every picture decoder of the load shares: the size bound, the one place
// a decoded picture's memory is obtained, and the plain reasons for a refusal.

#include <QImage>
#include <QString>

// The largest picture the program opens, in either dimension.
inline constexpr int MaxSide = 16384;

inline const char* const CutShortReason = "the file is cut short; it ends before the picture is complete.";
// What a load that was cancelled says, whichever decoder stopped.
inline const char* const CancelledReason = "the load was cancelled.";

// Why a picture of that size is not opened (a side of zero or above MaxSide); empty if it is.
QString SizeFault(qint64 width, qint64 height);

// A picture of the stated size for a decoder to fill, or a null one and why not:
// a side of zero or above MaxSide, or memory that cannot be had. At 32 bits a
// pixel it is in the picture memory of the program's own pictures.
QImage NewPicture(qint64 width, qint64 height, QImage::Format format, QString* why);

QString NotEnoughMemory(QSize size);

// "the picture's data is damaged (detail).", or without a detail when there is none.
QString Damaged(const QString& detail);

// A pixel of ARGB32 over white, as opaque RGB32.
inline QRgb OverWhite(QRgb pixel)
{
    const int a = qAlpha(pixel);
    const auto over = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
    return qRgb(over(qRed(pixel)), over(qGreen(pixel)), over(qBlue(pixel)));
}

// Makes a decoded picture opaque RGB32: the canvas has no transparency, so what
// shows through becomes white. False and why when memory for a conversion cannot be had.
bool MakeOpaque(QImage& picture, QString* why);
