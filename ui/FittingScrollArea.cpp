#include "FittingScrollArea.h"

#include <QEvent>
#include <QScrollBar>

FittingScrollArea::FittingScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
}

QSize FittingScrollArea::minimumSizeHint() const
{
    QSize hint = QScrollArea::minimumSizeHint();
    if (widget()) {
        const int frames = 2 * frameWidth();
        hint.setWidth(qMax(hint.width(), contentMinimumSize().width() + frames +
                                             verticalScrollBar()->sizeHint().width()));
    }
    return hint;
}

// The size the window had before it scrolled: the content at its minimum, whole.
QSize FittingScrollArea::sizeHint() const
{
    if (!widget())
        return QScrollArea::sizeHint();
    const int frames = 2 * frameWidth();
    return (contentMinimumSize() + QSize(frames, frames)).expandedTo(minimumSizeHint());
}

// The content's hints change when it shows or hides parts of itself; its layout then asks the
// viewport, which has no layout of its own, to lay out again. The window's layout must hear it.
bool FittingScrollArea::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::viewportEvent(event);
}

QSize FittingScrollArea::contentMinimumSize() const
{
    return widget()->minimumSizeHint().expandedTo(widget()->minimumSize());
}
