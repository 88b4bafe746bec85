#include "frame/Application.h"
#include "frame/CommandLine.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const CommandLine line = ReadCommandLine(argc, argv);
    if (line.exitStatus)
        return *line.exitStatus;
    // The command line has been read; Qt gets none of it, so no option of its own
    // can slip past the one above.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    SetUpApplication(app);
    StartUp(line.file);
    return app.exec();
}
