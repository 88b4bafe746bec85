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
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(
        "FILE", "A picture to open at start as File > Open would: BMP, JPEG, GIF, ICO or PNG.",
        "[FILE]");

    CommandLine line;
    QString mistake;
    if (!parser.parse(arguments))
        mistake = parser.errorText();
    else if (parser.positionalArguments().size() > 1)
        mistake = "One FILE at most.";
    if (!mistake.isEmpty())
        line.exitStatus =
            print(stderr, program + ": " + mistake + "\n\n" + helpText(parser, program), 2);
    else if (parser.isSet(help))
        line.exitStatus = print(stdout, helpText(parser, program), 0);
    else if (parser.isSet(version))
        line.exitStatus = print(stdout, "Tintora 7.0\n", 0);
    else
        line.file = parser.positionalArguments().value(0);
    return line;
}
