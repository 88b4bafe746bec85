#pragma once
// The commands of the Filter menu, as the menu and the command line run them on
// a picture: each through the picture's one edit path, so that a command that
// cannot have its memory leaves the picture as it was and is one step of its history.

#include "core/picture/ColorValue.h"
#include "core/picture/Picture.h"

#include <QImage>
#include <QStringView>
#include <optional>

enum class FilterCommand {
    UndoColors, Red, Green, Blue, RGB1, RGB2, RGB3, ThreeColor1, ThreeColor2,
    Color, Sun, Disc, Sea, Sea2XY, Sea2X, Sea2Y, UnSea2,
};

// The menu captions, in menu order.
struct FilterCaption {
    FilterCommand command;
    const char* caption;
};
extern const FilterCaption FilterCaptions[17];
std::optional<FilterCommand> FilterCommandNamed(QStringView caption);

// What the commands read at the moment they run.
struct FilterSettings {
    int strength = 5;       // the size bar's value, 1 to 200
    ColorValue primary = 0; // the primary colour
    // The stamp pictures; the built-in ones where none is given.
    const QImage* sun = nullptr;
    const QImage* disc = nullptr;
    // Where the "Sea2" family puts the frozen copy it works from, if anywhere.
    Picture* frozenCopy = nullptr;
};

EditResult RunFilterCommand(Picture& picture, FilterCommand command, const FilterSettings& settings);
