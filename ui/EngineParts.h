#pragma once

class MainBackgroundThread;
class QThread;
class QTimer;

// The engine object, the thread it runs in and the timer that starts it there. The main window
// creates them without a parent; they outlive it, and main frees them once the event loop has
// returned.
struct EngineParts
{
    MainBackgroundThread *engine = nullptr;
    QThread *thread = nullptr;
    QTimer *startTimer = nullptr;

    // Ends the engine's thread, which sends every open device a zero force and closes it, then
    // frees the engine (ending the HID library), the thread and the timer. Call once.
    void release();
};
