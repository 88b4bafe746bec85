// Feeds arbitrary bytes through the picture load by way of a file, as the
// program reads pictures; every input must end in a picture or a clean failure.

#include "core/files/PictureFile.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "picture_load_fuzzer";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    static QTemporaryDir dir;
    (void)app;

    const QString path = dir.filePath("input");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();

    QString error;
    const QImage picture = LoadPicture(path, &error);
    if (picture.isNull() == error.isEmpty())
        std::abort(); // a failure always says why, and a success says nothing
    if (!picture.isNull() && picture.format() != QImage::Format_RGB32)
        std::abort();
    return 0;
}
