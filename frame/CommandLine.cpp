#include "frame/CommandLine.h"

#include "core/files/FileNames.h"
#include "core/tools/ToolTable.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace {

// The keys the help lists after the options.
struct Key {
    QString keys;
    const char* does;
};
const Key Keys[] = {
    {"Ctrl+N", "File > New."},
    {"Ctrl+O", "File > Open."},
    {"Ctrl+S, Ctrl+Shift+S", "File > Save as..."},
    {"Ctrl+Q", "File > Exit."},
    {"Enter", "Press the focused button or swatch; Ok in a dialog when no button has the focus."},
    {"Space", "Press the focused button or swatch."},
    {"Escape", "Cansel in the New and Size dialogs; close the Text and Palette dialogs."},
    {"Ctrl+F4, Ctrl+W", "Close the active dialog (not the image window: \"X\" closes it)."},
    {"Tab, Shift+Tab", "The next or previous control: toolbox, the active child window, the scale box."},
    {"Ctrl+Tab, Ctrl+Shift+Tab", "The next or previous child window."},
    {"[, ]", "Move the size bar by 1, with Shift by 10; not in a text box."},
    {"1 to " + QString::number(ToolCount), "Choose the tool of that number, as its toolbox button does; not in a text box."},
    {"Arrows, PgUp, PgDown", "Move the focused bar by 1, or by a tenth of its range; in the scale box, the next zoom step."},
    {"Home, End", "Move the focused bar to its ends."},
    {"Wheel, Shift+Wheel", "Scroll the workspace 60 pixels a notch, up and down, left and right; over a bar, move it by 1."},
    {"Ctrl+Wheel", "Zoom the picture in and out about the point under the pointer."},
    {"Ctrl++, Ctrl+=, Ctrl+-", "Zoom in and out about the middle of what shows, 3 % to 3200 %."},
    {"Ctrl+0", "Show the picture at 100 %."},
    {"Ctrl+9", "The largest zoom at which the whole image window fits the workspace, in its corner."},
    {"Ctrl+C", "Copy the whole picture to the clipboard."},
    {"Ctrl+V", "Paste the clipboard's picture in place of this one, or open the file it names."},
    {"Ctrl+Z", "Undo the last change to the picture."},
    {"Ctrl+Shift+Z, Ctrl+Y", "Redo what was undone."},
    {"Alt+F", "The File menu and the Filter menu, in turn."},
    {"Alt+P", "The Picture menu."},
};

QString helpText(const QCommandLineParser& parser, const QString& program)
{
    // Without an application object Qt cannot name the program itself.
    QString text = parser.helpText().replace("<executable_name>", program);
    text.insert(text.indexOf('\n') + 1,
                "  or:  " + program + " --apply COMMANDS [--strength N] [--primary RRGGBB] -o OUT IN\n");
    int width = 0;
    for (const Key& k : Keys)
        width = std::max(width, int(k.keys.size()));
    text += "\nKeys:\n";
    for (const Key& k : Keys)
        text += QString("  %1  %2\n").arg(k.keys, -width).arg(k.does);
    // The manual page is made from this text: each heading becomes a section.
    text += QString(R"(
Batch mode:
  With --apply the program opens no window and needs no display. IN is read as
  File > Open reads a picture, the commands run with the size bar's value N
  (default 5) and the primary colour (default black), and OUT is written as
  File > Save as... writes a picture. A run that succeeds prints nothing. An
  unknown command, a strength outside 1 to 200, a bad colour, or a picture
  that cannot be read or written is reported on standard error, and then
  nothing is written.

Exit status:
  0  The windows were closed, the help or the version was shown, or a batch
     run wrote OUT.
  1  A batch run failed, or the windows could not start: there was no
     display, or not enough memory or threads for them (said in one line).
  2  The command line was wrong; the usage went to standard error.

Files:
  Temp.bmp  The scratch file of the "Sea2" family, a copy of the picture as it
            was before the effect, never deleted. It is written in the
            program's folder only where that folder belongs to the user
            running the program and the user is not root (a build tree, a
            portable copy); otherwise (an installed program, as in /usr/bin
            or /opt, a folder of someone else's, any run as root), or where
            it cannot be written there, in the user's cache folder
            ~/.cache/tintora ($XDG_CACHE_HOME/tintora). Where it can be
            written in neither, the effect does not run.

Examples:
  %1 photo.jpg
                      Open photo.jpg in the image window.
  %1 --apply "RGB2,Sea2 XY" --strength 40 -o out.bmp photo.jpg
                      Run "RGB2", then "Sea2 XY", on photo.jpg with the size
                      bar at 40 and write the result to out.bmp.
)").arg(program);
    return text;
}

// File names in the text come out with the bytes they were typed with.
int print(std::FILE* stream, const QString& text, int status)
{
    // The status is handed back so that a caller can print and set the exit status in one
    // expression.
    std::fputs(EncodeFileName(text).constData(), stream);
    return status;
}

// Whether text is a whole number as typed in digits alone: no space, no sign,
// no digit of another script.
bool digitsOnly(const QString& text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

// Whether the name's last part is no file's: it ends in "/", ".", or "..".
bool namesAFolder(const QString& name)
{
    const QString last = name.section('/', -1);
    return last.isEmpty() || last == "." || last == "..";
}

// The job as the options give it; a strength outside the int's range or a
// value that is no colour ends the run with status 1, as a failed command would.
std::optional<BatchJob> batchJob(const QString& commands, const QString& strength,
                                 const QString& primary, const QString& in, const QString& out,
                                 std::optional<int>* exitStatus)
{
    BatchJob job;
    job.commands = commands.split(',');
    bool fits = false;
    job.strength = strength.toInt(&fits);
    if (!fits) {
        *exitStatus = print(stderr, QString("The strength %1 lies outside 1 to 200.\n").arg(strength), 1);
        return std::nullopt;
    }
    // RRGGBB as written on the web; a colour value keeps red in its low byte.
    const bool hex = primary.size() == 6 && std::all_of(primary.begin(), primary.end(), [](QChar c) {
        return QStringView(u"0123456789abcdefABCDEF").contains(c); // no digit of another script
    });
    if (!hex) {
        *exitStatus = print(stderr, QString("The colour \"%1\" is not six hex digits RRGGBB.\n").arg(primary), 1);
        return std::nullopt;
    }
    const uint rgb = primary.toUInt(nullptr, 16);
    job.primary = RGB(int(rgb >> 16), int(rgb >> 8 & 0xff), int(rgb & 0xff));
    job.input = in;
    job.output = out;
    return job;
}

// Qt names an unknown option without the dashes it was typed with.
QString parseMistake(const QCommandLineParser& parser, const QStringList& arguments)
{
    // Unknown names are looked at first because they can be quoted back; other mistakes, such as a
    // missing value, keep the parser's own wording.
    QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty())
        return parser.errorText();
    for (QString& name : unknown) {
        const QString asLong = "--" + name;
        // A name counts as long when an argument is "--name" or starts with "--name=". So
        // "--size=3" is quoted as '--size', while "-x" matches neither form and is quoted as '-x'.
        const bool typedLong = std::any_of(arguments.begin(), arguments.end(), [&asLong](const QString& a) {
            return a == asLong || a.startsWith(asLong + '=');
        });
        name = "'" + (typedLong ? asLong : "-" + name) + "'";
    }
    return (unknown.size() == 1 ? "Unknown option " : "Unknown options ") + unknown.join(", ") + ".";
}

// Holds the option by reference, so it must not outlive the option; the list made in
// ReadCommandLine lasts for one call.
struct NamedOption {
    const QCommandLineOption& option;
    const char* name;
};

// The first option given more than once, or empty: the later would silently win.
QString givenTwice(const QCommandLineParser& parser, std::initializer_list<NamedOption> options)
{
    // values() lists the default when an option was not given, which counts as one, so only a real
    // repetition exceeds 1.
    for (const NamedOption& o : options)
        if (parser.values(o.option).size() > 1)
            return o.name;
    return {};
}

} // namespace

