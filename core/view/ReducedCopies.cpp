#include "core/view/ReducedCopies.h"

#include "core/picture/BandPool.h"
#include "core/picture/Memory.h"

#include <algorithm>
#include <cstring>

// A chunk a pass tells is whole rows of every copy, but at a band's edges.
static_assert(FollowedChunk % (1 << ReducedCopies::Deepest) == 0);

// Rows top to bottom - 1 of half, each pixel of columns left to right from the
// 2 x 2 pixels of whole over it (rows of whole at bits, line bytes apart, of
// size wholeSize); at an odd edge the last row or column counts twice.
static void halveRows(const uchar* bits, qsizetype line, QSize wholeSize, uchar* halfBits, qsizetype halfLine,
                      int left, int right, int top, int bottom)
{
    const int lastX = wholeSize.width() - 1, lastY = wholeSize.height() - 1;
    // The columns whose two pixels are both in the picture; past them, at an odd width, the last one twice.
    const int pairs = std::min(right, wholeSize.width() / 2 - 1);
    constexpr quint64 Lanes = 0x00ff00ff00ff00ffu;
    for (int y = top; y < bottom; ++y) {
        const uchar* a = bits + 2 * qsizetype(y) * line;
        const uchar* b = bits + std::min(2 * y + 1, lastY) * line;
        QRgb* to = reinterpret_cast<QRgb*>(halfBits + y * halfLine);
        int x = left;
        for (; x <= pairs; ++x) {
            // Two pixels of each row as one word: blue and red, then green and
            // alpha, in 16-bit lanes, summed down, then across; rounded half up.
            quint64 p, q;
            std::memcpy(&p, a + 8 * qsizetype(x), 8);
            std::memcpy(&q, b + 8 * qsizetype(x), 8);
            const quint64 rb = (p & Lanes) + (q & Lanes), ga = (p >> 8 & Lanes) + (q >> 8 & Lanes);
            const quint32 sumRb = quint32(rb) + quint32(rb >> 32) + 0x20002u;
            const quint32 sumG = quint32(ga) + quint32(ga >> 32) + 0x2u;
            to[x] = 0xff000000u | ((sumRb >> 2) & 0xff00ffu) | ((sumG >> 2) & 0xffu) << 8;
        }
        for (; x <= right; ++x) {
            const QRgb* ra = reinterpret_cast<const QRgb*>(a);
            const QRgb* rb = reinterpret_cast<const QRgb*>(b);
            const int l = 2 * x, r = std::min(2 * x + 1, lastX);
            const quint32 sumRb = (ra[l] & 0xff00ffu) + (ra[r] & 0xff00ffu) + (rb[l] & 0xff00ffu) +
                                  (rb[r] & 0xff00ffu) + 0x20002u;
            const quint32 sumG = (ra[l] & 0xff00u) + (ra[r] & 0xff00u) + (rb[l] & 0xff00u) + (rb[r] & 0xff00u) + 0x200u;
            to[x] = 0xff000000u | ((sumRb >> 2) & 0xff00ffu) | ((sumG >> 2) & 0xff00u);
        }
    }
}

// The pixels of area (in the half's pixels) of half from whole, in bands.
static void halve(BandPool& pool, const QImage& whole, QImage& half, const QRect& area)
{
    uchar* const bits = half.bits(); // on this thread: it may detach
    InBands(pool, area.height(), qsizetype(area.width()) * 4, [&](int top, int bottom) {
        halveRows(whole.constBits(), whole.bytesPerLine(), whole.size(), bits, half.bytesPerLine(), area.left(),
                  area.right(), area.top() + top, area.top() + bottom);
    });
}

// The copies from the quarter down, with what of each is stale, in picture pixels.
struct ReducedCopies::Deeper : FollowedState {
    QSize size; // of the picture
    std::vector<QImage> copies;  // [0] is the quarter
    std::vector<QRegion> stale;
    std::weak_ptr<Spare> spare;  // where its memory goes when it is let go

    ~Deeper() override;
    qsizetype bytes() const override
    {
        qsizetype n = 0;
        for (const QImage& c : copies)
            n += c.sizeInBytes();
        return n;
    }
};

// The memory of one set of copies let go, for the next set of that size.
struct ReducedCopies::Spare {
    std::mutex lock;
    QSize size;
    std::vector<QImage> copies;
};

ReducedCopies::Deeper::~Deeper()
{
    if (const std::shared_ptr<Spare> s = spare.lock()) {
        std::lock_guard lock(s->lock);
        s->size = size;
        s->copies = std::move(copies);
    }
}

