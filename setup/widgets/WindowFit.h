#pragma once

#include <QSize>

class QWidget;

// The size at which a window shows all it holds: the size its layout asks for, but no larger than
// its screen's available area less the window's frame. What does not fit then scrolls.
QSize sizeWithinScreen(const QWidget &window);
