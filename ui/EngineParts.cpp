/*
 * Releases the parts in an order that stops the thread and waits for it before deleting the engine
 * it runs.
 */
#include "EngineParts.h"

#include "MainBackgroundThread.h"

#include <QThread>
#include <QTimer>

void EngineParts::release()
{
    delete startTimer;
    startTimer = nullptr;
    if (thread) {
        thread->quit();
        // The engine is deleted only after the thread has returned.
        thread->wait();
    }
    delete engine;
    engine = nullptr;
    delete thread;
    thread = nullptr;
}
