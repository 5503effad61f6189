#include "MainWindow.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    MainWindow window;
    window.show();
    window.move(centredWindowPosition(QGuiApplication::primaryScreen()->availableGeometry(),
                                      window.geometry().size()));
    const int result = application.exec();
    window.engineParts().release();
    return result;
}
