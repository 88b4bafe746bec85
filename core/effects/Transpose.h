#pragma once
// Copies between a 32-bit picture and a column-major buffer of the same size,
// in small square tiles so that both sides stay in the cache.

#include <QImage>
#include <QRgb>
#include <memory>

// Column k starts at columns + k * stride.
struct ColumnMajor {
    explicit ColumnMajor(const QImage& picture);

    qsizetype stride;
    std::unique_ptr<QRgb[], void (*)(QRgb*)> columns;

    QRgb* column(int k) { return columns.get() + k * stride; }
};

void RowsToColumns(const QImage& picture, ColumnMajor& to);
void ColumnsToRows(const ColumnMajor& from, QImage& picture);
