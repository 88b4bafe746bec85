#pragma once
// Copies between a 32-bit picture and a column-major buffer of the same size
// (column k at offset k * height), in small square tiles so that both sides
// stay in the cache.

#include <QImage>
#include <QRgb>

void RowsToColumns(const QImage& picture, QRgb* columns);
void ColumnsToRows(const QRgb* columns, QImage& picture);
