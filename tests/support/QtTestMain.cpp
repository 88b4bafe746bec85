#include "frame/Application.h"
#include "frame/QtSetUp.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    PrepareQt();
    // The tests drive Qt's own file dialogs, whatever the desktop offers.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
