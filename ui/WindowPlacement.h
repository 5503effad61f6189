#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of the given size sits centred on a screen's available area. The area's own
// origin counts: a screen right of or below the first one, or a panel along its top or left edge,
// moves it. A window larger than the area overhangs it equally on both sides (the halves are
// truncated toward zero).
QPoint centredWindowPosition(const QRect &availableArea, const QSize &windowSize);
