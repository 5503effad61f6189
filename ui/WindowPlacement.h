#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of the given size sits centred on a screen's available area. The area's own
// origin counts: a screen right of or below the first one, or a panel along its top or left edge,
// moves it. A window larger than the area overhangs it equally on both sides (the halves are
// truncated toward zero).
QPoint centredWindowPosition(const QRect &availableArea, const QSize &windowSize);

// The size a window opens at: the size it asks for, but no larger than the available area less
// its frame (title bar and borders), so that a laptop screen shows all of it. A window that needs
// more than that scrolls; one that cannot become that small stays at its minimum.
QSize firstWindowSize(const QRect &availableArea, const QSize &frameSize, const QSize &wantedSize);

// Shows the window at its first size for the area (the size its layout asks for, or the size it
// was given if larger), centred with its frame.
void showWindowOn(QWidget &window, const QRect &availableArea);
