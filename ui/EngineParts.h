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

    // Ends the engine's thread, unless the application's quit already did: the engine then sends
    // every open device a zero force, closes it and ends the HID library. Then frees the engine,
    // the thread and the timer. Call once.
    void release();
};
