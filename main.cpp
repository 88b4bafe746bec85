#include "frame/Application.h"
#include "windows/Forms.h"
#include "windows/image/Form1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    // The image window is the start-up window; referring to it brings up the frame first.
    Window<Form1>();
    return app.exec();
}
