#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// Runs a call at once, or, while a modal dialog is open, after the last one has closed and the
// code that opened it has returned to the event loop. Only the newest waiting call runs.
class ModalDialogDeferral : public QObject
{
    Q_OBJECT

public:
    explicit ModalDialogDeferral(QObject *parent);

    void run(std::function<void()> call);
    // Drops the waiting call, if any.
    void cancel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *dialog);
    void retryLater();
    void retry();

    std::function<void()> pending;
    QPointer<QWidget> watchedDialog;
};
