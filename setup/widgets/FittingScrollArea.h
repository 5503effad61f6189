#pragma once

#include <QScrollArea>

// A scroll area for pages taller than some screens: it is always wide enough for its content
// beside a vertical scroll bar, so only the height scrolls, and it asks for room for all of the
// content at its minimum size, so a window given its size hint shows everything unscrolled.
class FittingScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit FittingScrollArea(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    bool viewportEvent(QEvent *event) override;

private:
    QSize contentMinimumSize() const;
};
