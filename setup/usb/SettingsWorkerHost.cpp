#include "SettingsWorkerHost.h"

#include "SettingsUiBackgroundThread.h"

#include <libusb.h>

#include <QThread>
#include <QTimer>

SettingsWorkerHost::SettingsWorkerHost() : usbLibraryStarted(libusb_init(nullptr) == LIBUSB_SUCCESS)
{
}

SettingsWorkerHost::~SettingsWorkerHost()
{
    shutdown();
}

void SettingsWorkerHost::run(SettingsUiBackgroundThread *worker)
{
    if (!usbLibraryStarted || workerThread)
        return;
    runningWorker = worker;
    // Posted to the worker, so it is delivered in the worker's thread after the move.
    QTimer::singleShot(0, worker, &SettingsUiBackgroundThread::start);
    workerThread = new QThread;
    workerThread->start(QThread::InheritPriority);
    worker->moveToThread(workerThread);
}

void SettingsWorkerHost::shutdown()
{
    if (workerThread) {
        // A timer can only be stopped from its own thread.
        if (runningWorker)
            QMetaObject::invokeMethod(runningWorker, &SettingsUiBackgroundThread::stop,
                                      Qt::BlockingQueuedConnection);
        workerThread->quit();
        workerThread->wait();
        delete workerThread;
        workerThread = nullptr;
        runningWorker = nullptr;
    }
    if (usbLibraryStarted) {
        libusb_exit(nullptr);
        usbLibraryStarted = false;
    }
}
