#include "ui/help.h"
#include "ui/orvana1.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    auto mainWindow = std::make_unique<TfOrvana1>();
    fOrvana1 = mainWindow.get();
    // "End program" in the error dialog while the window was being created.
    if (mainWindow->EndRequested())
        return 1;

    auto helpWindow = std::make_unique<TfHelp>();
    fHelp = helpWindow.get();

    mainWindow->show();
    return application.exec();
}
