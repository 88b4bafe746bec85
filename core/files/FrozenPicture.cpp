#include "core/files/FrozenPicture.h"

#include "core/files/FileReplacement.h"
#include "core/files/MappedBitmap.h"
#include "core/picture/Memory.h"

#include <algorithm>

FrozenPicture::FrozenPicture(const QImage& picture)
    : m_size(picture.size()), m_pixels(picture.convertToFormat(QImage::Format_RGB32))
{
    if (m_pixels.isNull() && !picture.isNull())
        throw OutOfMemory("a picture of " + DescribePixels(picture.size()));
}

FrozenPicture::~FrozenPicture() = default;

void FrozenPicture::ReadRow(int y, QRgb* to) const
{
    const std::lock_guard lock(m_lock);
    if (m_mapped) {
        m_mapped->ReadRow(y, to);
        return;
    }
    const QImage& pixels = m_pixels.isNull() ? m_own : m_pixels;
    const QRgb* from = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    std::copy_n(from, m_size.width(), to);
}

bool FrozenPicture::Shares(const QImage& pixels) const
{
    const std::lock_guard lock(m_lock);
    return !m_pixels.isNull() && m_pixels.constBits() == pixels.constBits();
}

void FrozenPicture::LetGo(BandPool& pool)
{
    std::unique_lock lock(m_lock);
    while (!m_pixels.isNull()) {
        if (!m_writing || m_unmapped) {
            // No file will be mapped, and no rows are read from the pixels.
            try {
                QImage own = NewImage(m_size);
                CopyPixels(pool, m_pixels, own);
                m_own = std::move(own);
            } catch (const std::bad_alloc&) {
                return;
            }
            m_pixels = {};
        } else if (BitmapRows* rows = m_offered) {
            const int attempt = m_attempts;
            ++m_helpers;
            lock.unlock();
            bool last = false, wrote = true;
            try {
                last = rows->Write(pool);
            } catch (const std::bad_alloc&) {
                wrote = false; // no memory to write them here: the writer writes them
            }
            if (last)
                Written(*rows);
            lock.lock();
            --m_helpers;
            m_changed.notify_all();
            if (!wrote)
                return; // the pixels stay shared
            // The writer may still be writing a piece, the last one.
            m_changed.wait(lock, [&] { return m_pixels.isNull() || m_unmapped || m_attempts != attempt; });
        } else {
            m_changed.wait(lock); // the writer is between two attempts
        }
    }
}

std::unique_ptr<BitmapRows> FrozenPicture::Offer(FileReplacement& file)
{
    const std::lock_guard lock(m_lock);
    BitmapRows::RowSource source;
    if (m_mapped) {
        source = [mapped = m_mapped](int y, QRgb* buffer) {
            mapped->ReadRow(y, buffer);
            return static_cast<const QRgb*>(buffer);
        };
    } else {
        // Neither is let go while the rows are offered.
        source = ImageRows(m_pixels.isNull() ? m_own : m_pixels);
    }
    auto rows = std::make_unique<BitmapRows>(m_size, std::move(source), file);
    m_offered = rows.get();
    ++m_attempts;
    m_writing = true;
    m_unmapped = false;
    m_changed.notify_all();
    return rows;
}

void FrozenPicture::Written(BitmapRows& rows)
{
    if (rows.file().failed())
        return; // the writer tries another folder
    std::shared_ptr<const MappedBitmap> mapped = MappedBitmap::Map(rows.file().descriptor(), m_size);
    const std::lock_guard lock(m_lock);
    if (mapped) {
        m_mapped = std::move(mapped);
        m_pixels = {};
        m_own = {};
    } else {
        m_unmapped = true;
    }
    m_changed.notify_all();
}

void FrozenPicture::Withdraw(const BitmapRows& rows)
{
    std::unique_lock lock(m_lock);
    if (m_offered != &rows)
        return;
    m_changed.wait(lock, [&] { return m_helpers == 0; });
    m_offered = nullptr;
    ++m_attempts;
    m_changed.notify_all();
}

void FrozenPicture::WritingEnded()
{
    const std::lock_guard lock(m_lock);
    m_writing = false;
    m_changed.notify_all();
}

void FrozenCopy::LetGoOf(const QImage& pixels, BandPool& pool)
{
    if (m_picture && m_picture->Shares(pixels))
        m_picture->LetGo(pool);
}
