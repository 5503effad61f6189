#pragma once

#include "EngineParts.h"

#include <QIcon>
#include <QMainWindow>

class BoundedHttpGet;
class MainBackgroundThread;
class QThread;
class QTimer;
class Ui_MainWindow;

// The force program's window: the profile editor and the status panel, wired to the engine that
// runs in a thread of its own. Asks the maker's site once for a newer build.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // What the window started but does not own; see EngineParts.
    EngineParts engineParts() const { return {engine, engineThread, engineStartTimer}; }

private:
    void connectPanels();
    void startEngine();
    void checkForUpdates();
    void handleUpdateReply();

    Ui_MainWindow *ui;
    QIcon icon;
    // The update check under way, a child of the window; null when none is outstanding.
    BoundedHttpGet *pendingUpdateReply = nullptr;
    MainBackgroundThread *engine = nullptr;
    QThread *engineThread = nullptr;
    QTimer *engineStartTimer = nullptr;
};
