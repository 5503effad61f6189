#pragma once

#include <initializer_list>

class QComboBox;
class QSlider;
class QSpinBox;
class QTabWidget;
class QWidget;

// Small control helpers shared by the configuration program's pages.

// Joystick: both axis tabs shown; rudder, wheel and collective: only "Axis 0". Any other kind
// leaves the tabs as they are.
void setAxisTabsVisible(QTabWidget *tabs, int kind);

// Refills the calibration-mode combo; the automatic center search is hidden for a wheel.
void fillCalibrationModeCombo(QComboBox *combo, int kind);

// Hides or shows one row of the combo's popup list. A hidden row is also disabled, so that arrow
// keys, the mouse wheel and typed letters cannot choose it; code can still make it current by
// index.
void setComboRowHidden(QComboBox *combo, int row, bool hidden);

// Enables or disables one item of the combo's standard item model.
void setComboItemEnabled(QComboBox *combo, int row, bool enabled);

// Raises the slider's maximum to v when it is below v; never lowers it.
void raiseSliderMaximum(QSlider *slider, int v);

// Set the value only when it differs, so that coupled controls stop echoing each other.
void setSliderValueIfChanged(QSlider *slider, int v);
void setSpinBoxValueIfChanged(QSpinBox *spin, int v);

// Shows or hides the controls of one row together.
void setWidgetsVisible(std::initializer_list<QWidget *> widgets, bool visible);
