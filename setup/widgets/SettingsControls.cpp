/*
 * Small helpers for the configuration pages: they fit the axis tabs and the calibration-mode combo
 * to a device kind, hide or disable single combo rows, and set sliders and spin boxes only when a
 * value really changes.
 */
#include "SettingsControls.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QListView>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>

namespace {

constexpr int JOYSTICK_KIND = 1;
constexpr int WHEEL_KIND = 3;
constexpr int AUTOMATIC_CENTER_SEARCH_ROW = 2;

// Kinds 2, 3 and 4 get only the first axis tab; a kind other than these and 1 leaves both tabs as
// they were.
bool hasOneAxis(int kind)
{
    return kind == 2 || kind == 3 || kind == 4;
}

} // namespace

void setAxisTabsVisible(QTabWidget *tabs, int kind)
{
    if (kind == JOYSTICK_KIND) {
        tabs->setTabVisible(0, true);
        tabs->setTabVisible(1, true);
    } else if (hasOneAxis(kind)) {
        tabs->setTabVisible(0, true);
        tabs->setTabVisible(1, false);
    }
}

void fillCalibrationModeCombo(QComboBox *combo, int kind)
{
    combo->clear();
    combo->addItem(QCoreApplication::translate("QComboBox", "None"));
    combo->addItem(
        QCoreApplication::translate("QComboBox", "Calibration start angle as the center"));
    combo->addItem(QCoreApplication::translate("QComboBox", "Automatic center of range search"));
    // Row 2 is the third item added above, so this index depends on the order of the addItem
    // calls; for kind 3 that row is hidden and disabled, for other kinds shown and enabled.
    setComboRowHidden(combo, AUTOMATIC_CENTER_SEARCH_ROW, kind == WHEEL_KIND);
}

void setComboRowHidden(QComboBox *combo, int row, bool hidden)
{
    // Only a QListView popup can hide a row; with another view the row stays visible but is still
    // disabled below.
    if (auto *list = qobject_cast<QListView *>(combo->view()))
        list->setRowHidden(row, hidden);
    setComboItemEnabled(combo, row, !hidden);
}

void setComboItemEnabled(QComboBox *combo, int row, bool enabled)
{
    // With a model that is not a QStandardItemModel, or a row outside it, nothing is changed.
    auto *model = qobject_cast<QStandardItemModel *>(combo->model());
    if (!model)
        return;
    if (QStandardItem *item = model->item(row))
        item->setEnabled(enabled);
}

void raiseSliderMaximum(QSlider *slider, int v)
{
    if (slider->maximum() < v)
        slider->setMaximum(v);
}

void setSliderValueIfChanged(QSlider *slider, int v)
{
    if (slider->value() != v)
        slider->setValue(v);
}

void setSpinBoxValueIfChanged(QSpinBox *spin, int v)
{
    if (spin->value() != v)
        spin->setValue(v);
}

void setWidgetsVisible(std::initializer_list<QWidget *> widgets, bool visible)
{
    for (QWidget *widget : widgets)
        widget->setVisible(visible);
}
