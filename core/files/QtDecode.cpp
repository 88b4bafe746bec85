#include "core/files/QtDecode.h"

#include "core/files/Decoding.h"

#include <QImageReader>

void RaiseQtReadLimit()
{
    QImageReader::setAllocationLimit(int(qint64(MaxSide) * MaxSide * 4 >> 20));
}