CommandLine ReadCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << DecodeFileName(argv[i]);
    const QString program = QFileInfo(arguments.value(0, "tintora")).fileName();

    QCommandLineParser parser;
    parser.setApplicationDescription("Tintora 7.0, a small paint program.");
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the program's version and exit.");
    const QCommandLineOption apply(
        "apply",
        "Without a window: read IN, run the Filter-menu COMMANDS on it in order as the menu "
        "would (captions separated by commas, such as \"RGB2,Sea2 XY\"), write OUT as a "
        "24-bit bitmap.",
        "COMMANDS");
    const QCommandLineOption strength("strength", "The size bar's value for --apply, 1 to 200 in digits.",
                                      "N", "5");
    const QCommandLineOption primary("primary", "The primary colour for --apply.", "RRGGBB",
                                     "000000");
    const QCommandLineOption output("o", "Where --apply writes its picture.", "OUT");
    parser.addOptions({help, version, apply, strength, primary, output});
    parser.addPositionalArgument(
        "FILE", "A picture to open at start as File > Open would: BMP, JPEG, GIF, ICO or PNG; "
                "with --apply, the picture IN to read.",
        "[FILE]");

    CommandLine line;
    QString mistake;
    if (!parser.parse(arguments))
        mistake = parseMistake(parser, arguments);
    else if (const QString twice = givenTwice(parser, {{apply, "--apply"}, {strength, "--strength"},
                                                       {primary, "--primary"}, {output, "-o"}});
             !twice.isEmpty())
        mistake = twice + " is given more than once.";
    else if (parser.positionalArguments().size() > 1)
        mistake = "One FILE at most.";
    else if (parser.isSet(apply) && (!parser.isSet(output) || parser.positionalArguments().isEmpty()))
        mistake = "--apply needs -o OUT and IN.";
    else if (parser.isSet(apply) && namesAFolder(parser.value(output)))
        mistake = QString("-o \"%1\" names a folder; OUT is the file to write.").arg(parser.value(output));
    else if (parser.isSet(apply) && !digitsOnly(parser.value(strength)))
        mistake = QString("--strength \"%1\" is not a whole number in digits.").arg(parser.value(strength));
    else if (!parser.isSet(apply) &&
             (parser.isSet(strength) || parser.isSet(primary) || parser.isSet(output)))
        mistake = "--strength, --primary and -o go with --apply.";
    if (!mistake.isEmpty())
        line.exitStatus =
            print(stderr, program + ": " + mistake + "\n\n" + helpText(parser, program), 2);
    else if (parser.isSet(help))
        line.exitStatus = print(stdout, helpText(parser, program), 0);
    else if (parser.isSet(version))
        line.exitStatus = print(stdout, "Tintora 7.0\n", 0);
    else if (parser.isSet(apply))
        line.batch = batchJob(parser.value(apply), parser.value(strength), parser.value(primary),
                              parser.positionalArguments().value(0), parser.value(output),
                              &line.exitStatus);
    else
        line.file = parser.positionalArguments().value(0);
    return line;
}
