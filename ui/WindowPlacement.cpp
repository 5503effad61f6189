#include "WindowPlacement.h"

QPoint centredWindowPosition(const QRect &availableArea, const QSize &windowSize)
{
    return {availableArea.x() + (availableArea.width() - windowSize.width()) / 2,
            availableArea.y() + (availableArea.height() - windowSize.height()) / 2};
}
