#pragma once
// The one picture load and the one picture save every file of the program goes through.
// Both are plain functions of files and pictures, fit to run on any thread.

#include <QImage>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>

class BandPool;
class FileReplacement;
class PixelsFollower;
class Progress;

// Reads a picture file: a Windows bitmap, JPEG, GIF, icon or PNG, told by its
// content. A picture whose data is missing or damaged is refused, whatever its
// header says. On failure gives a null image and says why in plain words,
// naming the file. A bitmap's rows are read in bands by the pool's threads;
// without a pool, on the calling thread alone. With progress, the decoding
// counts its rows (or bytes) there, and stops within a row or a read of
// being cancelled there: then nothing is given, and error says so. With
// follower, what follows the pixels (the view's reduced copies) works out its
// state of them on the pool's threads, as the rows are decoded where the
// decoder writes them in bands, else in one pass after: a picture that takes
// the pixels takes that state with them (see FollowAllRows, not in place).
QImage LoadPicture(const QString& path, BandPool& pool, QString* error, Progress* progress = nullptr,
                   PixelsFollower* follower = nullptr);
QImage LoadPicture(const QString& path, QString* error);
// The same of a file's bytes already in memory, such as a picture another
// program put on the clipboard: the same formats, bounds and checks. On
// failure why says why, as the load says it of a file.
QImage DecodePicture(const QByteArray& bytes, BandPool& pool, QString* why, Progress* progress = nullptr,
                     PixelsFollower* follower = nullptr);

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

// The rows of a 24-bit Windows bitmap as the save writes them (bottom up, blue,
// green, red, each padded to four bytes), in pieces of about 1 MiB that any
// number of threads may take, so that more threads can join a save under way.
class BitmapRows
{
public:
    static constexpr qint64 HeaderBytes = 54;
    // Row y of the picture as Format_RGB32 pixels: the source's own, or written
    // into buffer, which holds a row.
    using RowSource = std::function<const QRgb*(int y, QRgb* buffer)>;

    // Writes the file's header at once. With progress, the rows written are
    // counted there, and once it is cancelled no more are written.
    BitmapRows(QSize size, RowSource row, FileReplacement& file, Progress* progress = nullptr);
    BitmapRows(const BitmapRows&) = delete;
    BitmapRows& operator=(const BitmapRows&) = delete;

    // Takes pieces no one has taken yet, on the pool's threads, converting and
    // writing each, until none is left. True where the last piece of all
    // written was one of these: every piece is in the file then, or the file
    // failed, whoever took them.
    bool Write(BandPool& pool);
    FileReplacement& file() const { return m_file; }

private:
    const QSize m_size;
    const RowSource m_row;
    FileReplacement& m_file;
    Progress* const m_progress;
    const qint64 m_rowBytes;
    const qint64 m_rowsEach;
    const int m_pieces;
    std::atomic<int> m_next = 0; // the first piece not yet taken
    std::atomic<int> m_done = 0; // pieces written, or passed over once the file failed
    std::mutex m_writing;
};
// The rows of a Format_RGB32 image where they are; the pixels must outlive their use.
BitmapRows::RowSource ImageRows(const QImage& rgb32);

inline const char* const SaveCancelledReason = "the save was cancelled.";
// What a save that failed says: "Cannot save "path": why".
QString SaveFailure(const QString& path, const QString& why);
