#pragma once
// The picture as it was before a "Sea2" run: what the scratch file is written
// from and the hidden holder keeps. It takes no memory of the picture's size:
// at first it is the picture's old pixels themselves, shared (the history's
// step keeps them anyway, and nothing changes them while they are shared);
// once the scratch file holds them, that file mapped read-only, and the pixels
// are let go. Where the file cannot be written or mapped, the pixels stay
// shared until they are wanted back, and then it keeps a copy of its own.
// Every thread may use it at once.

#include "core/files/PictureFile.h"

#include <QImage>
#include <condition_variable>
#include <memory>
#include <mutex>

class BandPool;
class FileReplacement;
class MappedBitmap;

class FrozenPicture
{
public:
    // picture is taken as Format_RGB32, shared where it is that already.
    explicit FrozenPicture(const QImage& picture);
    ~FrozenPicture();
    FrozenPicture(const FrozenPicture&) = delete;
    FrozenPicture& operator=(const FrozenPicture&) = delete;

    QSize size() const { return m_size; }
    // Row y as Format_RGB32 pixels, written into to, from wherever they are now.
    void ReadRow(int y, QRgb* to) const;
    // Whether these are the pixels it still shares.
    bool Shares(const QImage& pixels) const;
    // Returns once it shares the picture's pixels no more, so that writing
    // into them copies nothing: the scratch file's rows not yet written are
    // written here, on the pool's threads beside the writer's, and the file
    // mapped; where no file will be mapped, it makes a copy of its own on the
    // pool's threads. Where memory for the copy, or for writing the rows here,
    // cannot be had, the pixels stay shared (the writer still writes the file).
    void LetGo(BandPool& pool);

    // What the scratch file being written from it tells it, on any thread.
    // A new attempt at the file: its rows, from wherever the pixels are now,
    // which LetGo helps to write until they are withdrawn.
    std::unique_ptr<BitmapRows> Offer(FileReplacement& file);
    // The last of the attempt's rows is written (Write said so): where the file
    // took them all, it is mapped in place of the pixels.
    void Written(BitmapRows& rows);
    // No one writes the attempt's rows any more once this returns.
    void Withdraw(const BitmapRows& rows);
    // No scratch file will be written from it any more.
    void WritingEnded();

private:
    const QSize m_size;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    QImage m_pixels;                              // the picture's, shared, until let go
    std::shared_ptr<const MappedBitmap> m_mapped; // the scratch file, once it holds them
    QImage m_own;                                 // a copy of its own, where no file is mapped
    BitmapRows* m_offered = nullptr;
    int m_attempts = 0;      // offers and withdrawals, so that a wait sees either
    int m_helpers = 0;       // LetGo calls writing the offered rows
    bool m_writing = false;  // a scratch file may still be written from it
    bool m_unmapped = false; // a file took its rows, but cannot be mapped
};

// The hidden holder's picture: the frozen picture of the latest "Sea2" run, at
// its size; empty before the first.
class FrozenCopy
{
public:
    void Hold(std::shared_ptr<FrozenPicture> picture) { m_picture = std::move(picture); }
    QSize size() const { return m_picture ? m_picture->size() : QSize(); }
    void ReadRow(int y, QRgb* to) const { m_picture->ReadRow(y, to); }
    // Where it shares these pixels: FrozenPicture::LetGo.
    void LetGoOf(const QImage& pixels, BandPool& pool);

private:
    std::shared_ptr<FrozenPicture> m_picture;
};
