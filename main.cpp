#include "core/files/FileNames.h"
#include "frame/Application.h"
#include "frame/CommandLine.h"
#include "frame/QtSetUp.h"
#include "frame/StartUpChecks.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    const CommandLine line = ReadCommandLine(argc, argv);
    if (line.exitStatus)
        return *line.exitStatus;
    // The command line has been read; Qt gets none of it, so no option of its own
    // can slip past the one above.
    int qtArgc = 1;
    if (line.batch) {
        // No window and no display: the picture commands need no more than the core.
        QCoreApplication app(qtArgc, argv);
        app.setApplicationName("tintora");
        PrepareQt();
        const BatchResult result = RunBatch(*line.batch);
        for (const QString& text : {result.warning, result.error})
            if (!text.isEmpty())
                std::fprintf(stderr, "%s\n", EncodeFileName(text).constData()); // names as typed
        return result.error.isEmpty() ? 0 : 1;
    }
    CheckRoomForQt();
    BeginOpeningDisplay();
    QApplication app(qtArgc, argv);
    EndOpeningDisplay();
    SetUpApplication(app);
    StartUp(line.file);
    return app.exec();
}
