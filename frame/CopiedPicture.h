#pragma once
// The picture Ctrl+C puts on the clipboard, as other programs take it: at once
// as a bitmap whose pixels are the copy's own memory, so that nothing is made
// when it is asked for, and as PNG once that is made on a thread of its own.
// Nothing is encoded on the window's thread when another program asks for the
// picture, as a clipboard manager does after every copy.

#include <QImage>
#include <QMimeData>
#include <memory>

class BandPool;
class WorkThread;

class CopiedPicture : public QMimeData
{
public:
    // A copy of picture's pixels, made on the pool's threads; its PNG is made
    // on encoder, which must outlive the work handed to it.
    CopiedPicture(const QImage& picture, BandPool& pool, WorkThread& encoder);
    // A PNG not yet made is given up.
    ~CopiedPicture() override;

    // The copy, in pixels of its own where memory allowed.
    const QImage& Picture() const { return m_copy; }
    // Stops making the PNG, as the program ends.
    void GiveUpPng();

    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString& type, QMetaType kind) const override;

private:
    struct Png;
    QByteArray m_bitmap; // a bitmap file whose pixels m_copy's are; empty where it could not be had
    QImage m_copy;
    std::shared_ptr<Png> m_png;
};
