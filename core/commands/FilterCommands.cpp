#include "core/commands/FilterCommands.h"

#include "core/effects/Sea.h"
#include "core/effects/Sea2.h"
#include "core/effects/Stamp.h"
#include "core/effects/StampPictures.h"
#include "core/files/ScratchFile.h"
#include "core/files/ScratchWriter.h"
#include "core/filters/ColorFilters.h"
#include "core/picture/Memory.h"
#include "core/picture/BandPool.h"

#include <cstring>

const FilterCaption FilterCaptions[17] = {
    {FilterCommand::UndoColors, "Undo colors"}, {FilterCommand::Red, "RED1"},
    {FilterCommand::Green, "Green1"},           {FilterCommand::Blue, "Blue1"},
    {FilterCommand::RGB1, "RGB1"},              {FilterCommand::RGB2, "RGB2"},
    {FilterCommand::RGB3, "RGB3"},              {FilterCommand::ThreeColor1, "3-Color1"},
    {FilterCommand::ThreeColor2, "3-Color2"},   {FilterCommand::Color, "Color"},
    {FilterCommand::Sun, "Le Solei"},           {FilterCommand::Disc, "Circle"},
    {FilterCommand::Sea, "Sea"},                {FilterCommand::Sea2XY, "Sea2 XY"},
    {FilterCommand::Sea2X, "Sea2 X"},           {FilterCommand::Sea2Y, "Sea2 Y"},
    {FilterCommand::UnSea2, "Undo Sea2"},
};

std::optional<FilterCommand> FilterCommandNamed(QStringView caption)
{
    for (const FilterCaption& c : FilterCaptions)
        if (caption == QLatin1String(c.caption))
            return c.command;
    return std::nullopt;
}

// A new image holding the same pixels, copied in bands of rows.
static QImage copyOf(const QImage& picture)
{
    QImage copy = NewImage(picture.size());
    const qsizetype bytesPerLine = picture.bytesPerLine();
    Q_ASSERT(copy.bytesPerLine() == bytesPerLine);
    const uchar* from = picture.constBits();
    uchar* to = copy.bits();
    InBands(picture.height(), picture.width(), [&](int top, int bottom) {
        std::memcpy(to + top * bytesPerLine, from + top * bytesPerLine,
                    size_t(bottom - top) * bytesPerLine);
    });
    return copy;
}

// A colour filter writes the new picture straight from the old one: one pass, no copy.
template <class Filter> static EditResult recolour(Picture& picture, Filter filter)
{
    return picture.Edit([&](const QImage& before) {
        QImage result = NewImage(before.size());
        filter(before, result);
        return result;
    });
}

static EditResult stamp(Picture& picture, const QImage& stampPicture)
{
    return picture.Edit(StampArea(picture.size(), stampPicture.size()),
                        [&](QImage& image) { Stamp(image, stampPicture); });
}

// Freezes the picture, then rebuilds it from that copy. The scratch file gets
// the same copy on the writer's thread: the save keeps every colour, so the file
// read back would give exactly these pixels, and the walk need not wait for it.
static EditResult sea2(Picture& picture, int strength, Sea2Mode mode, Picture* holder)
{
    const QImage frozen = picture.Image();
    TheScratchWriter().Write(frozen, ScratchFolders());
    if (holder)
        if (EditResult held = holder->Replace(frozen); !held)
            return held;
    return picture.Edit([&](const QImage& before) {
        // "Undo Sea2" writes every pixel; the others keep what nothing lands on.
        QImage result = mode == Sea2Mode::Undo ? NewImage(before.size()) : copyOf(before);
        Sea2(result, frozen, strength, mode);
        return result;
    });
}

EditResult RunFilterCommand(Picture& picture, FilterCommand command, const FilterSettings& settings)
{
    const int s = settings.strength;
    const ColorValue primary = settings.primary;
    using Q = const QImage&;
    switch (command) {
    case FilterCommand::UndoColors:
        return recolour(picture, [](Q from, QImage& to) { UndoColorsFilter(from, to); });
    case FilterCommand::Red:
        return recolour(picture, [s](Q from, QImage& to) { TintFilter(from, to, Channel::Red, s); });
    case FilterCommand::Green:
        return recolour(picture, [s](Q from, QImage& to) { TintFilter(from, to, Channel::Green, s); });
    case FilterCommand::Blue:
        return recolour(picture, [s](Q from, QImage& to) { TintFilter(from, to, Channel::Blue, s); });
    case FilterCommand::RGB1: // keeps the dominant channel as it is: no strength
        return recolour(picture, [](Q from, QImage& to) {
            DominantFilter(from, to, 0, OtherChannels::GreyLevel);
        });
    case FilterCommand::RGB2:
        return recolour(picture, [s](Q from, QImage& to) {
            DominantFilter(from, to, s, OtherChannels::GreyLevel);
        });
    case FilterCommand::RGB3:
        return recolour(picture,
                        [s](Q from, QImage& to) { DominantFilter(from, to, s, OtherChannels::Keep); });
    case FilterCommand::ThreeColor1:
        return recolour(picture,
                        [](Q from, QImage& to) { ThreeColorFilter(from, to, PrimaryLevel::Own); });
    case FilterCommand::ThreeColor2:
        return recolour(picture,
                        [](Q from, QImage& to) { ThreeColorFilter(from, to, PrimaryLevel::Fixed128); });
    case FilterCommand::Color:
        return recolour(picture, [primary](Q from, QImage& to) { BlendFilter(from, to, primary); });
    case FilterCommand::Sun:
        return stamp(picture, settings.sun ? *settings.sun : SunPicture());
    case FilterCommand::Disc:
        // Centred by the sun's size; both pictures are 100 x 100.
        return stamp(picture, settings.disc ? *settings.disc : DiscPicture());
    case FilterCommand::Sea:
        return picture.Edit([s](const QImage& before) { return SeaOf(before, s); });
    case FilterCommand::Sea2XY:
        return sea2(picture, s, Sea2Mode::XY, settings.frozenCopy);
    case FilterCommand::Sea2X:
        return sea2(picture, s, Sea2Mode::X, settings.frozenCopy);
    case FilterCommand::Sea2Y:
        return sea2(picture, s, Sea2Mode::Y, settings.frozenCopy);
    case FilterCommand::UnSea2:
        return sea2(picture, s, Sea2Mode::Undo, settings.frozenCopy);
    }
    return {};
}
