/*
 * Starts the Qt GUI: shows the main window, sets an 11-pixel application font, then runs the event
 * loop.
 */
#include "MainWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    MainWindow window;
    window.show();
    QFont font = QApplication::font();
    font.setPixelSize(11);
    QApplication::setFont(font);
    return application.exec();
}
