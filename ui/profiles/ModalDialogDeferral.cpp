/*
 * Holds one waiting call and runs it once no modal dialog is active. run replaces the waiting call
 * and tries at once. retry either runs the call or watches the active modal dialog, whose Hide
 * event or destruction queues another retry, so nested dialogs are waited out one after another.
 */
#include "ModalDialogDeferral.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

ModalDialogDeferral::ModalDialogDeferral(QObject *parent) : QObject(parent) {}

void ModalDialogDeferral::run(std::function<void()> call)
{
    pending = std::move(call);
    retry();
}

void ModalDialogDeferral::cancel()
{
    pending = nullptr;
}

bool ModalDialogDeferral::eventFilter(QObject *watched, QEvent *event)
{
    // Returning false lets the dialog still receive every event.
    if (watched == watchedDialog && event->type() == QEvent::Hide)
        retryLater();
    return false;
}

void ModalDialogDeferral::watch(QWidget *dialog)
{
    if (dialog == watchedDialog)
        return;
    if (watchedDialog) {
        watchedDialog->removeEventFilter(this);
        disconnect(watchedDialog, nullptr, this, nullptr);
    }
    watchedDialog = dialog;
    if (!dialog)
        return;
    dialog->installEventFilter(this);
    connect(dialog, &QObject::destroyed, this, &ModalDialogDeferral::retryLater);
}

void ModalDialogDeferral::retryLater()
{
    // The dialog hides before exec() returns; whoever opened it finishes (a Cancel restores the
    // record it edited) before a queued call runs.
    QMetaObject::invokeMethod(this, &ModalDialogDeferral::retry, Qt::QueuedConnection);
}

void ModalDialogDeferral::retry()
{
    if (!pending)
        return;
    if (QWidget *dialog = QApplication::activeModalWidget()) {
        watch(dialog);
        return;
    }
    watch(nullptr);
    // The call is moved out and pending is cleared before it runs, so a call that itself calls run
    // keeps its new waiting call.
    const std::function<void()> call = std::move(pending);
    pending = nullptr;
    call();
}
