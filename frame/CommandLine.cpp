#include "frame/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace {

// The keys the help lists after the options.
struct Key {
    const char* keys;
    const char* does;
};
const Key Keys[] = {
    {"Ctrl+N", "File > New."},
    {"Ctrl+O", "File > Open."},
    {"Ctrl+S, Ctrl+Shift+S", "File > Save as..."},
    {"Ctrl+Q", "File > Exit."},
    {"Enter, Escape", "Ok and Cansel in the New and Size dialogs; Enter is Ok in the Text dialog."},
    {"Wheel, Shift+Wheel", "Scroll the workspace up and down, left and right, 60 pixels a notch."},
    {"Ctrl+Wheel", "Zoom the picture in and out about the point under the pointer."},
    {"Ctrl++, Ctrl+=, Ctrl+-", "Zoom in and out about the middle of what shows, 3 % to 3200 %."},
    {"Ctrl+0", "Show the picture at 100 %."},
    {"Ctrl+9", "The largest zoom at which the whole image window fits the workspace."},
    {"Ctrl+Z", "Undo the last change to the picture."},
    {"Ctrl+Shift+Z, Ctrl+Y", "Redo what was undone."},
    {"Alt+F", "The File menu and the Filter menu, in turn."},
    {"Alt+P", "The Picture menu."},
};

QString helpText(const QCommandLineParser& parser, const QString& program)
{
    // Without an application object Qt cannot name the program itself.
    QString text = parser.helpText().replace("<executable_name>", program);
    int width = 0;
    for (const Key& k : Keys)
        width = std::max(width, int(qstrlen(k.keys)));
    text += "\nKeys:\n";
    for (const Key& k : Keys)
        text += QString("  %1  %2\n").arg(QString(k.keys), -width).arg(k.does);
    return text;
}

int print(std::FILE* stream, const QString& text, int status)
{
    std::fputs(qPrintable(text), stream);
    return status;
}

// The job as the options give it; a value that is no number or no colour ends
// the run with status 1, as a failed command would.
std::optional<BatchJob> batchJob(const QString& commands, const QString& strength,
                                 const QString& primary, const QString& in, const QString& out,
                                 std::optional<int>* exitStatus)
{
    BatchJob job;
    job.commands = commands.split(',');
    bool number = false;
    job.strength = strength.toInt(&number);
    if (!number) {
        *exitStatus = print(stderr, QString("The strength \"%1\" is no whole number.\n").arg(strength), 1);
        return std::nullopt;
    }
    // RRGGBB as written on the web; a colour value keeps red in its low byte.
    const bool hex = primary.size() == 6 && std::all_of(primary.begin(), primary.end(), [](QChar c) {
        return c.isDigit() || (c.toLower() >= 'a' && c.toLower() <= 'f');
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

} // namespace

CommandLine ReadCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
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
    const QCommandLineOption strength("strength", "The size bar's value for --apply, 1 to 200.",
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
        mistake = parser.errorText();
    else if (parser.positionalArguments().size() > 1)
        mistake = "One FILE at most.";
    else if (parser.isSet(apply) && (!parser.isSet(output) || parser.positionalArguments().isEmpty()))
        mistake = "--apply needs -o OUT and IN.";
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
