#include "core/commands/FilterCommands.h"

#include "core/effects/Sea.h"
#include "core/effects/Sea2.h"
#include "core/effects/Stamp.h"
#include "core/effects/StampPictures.h"
#include "core/files/ScratchFile.h"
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

FilterSettings::FilterSettings() : sun(&SunPicture()), disc(&DiscPicture()) {}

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

// The command rewrites a copy of the picture, which then replaces it.
template <class Work> static EditResult onCopy(Picture& picture, Work work)
{
    return picture.Edit([&](const QImage& before) {
        QImage result = copyOf(before);
        work(result);
        return result;
    });
}

static EditResult stamp(Picture& picture, const QImage& stampPicture)
{
    return picture.Edit(StampArea(picture.size(), stampPicture.size()),
                        [&](QImage& image) { Stamp(image, stampPicture); });
}

// Freezes the picture through the scratch file, then rebuilds it from that copy.
static EditResult sea2(Picture& picture, int strength, Sea2Mode mode, Picture* holder)
{
    QString error;
    const QImage copy = FreezeThroughScratchFile(picture.Image(), ScratchFolders(), &error);
    if (copy.isNull())
        return {error};
    if (holder)
        if (EditResult held = holder->Replace(copy); !held)
            return held;
    return onCopy(picture, [&](QImage& image) { Sea2(image, copy, strength, mode); });
}

EditResult RunFilterCommand(Picture& picture, FilterCommand command, const FilterSettings& settings)
{
    const int s = settings.strength;
    switch (command) {
    case FilterCommand::UndoColors:
        return onCopy(picture, [](QImage& image) { UndoColorsFilter(image); });
    case FilterCommand::Red:
        return onCopy(picture, [s](QImage& image) { TintFilter(image, Channel::Red, s); });
    case FilterCommand::Green:
        return onCopy(picture, [s](QImage& image) { TintFilter(image, Channel::Green, s); });
    case FilterCommand::Blue:
        return onCopy(picture, [s](QImage& image) { TintFilter(image, Channel::Blue, s); });
    case FilterCommand::RGB1: // keeps the dominant channel as it is: no strength
        return onCopy(picture,
                      [](QImage& image) { DominantFilter(image, 0, OtherChannels::GreyLevel); });
    case FilterCommand::RGB2:
        return onCopy(picture,
                      [s](QImage& image) { DominantFilter(image, s, OtherChannels::GreyLevel); });
    case FilterCommand::RGB3:
        return onCopy(picture,
                      [s](QImage& image) { DominantFilter(image, s, OtherChannels::Keep); });
    case FilterCommand::ThreeColor1:
        return onCopy(picture, [](QImage& image) { ThreeColorFilter(image, PrimaryLevel::Own); });
    case FilterCommand::ThreeColor2:
        return onCopy(picture,
                      [](QImage& image) { ThreeColorFilter(image, PrimaryLevel::Fixed128); });
    case FilterCommand::Color: {
        const ColorValue primary = settings.primary;
        return onCopy(picture, [primary](QImage& image) { BlendFilter(image, primary); });
    }
    case FilterCommand::Sun:
        return stamp(picture, *settings.sun);
    case FilterCommand::Disc:
        // Centred by the sun's size; both pictures are 100 x 100.
        return stamp(picture, *settings.disc);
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
