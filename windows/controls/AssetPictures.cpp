#include "windows/controls/AssetPictures.h"

static QString finer(const QString& path)
{
    return QString(path).replace(".png", "@2x.png");
}

QPixmap AssetPixmap(const QString& path, QSize size, double ratio)
{
    if (ratio <= 1)
        return QPixmap(path);
    QPixmap fine(finer(path)); // a ratio of 2, from its name
    const QSize device = (QSizeF(size) * ratio).toSize();
    if (fine.size() != device) {
        fine = fine.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        fine.setDevicePixelRatio(ratio);
    }
    return fine;
}

QIcon AssetIcon(const QString& path, QSize size, double ratio)
{
    QIcon icon;
    icon.addPixmap(QPixmap(path));
    icon.addPixmap(QPixmap(finer(path)));
    if (ratio != 1 && ratio != 2)
        icon.addPixmap(AssetPixmap(path, size, ratio));
    return icon;
}
