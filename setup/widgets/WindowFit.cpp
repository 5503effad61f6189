/*
 * Caps the layout's preferred size at the screen's available area less the frame.
 */
#include "WindowFit.h"

#include <QScreen>
#include <QWidget>

QSize sizeWithinScreen(const QWidget &window)
{
    const QSize frame = window.frameGeometry().size() - window.size();
    return window.sizeHint().boundedTo(window.screen()->availableGeometry().size() - frame);
}
