/*
 * Shows the main window in the primary screen's available area, runs the event loop, then releases
 * the window's engine parts before returning the loop's result.
 */
#include "MainWindow.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    MainWindow window;
    showWindowOn(window, QGuiApplication::primaryScreen()->availableGeometry());
    const int result = application.exec();
    window.engineParts().release();
    return result;
}
