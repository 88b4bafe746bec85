#pragma once
// The one picture load and the one picture save every file of the program goes through.
// Both are plain functions of files and pictures, fit to run on any thread.

#include <QImage>
#include <QString>

class BandPool;
class FileReplacement;
class Progress;

// Reads a picture file: a Windows bitmap, JPEG, GIF, icon or PNG, told by its
// content. A picture whose data is missing or damaged is refused, whatever its
// header says. On failure gives a null image and says why in plain words,
// naming the file. A bitmap's rows are read in bands by the pool's threads;
// without a pool, on the calling thread alone. With progress, the decoding
// counts its rows (or bytes) there, and stops within a row or a read of
// being cancelled there: then nothing is given, and error says so.
QImage LoadPicture(const QString& path, BandPool& pool, QString* error, Progress* progress = nullptr);
QImage LoadPicture(const QString& path, QString* error);
// The same of a file's bytes already in memory, such as a picture another
// program put on the clipboard: the same formats, bounds and checks. On
// failure why says why, as the load says it of a file.
QImage DecodePicture(const QByteArray& bytes, BandPool& pool, QString* why, Progress* progress = nullptr);

// Writes an uncompressed 24-bit Windows bitmap, whatever the name's extension,
// replacing an existing regular file only once the new one is complete and on
// the disk. Every colour value is kept, so the load gives back exactly the
// picture saved. On failure says why, naming the file. The rows are converted
// and written in bands by the pool's threads; without a pool, on the calling
// thread alone. With progress, the rows written are counted there, and a save
// cancelled there stops within a piece of rows, fails with
// SaveCancelledReason, and leaves no new file and any old one as it was.
bool SavePicture(const QImage& image, const QString& path, BandPool& pool, QString* error,
                 Progress* progress = nullptr);
bool SavePicture(const QImage& image, const QString& path, QString* error);
// The same, into a new file made beforehand, by whoever must know that it can
// be made before the picture is ready.
bool SavePicture(const QImage& image, FileReplacement& file, BandPool& pool, QString* error,
                 Progress* progress = nullptr);
inline const char* const SaveCancelledReason = "the save was cancelled.";
// What a save that failed says: "Cannot save "path": why".
QString SaveFailure(const QString& path, const QString& why);
