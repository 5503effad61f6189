/*
 * Opens a window sized to fit the screen's available area and centred on it. showWindowOn measures
 * the frame after showing the window, limits the client size with firstWindowSize, then centres
 * the framed window with centredWindowPosition.
 */
#include "WindowPlacement.h"

#include <QWidget>

QPoint centredWindowPosition(const QRect &availableArea, const QSize &windowSize)
{
    return {availableArea.x() + (availableArea.width() - windowSize.width()) / 2,
            availableArea.y() + (availableArea.height() - windowSize.height()) / 2};
}

QSize firstWindowSize(const QRect &availableArea, const QSize &frameSize, const QSize &wantedSize)
{
    return wantedSize.boundedTo(availableArea.size() - frameSize);
}

void showWindowOn(QWidget &window, const QRect &availableArea)
{
    window.show();
    // The frame is known only after show has added decorations; for example, a frame of 1288x830
    // minus a geometry of 1280x800 gives 8x30.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    window.resize(
        firstWindowSize(availableArea, frame, window.sizeHint().expandedTo(window.size())));
    window.move(centredWindowPosition(availableArea, window.frameGeometry().size()));
}