ReducedCopies::ReducedCopies() : m_spare(std::make_shared<Spare>()) {}
ReducedCopies::~ReducedCopies() = default;

QRect ReducedCopies::CopyArea(const QRect& area, int level)
{
    return QRect(QPoint(area.left() >> level, area.top() >> level),
                 QPoint(area.right() >> level, area.bottom() >> level));
}

QRect ReducedCopies::PictureArea(const QRect& copyArea, int level)
{
    return QRect(QPoint(copyArea.left() << level, copyArea.top() << level),
                 QPoint(((copyArea.right() + 1) << level) - 1, ((copyArea.bottom() + 1) << level) - 1));
}

static QSize copySize(QSize picture, int level)
{
    return QSize(((picture.width() - 1) >> level) + 1, ((picture.height() - 1) >> level) + 1);
}

QImage* ReducedCopies::copy(int level)
{
    return level == 1 ? &m_half : &m_deeper->copies[size_t(level - 2)];
}

QRegion& ReducedCopies::stale(int level)
{
    return level == 1 ? m_halfStale : m_deeper->stale[size_t(level - 2)];
}

std::shared_ptr<ReducedCopies::Deeper> ReducedCopies::newDeeper(QSize size)
{
    auto deeper = std::make_shared<Deeper>();
    deeper->size = size;
    deeper->spare = m_spare;
    {
        std::lock_guard lock(m_spare->lock);
        if (m_spare->size == size)
            deeper->copies = std::move(m_spare->copies);
        m_spare->copies.clear();
    }
    try {
        for (int level = 2; level <= Deepest; ++level)
            if (deeper->copies.size() < size_t(level - 1))
                deeper->copies.push_back(NewImage(copySize(size, level)));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    deeper->stale.assign(Deepest - 1, QRegion(QRect(QPoint(), size)));
    return deeper;
}

bool ReducedCopies::makeCopies(int level)
{
    try {
        if (m_half.isNull()) {
            m_half = NewImage(copySize(m_size, 1));
            m_halfStale = QRect(QPoint(), m_size);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (level >= 2 && !m_deeper)
        m_deeper = newDeeper(m_size);
    return level < 2 || m_deeper;
}

void ReducedCopies::allStale()
{
    m_halfStale = QRect(QPoint(), m_size);
    m_deeper.reset();
}

const QImage* ReducedCopies::At(BandPool& pool, const QImage& picture, int level, const QRect& need)
{
    if (picture.size() != m_size) {
        m_size = picture.size();
        m_half = {};
        m_deeper.reset();
        m_halfOf = picture.constBits();
    }
    if (picture.constBits() != m_halfOf) { // a pass that wrote the half was for pixels not taken
        m_halfOf = picture.constBits();
        m_halfStale = QRect(QPoint(), m_size);
    }
    if (!makeCopies(level))
        return nullptr;
    if (!m_changed.isEmpty()) {
        m_halfStale += m_changed;
        if (m_deeper)
            for (QRegion& s : m_deeper->stale)
                s += m_changed;
        m_changed = {};
    }
    // Whole pixels of the copy asked for, which are whole pixels of each copy
    // above it. Each copy is worked out from the one above where it is stale
    // and needed, so the one above is needed there.
    std::vector<QRegion> needed(size_t(level) + 1);
    needed[size_t(level)] = PictureArea(CopyArea(need & picture.rect(), level), level) & picture.rect();
    for (int i = level; i > 1; --i)
        needed[size_t(i - 1)] = stale(i) & needed[size_t(i)];
    for (int i = 1; i <= level; ++i) {
        const QRegion due = stale(i) & needed[size_t(i)];
        const QImage& above = i == 1 ? picture : *copy(i - 1);
        for (const QRect& r : due)
            halve(pool, above, *copy(i), CopyArea(r, i));
        stale(i) -= due;
    }
    return copy(level);
}

bool ReducedCopies::Begin(const QImage& pixels, bool inPlace)
{
    Pass& p = m_pass;
    p.deeper.reset();
    p.half = {};
    p.rows.clear();
    const bool next = m_followNext.exchange(false);
    if ((!m_following && !next) || (inPlace && pixels.size() != m_size))
        return false;
    p.size = pixels.size();
    try {
        p.rows.reserve(size_t(pixels.height()) / FollowedChunk + 64);
        // Into a new picture: a half of its own, in the memory of the half let go where it fits.
        if (!inPlace)
            p.half = m_spareHalf.size() == copySize(p.size, 1) ? std::exchange(m_spareHalf, {})
                                                                 : NewImage(copySize(p.size, 1));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (inPlace && !makeCopies(1))
        return false;
    p.deeper = inPlace && m_deeper ? m_deeper : newDeeper(p.size);
    if (!p.deeper) {
        p.half = {};
        return false;
    }
    QImage& half = inPlace ? m_half : p.half;
    p.bits = pixels.constBits();
    p.bytesPerLine = pixels.bytesPerLine();
    p.inPlace = inPlace;
    p.copies = {half.bits()};
    p.lines = {half.bytesPerLine()};
    for (QImage& c : p.deeper->copies) {
        p.copies.push_back(c.bits());
        p.lines.push_back(c.bytesPerLine());
    }
    if (inPlace)
        m_halfOf = nullptr; // the half is being rewritten: of no pixels until the pass is taken
    return true;
}

void ReducedCopies::Written(int top, int bottom)
{
    Pass& p = m_pass;
    const int height = p.size.height();
    // Each copy's rows whose picture rows all lie in this band, from the copy above.
    const uchar* bits = p.bits;
    qsizetype line = p.bytesPerLine;
    QSize above = p.size;
    for (int level = 1; level <= Deepest; ++level) {
        const int span = 1 << level;
        const int first = (top + span - 1) / span;
        const int end = bottom == height ? (bottom + span - 1) / span : bottom / span;
        const QSize size = copySize(p.size, level);
        const qsizetype copyLine = p.lines[size_t(level - 1)];
        uchar* const to = p.copies[size_t(level - 1)];
        if (first < end)
            halveRows(bits, line, above, to, copyLine, 0, size.width() - 1, first, end);
        bits = to;
        line = copyLine;
        above = size;
    }
    std::lock_guard lock(p.lock);
    p.rows.push_back({top, bottom});
}

void ReducedCopies::passDone()
{
    Pass& p = m_pass;
    std::sort(p.rows.begin(), p.rows.end());
    int covered = 0;
    for (const auto& [top, bottom] : p.rows) {
        if (top != covered)
            break;
        covered = bottom;
    }
    if (covered != m_size.height()) { // some rows were not told: all is stale
        m_halfStale = QRect(QPoint(), m_size);
        for (QRegion& s : p.deeper->stale)
            s = QRect(QPoint(), m_size);
    } else {
        // A copy's row across the edge of two bands was written by neither.
        std::vector<QRegion> stale(Deepest);
        for (size_t i = 1; i < p.rows.size(); ++i)
            for (int level = 1; level <= Deepest; ++level) {
                const int edge = p.rows[i].first, span = 1 << level;
                if (edge % span)
                    stale[size_t(level - 1)] += QRect(0, edge / span * span, m_size.width(), span) & QRect(QPoint(), m_size);
            }
        m_halfStale = stale[0];
        for (int level = 2; level <= Deepest; ++level)
            p.deeper->stale[size_t(level - 2)] = stale[size_t(level - 1)];
    }
    m_changed = {};
    p.rows.clear();
}

void ReducedCopies::Rewritten(const QImage& pixels)
{
    Pass& p = m_pass;
    if (p.deeper && p.inPlace && p.bits == pixels.constBits()) {
        passDone();
        m_deeper = std::move(p.deeper);
        m_halfOf = pixels.constBits();
    } else {
        Changed(pixels.rect());
    }
    p.deeper.reset();
    p.half = {};
}

std::shared_ptr<FollowedState> ReducedCopies::Replaced(const QImage& pixels)
{
    Pass& p = m_pass;
    std::shared_ptr<FollowedState> old = std::move(m_deeper);
    m_size = pixels.size();
    if (p.deeper && !p.inPlace && p.bits == pixels.constBits()) {
        passDone();
        m_deeper = std::move(p.deeper);
        // The half of the pixels let go is of no use now but for its memory.
        m_spareHalf = std::exchange(m_half, std::move(p.half));
    } else {
        if (m_half.size() != copySize(m_size, 1))
            m_half = {};
        allStale();
        m_changed = {};
    }
    p.deeper.reset();
    p.half = {};
    m_halfOf = pixels.constBits();
    return old;
}

std::shared_ptr<FollowedState> ReducedCopies::Traded(const QImage& pixels, std::shared_ptr<FollowedState> kept)
{
    std::shared_ptr<FollowedState> old = std::move(m_deeper);
    m_size = pixels.size();
    if (m_half.size() != copySize(m_size, 1))
        m_half = {};
    allStale();
    auto deeper = std::static_pointer_cast<Deeper>(std::move(kept));
    if (deeper && deeper->size == m_size)
        m_deeper = std::move(deeper);
    m_changed = {};
    m_halfOf = pixels.constBits();
    return old;
}
