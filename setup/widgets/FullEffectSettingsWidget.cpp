/*
 * Shows the device's effect settings record as spin boxes and sliders, one set per axis, and keeps
 * named copies of it as profile files through DeviceProfileFolder. setSettings and getSettings
 * copy values between the record and the controls. Saving a profile gathers the page with
 * getSettings and writes the file; applying one loads the file, feeds setSettings and then emits
 * profileApplied. After every change, readProfiles rebuilds the combo box and, once it is set, the
 * profiles menu from the folder. Each spin box and its slider echo each other through the
 * valueChanged handlers at the end.
 */
#include "FullEffectSettingsWidget.h"
#include "ui_FullEffectSettingsWidget.h"

#include "EffectSettingsTypeDef.h"
#include "SettingsControls.h"

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>

namespace {

// The device kind for which the max force controls are hidden.
constexpr int WHEEL_KIND = 3;
// Upper limit of the motion range spin boxes. The sliders start at MOTION_RANGE_SLIDER_MAXIMUM,
// and moveSliderTo raises them when a spin box goes past it.
constexpr int MOTION_RANGE_MAXIMUM = 9999;
constexpr int MOTION_RANGE_SLIDER_MAXIMUM = 1080;
// Folder name relative to the working directory, also quoted in warnings.
const char PROFILE_DIRECTORY_NAME[] = "device_effects_profiles";

// Whole kilograms from 0 to 100; NaN shows as 0. Clamped before the cast, which would otherwise
// be undefined for NaN and huge values.
int maxForceKilograms(float maxForce)
{
    // The negated test also catches NaN, because every comparison with NaN is false. Traced: 42.7
    // gives 42 through the truncating cast, -3 gives 0, and 250 gives 100.
    if (!(maxForce > 0.0f))
        return 0;
    if (maxForce > 100.0f)
        return 100;
    return int(maxForce);
}

// A spin box that reaches beyond its slider pulls the slider's maximum up with it.
void moveSliderTo(QSlider *slider, int value)
{
    // Raising first matters. QSlider clamps a value to its range, so setting 2000 on a slider
    // whose maximum is 1080 would leave it at 1080.
    raiseSliderMaximum(slider, value);
    setSliderValueIfChanged(slider, value);
}

} // namespace

FullEffectSettingsWidget::FullEffectSettingsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::FullEffectSettingsWidget)
{
    // Order matters: the name edit and the folder must be ready before readProfiles lists the
    // folder. No menu is set yet, so only the combo box is filled here.
    ui->setupUi(this);
    setUpProfileNameEdit();
    openProfileDirectory();
    readProfiles();
}

FullEffectSettingsWidget::~FullEffectSettingsWidget()
{
    delete ui;
}

void FullEffectSettingsWidget::setUpProfileNameEdit()
{
    // Without the combo's completer, typing a prefix is not completed into a stored profile's
    // name.
    ui->profile_combo_box->setCompleter(nullptr);
    QLineEdit *nameEdit = ui->profile_combo_box->lineEdit();
    nameEdit->setPlaceholderText(tr("Profile name"));
    // The combo's own Enter and focus-out handling makes current, and activates, an item that
    // matches the typed name, so typing "Alpha" and pressing Save would first apply the stored
    // "Alpha" over the page. Here a profile is applied only when chosen, or on Enter after its
    // exact name.
    disconnect(nameEdit, &QLineEdit::editingFinished, ui->profile_combo_box, nullptr);
    disconnect(nameEdit, &QLineEdit::returnPressed, ui->profile_combo_box, nullptr);
    // Replaces the removed handling: Enter applies a profile only when the text matches a stored
    // name exactly.
    connect(nameEdit, &QLineEdit::returnPressed, this,
            &FullEffectSettingsWidget::applyTypedProfile);
}

void FullEffectSettingsWidget::openProfileDirectory()
{
    // A snapshot of the working directory at construction; a later change of the working directory
    // does not move the profile folder.
    m_profileDirectory = QDir::current();
    // mkpath also succeeds when the folder already exists, and the cd then makes
    // m_profileDirectory the profile folder itself. If either step fails, the profile controls
    // stay disabled and readProfiles lists nothing.
    m_profileDirectoryUsable = m_profileDirectory.mkpath(PROFILE_DIRECTORY_NAME) &&
                               m_profileDirectory.cd(PROFILE_DIRECTORY_NAME);
    // Rebuilt from the resolved folder; until now the member held a default-constructed folder.
    m_profiles = DeviceProfileFolder(m_profileDirectory);
    ui->profiles_group_box->setEnabled(m_profileDirectoryUsable);
}

FullEffectSettingsWidget::AxisControls FullEffectSettingsWidget::axisControls(int axis) const
{
    // Any axis other than 0 gets the axis 1 controls.
    if (axis == 0)
        return {ui->motion_range_axis0,        ui->total_effect_scale_axis0,
                ui->soft_stop_strength_axis0,  ui->soft_stop_range_axis0,
                ui->static_dampening_axis0,    ui->dynamic_dampening_axis0,
                ui->soft_stop_dampening_axis0, ui->max_force_axis0};
    return {ui->motion_range_axis1,        ui->total_effect_scale_axis1,
            ui->soft_stop_strength_axis1,  ui->soft_stop_range_axis1,
            ui->static_dampening_axis1,    ui->dynamic_dampening_axis1,
            ui->soft_stop_dampening_axis1, ui->max_force_axis1};
}

void FullEffectSettingsWidget::setSettings(const EffectSettingsTypeDef &settings)
{
    // Any positive value checks the box; getSettings writes back 1 or -1.
    ui->invert_constant_force->setChecked(settings.invert_constant_force > 0);
    ui->direct_x_constant_strength->setValue(settings.direct_x_constant_strength);
    ui->direct_x_spring_strength->setValue(settings.direct_x_spring_strength);
    ui->direct_x_periodic_strength->setValue(settings.direct_x_periodic_strength);

    for (int axis = 0; axis < EffectSettingsTypeDef::AXIS_COUNT; ++axis) {
        const EffectAxisSettingsTypeDef &block = settings.axis[axis];
        const AxisControls controls = axisControls(axis);
        controls.motionRange->setValue(block.motion_range);
        controls.totalEffectScale->setValue(block.total_effect_scale);
        controls.softStopStrength->setValue(block.soft_stop_strength);
        controls.softStopRange->setValue(block.soft_stop_range);
        controls.staticDampening->setValue(block.static_dampening);
        controls.dynamicDampening->setValue(block.dynamic_dampening);
        controls.softStopDampening->setValue(block.soft_stop_dampening);
        // The float force goes through maxForceKilograms, so the spin box gets a whole number from
        // 0 to 100.
        controls.maxForce->setValue(maxForceKilograms(block.max_force));
    }
}

void FullEffectSettingsWidget::getSettings(EffectSettingsTypeDef *settings) const
{
    // Never 0: an unchecked box is written as -1.
    settings->invert_constant_force = ui->invert_constant_force->isChecked() ? 1 : -1;
    settings->direct_x_spring_strength = uint8_t(ui->direct_x_spring_strength->value());
    settings->direct_x_constant_strength = uint8_t(ui->direct_x_constant_strength->value());
    settings->direct_x_periodic_strength = uint8_t(ui->direct_x_periodic_strength->value());

    for (int axis = 0; axis < EffectSettingsTypeDef::AXIS_COUNT; ++axis) {
        EffectAxisSettingsTypeDef &block = settings->axis[axis];
        const AxisControls controls = axisControls(axis);
        block.total_effect_scale = uint8_t(controls.totalEffectScale->value());
        block.soft_stop_strength = uint8_t(controls.softStopStrength->value());
        block.soft_stop_range = uint8_t(controls.softStopRange->value());
        block.static_dampening = uint16_t(controls.staticDampening->value());
        block.dynamic_dampening = uint16_t(controls.dynamicDampening->value());
        block.motion_range = uint16_t(controls.motionRange->value());
        // Whole kilograms are read back as a float, so a loaded 42.7 is saved as 42.
        block.max_force = float(controls.maxForce->value());
        block.soft_stop_dampening = uint16_t(controls.softStopDampening->value());
    }
}

void FullEffectSettingsWidget::setDeviceKind(int kind)
{
    // Stored before disableUnsupportedElements, which reads it to decide on the max force
    // controls.
    m_deviceKind = kind;
    disableUnsupportedElements();
    setAxisTabsVisible(ui->axis_tab, kind);
}

void FullEffectSettingsWidget::setProfilesMenu(QMenu *menu)
{
    m_profilesMenu = menu;
    // Rebuilt at once so the new menu lists the current profiles.
    readProfiles();
}

void FullEffectSettingsWidget::disableUnsupportedElements()
{
    ui->direct_x_group_box->show();
    // Each call sets these limits again. The spin boxes allow up to 9999, while each slider's
    // maximum goes back to 1080 until moveSliderTo raises it.
    ui->motion_range_axis0->setMaximum(MOTION_RANGE_MAXIMUM);
    ui->motion_range_axis1->setMaximum(MOTION_RANGE_MAXIMUM);
    ui->motion_range_slider_axis0->setMaximum(MOTION_RANGE_SLIDER_MAXIMUM);
    ui->motion_range_slider_axis1->setMaximum(MOTION_RANGE_SLIDER_MAXIMUM);

    setWidgetsVisible({ui->static_dampening_label_axis0,
                       ui->static_dampening_slider_axis0,
                       ui->static_dampening_axis0,
                       ui->static_dampening_label_axis1,
                       ui->static_dampening_slider_axis1,
                       ui->static_dampening_axis1,
                       ui->profiles_group_box,
                       ui->direct_x_spring_label,
                       ui->direct_x_spring_slider,
                       ui->direct_x_spring_strength,
                       ui->direct_x_constant_strength_label,
                       ui->direct_x_constant_strength_slider,
                       ui->direct_x_constant_strength,
                       ui->direct_x_periodic_strength_label,
                       ui->direct_x_periodic_strength_slider,
                       ui->direct_x_periodic_strength,
                       ui->soft_stop_strength_label_axis0,
                       ui->soft_stop_strength_slider_axis0,
                       ui->soft_stop_strength_axis0,
                       ui->soft_stop_strength_label_axis1,
                       ui->soft_stop_strength_slider_axis1,
                       ui->soft_stop_strength_axis1,
                       ui->soft_stop_range_label_axis0,
                       ui->soft_stop_range_slider_axis0,
                       ui->soft_stop_range_axis0,
                       ui->soft_stop_range_label_axis1,
                       ui->soft_stop_range_slider_axis1,
                       ui->soft_stop_range_axis1,
                       ui->dynamic_dampening_label_axis0,
                       ui->dynamic_dampening_slider_axis0,
                       ui->dynamic_dampening_axis0,
                       ui->dynamic_dampening_label_axis1,
                       ui->dynamic_dampening_slider_axis1,
                       ui->dynamic_dampening_axis1},
                      true);
    // Max force is hidden only for WHEEL_KIND and shown for every other kind.
    setWidgetsVisible({ui->max_force_label_axis0, ui->max_force_slider_axis0, ui->max_force_axis0,
                       ui->max_force_label_axis1, ui->max_force_slider_axis1, ui->max_force_axis1},
                      m_deviceKind != WHEEL_KIND);
}

void FullEffectSettingsWidget::on_profile_combo_box_activated(int index)
{
    // Activation comes from choosing an item, not from typing; setUpProfileNameEdit removed the
    // typing path.
    applyProfile(ui->profile_combo_box->itemText(index));
}

void FullEffectSettingsWidget::on_profile_save_button_clicked()
{
    // The edit text: either a newly typed name or the chosen item's name.
    const QString name = ui->profile_combo_box->currentText();
    // The stricter save rules apply here, not just isPlainFileName.
    if (!checkProfileName(name))
        return;
    EffectSettingsTypeDef settings;
    getSettings(&settings);
    QString error;
    switch (m_profiles.save(name, settings, &error)) {
    case DeviceProfileFolder::Outcome::Done:
        // readProfiles leaves no item selected, so the saved name is selected again. The match is
        // exact and case-sensitive, so a saved "Alpha" is not matched to a listed "alpha".
        readProfiles();
        ui->profile_combo_box->setCurrentIndex(
            ui->profile_combo_box->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
        return;
    case DeviceProfileFolder::Outcome::NotAProfileFile:
        // The list is not reread, so the typed name stays in the edit.
        warn(tr("The profile \"%1\" could not be saved: \"%2\" holds something under this name "
                "that is not a profile file.")
                 .arg(name, PROFILE_DIRECTORY_NAME));
        return;
    default:
        // Any other outcome: readProfiles clears the edit text, so the typed name is put back for
        // another try before the warning shows.
        readProfiles();
        ui->profile_combo_box->setEditText(name);
        warn(tr("The profile \"%1\" could not be saved: %2").arg(name, error));
        return;
    }
}

void FullEffectSettingsWidget::on_profile_delete_button_clicked()
{
    const QString name = ui->profile_combo_box->currentText();
    // Deleting uses the looser rules for stored names, so a listed file whose name the save rules
    // would refuse can still be removed.
    if (!checkStoredProfileName(name))
        return;
    // Only a regular file is removed; anything else under the name is left in place without a
    // warning.
    m_profiles.remove(name);
    // Reread either way, so the list matches the folder.
    readProfiles();
}

void FullEffectSettingsWidget::applyProfile(QString name)
{
    // Names come from the list, the menu or an exact typed match, so the looser stored-name rules
    // apply.
    if (!checkStoredProfileName(name))
        return;
    EffectSettingsTypeDef settings;
    QString error;
    // A file that vanished after it was listed gives Failed with the file's error text.
    switch (m_profiles.load(name, &settings, &error)) {
    case DeviceProfileFolder::Outcome::Done:
        // The signal follows setSettings, once every control holds the loaded values.
        setSettings(settings);
        emit profileApplied();
        return;
    case DeviceProfileFolder::Outcome::NotAPlainName:
        // Cannot follow a passing checkStoredProfileName, which applies the same test; it is
        // handled so every outcome has a message.
        warn(profileNameProblem(name));
        return;
    case DeviceProfileFolder::Outcome::NotAProfileFile:
        warn(tr("The profile \"%1\" is not a device effect profile: it is not a plain file.")
                 .arg(name));
        return;
    case DeviceProfileFolder::Outcome::WrongSize:
        // Covers shorter and longer files alike.
        warn(tr("The profile \"%1\" is not a device effect profile: a profile holds exactly %2 "
                "bytes.")
                 .arg(name)
                 .arg(EffectSettingsTypeDef::SIZE));
        return;
    case DeviceProfileFolder::Outcome::Failed:
        warn(tr("The profile \"%1\" could not be read: %2").arg(name, error));
        return;
    }
}

void FullEffectSettingsWidget::applyTypedProfile()
{
    QComboBox *combo = ui->profile_combo_box;
    // Only an exact, case-sensitive match counts: "alph" or "alpha" does not apply "Alpha". An
    // unmatched name stays in the edit for Save.
    const int index =
        combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return;
    // Selected first so the edit shows the stored name while it is applied.
    combo->setCurrentIndex(index);
    applyProfile(combo->itemText(index));
}

void FullEffectSettingsWidget::readProfiles()
{
    // Both lists are emptied before the folder is read again, so no name appears twice.
    ui->profile_combo_box->clear();
    if (m_profilesMenu) {
        for (QAction *action : m_profilesMenu->actions())
            action->deleteLater();
        m_profilesMenu->clear();
    }
    // An unusable folder leaves both lists empty.
    const QStringList names = m_profileDirectoryUsable ? m_profiles.names() : QStringList();
    for (const QString &name : names) {
        ui->profile_combo_box->addItem(name);
        if (!m_profilesMenu)
            continue;
        QAction *action = m_profilesMenu->addAction(name);
        // The name is captured by value, so each action keeps its own profile. Clearing the
        // selection first keeps the combo from pointing at a profile other than the one applied
        // from the menu.
        connect(action, &QAction::triggered, this, [this, name] {
            ui->profile_combo_box->setCurrentIndex(-1);
            applyProfile(name);
        });
    }
    // No item is current after a rebuild, so the edit starts empty and nothing is applied until
    // the user chooses.
    ui->profile_combo_box->setCurrentIndex(-1);
}

QString FullEffectSettingsWidget::profileNameProblem(const QString &name) const
{
    // Checked first, so every name is refused while the folder is unusable.
    if (!m_profileDirectoryUsable)
        return tr("The folder \"%1\" cannot be used.").arg(PROFILE_DIRECTORY_NAME);
    // Catches empty and all-space names, which also keeps the front and back calls below on a
    // non-empty string.
    if (name.trimmed().isEmpty())
        return tr("Type a name for the profile.");
    // " Alpha" and "Alpha " would list as look-alikes of "Alpha".
    if (name.front().isSpace() || name.back().isSpace())
        return tr("A profile name cannot begin or end with a space.");
    // A dot-name would be a hidden file, which names() leaves out, so the saved profile would
    // never be listed. This also covers "." and "..".
    if (name.startsWith(QLatin1Char('.')))
        return tr("A profile name cannot start with a dot.");
    // Both separators are refused on every platform, not only the native one.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return tr("A profile name cannot contain \"/\" or \"\\\".");
    for (const QChar c : name) {
        // Other_Control includes tab, newline and NUL, among others.
        if (c.category() == QChar::Other_Control)
            return tr("A profile name cannot contain control characters.");
    }
    return QString();
}

// Shows the problem, if there is one, and tells the caller whether to go on.
bool FullEffectSettingsWidget::checkProfileName(const QString &name)
{
    const QString problem = profileNameProblem(name);
    if (problem.isEmpty())
        return true;
    warn(problem);
    return false;
}

// A listed profile may carry any name the folder holds, spaces and tabs included; only a name
// that would leave the folder is refused.
bool FullEffectSettingsWidget::checkStoredProfileName(const QString &name)
{
    // When this fails, profileNameProblem has a message for every such name. Each name
    // isPlainFileName refuses is empty, starts with a dot, holds a separator or holds NUL, and
    // each of those is caught there.
    if (m_profileDirectoryUsable && DeviceProfileFolder::isPlainFileName(name))
        return true;
    warn(profileNameProblem(name));
    return false;
}

void FullEffectSettingsWidget::warn(const QString &text)
{
    // Modal: returns only after the user closes the box.
    QMessageBox::warning(this, tr("Device effect profiles"), text);
}

// Each spin box and slider pair echoes the other. The IfChanged setters stop the loop, because the
// echoed change finds the value already set.
void FullEffectSettingsWidget::on_motion_range_axis0_valueChanged(int value)
{
    moveSliderTo(ui->motion_range_slider_axis0, value);
}

void FullEffectSettingsWidget::on_motion_range_axis1_valueChanged(int value)
{
    moveSliderTo(ui->motion_range_slider_axis1, value);
}

void FullEffectSettingsWidget::on_motion_range_slider_axis0_valueChanged(int value)
{
    // The slider's value already lies within its own range, so the spin box takes it as it is,
    // with no maximum raised.
    setSpinBoxValueIfChanged(ui->motion_range_axis0, value);
}

void FullEffectSettingsWidget::on_motion_range_slider_axis1_valueChanged(int value)
{
    setSpinBoxValueIfChanged(ui->motion_range_axis1, value);
}

// The dampening pairs follow the motion range pattern, but only the motion range limits are reset
// by disableUnsupportedElements.
void FullEffectSettingsWidget::on_static_dampening_axis0_valueChanged(int value)
{
    moveSliderTo(ui->static_dampening_slider_axis0, value);
}

void FullEffectSettingsWidget::on_dynamic_dampening_axis0_valueChanged(int value)
{
    moveSliderTo(ui->dynamic_dampening_slider_axis0, value);
}

void FullEffectSettingsWidget::on_soft_stop_dampening_axis0_valueChanged(int value)
{
    moveSliderTo(ui->soft_stop_dampening_slider_axis0, value);
}

void FullEffectSettingsWidget::on_static_dampening_slider_axis0_valueChanged(int value)
{
    setSpinBoxValueIfChanged(ui->static_dampening_axis0, value);
}

void FullEffectSettingsWidget::on_dynamic_dampening_slider_axis0_valueChanged(int value)
{
    setSpinBoxValueIfChanged(ui->dynamic_dampening_axis0, value);
}

void FullEffectSettingsWidget::on_soft_stop_dampening_slider_axis0_valueChanged(int value)
{
    setSpinBoxValueIfChanged(ui->soft_stop_dampening_axis0, value);
}

// The same pairing as for axis 0, applied to the axis 1 controls.
void FullEffectSettingsWidget::on_static_dampening_axis1_valueChanged(int value)
{
    moveSliderTo(ui->static_dampening_slider_axis1, value);
}

void FullEffectSettingsWidget::on_dynamic_dampening_axis1_valueChanged(int value)
{
    moveSliderTo(ui->dynamic_dampening_slider_axis1, value);
}

void FullEffectSettingsWidget::on_soft_stop_dampening_axis1_valueChanged(int value)
{
    moveSliderTo(ui->soft_stop_dampening_slider_axis1, value);
}

void FullEffectSettingsWidget::on_static_dampening_slider_axis1_valueChanged(int value)
{
    setSpinBoxValueIfChanged(ui->static_dampening_axis1, value);
}

void FullEffectSettingsWidget::on_dynamic_dampening_slider_axis1_valueChanged(int value)
{
    setSpinBoxValueIfChanged(ui->dynamic_dampening_axis1, value);
}

void FullEffectSettingsWidget::on_soft_stop_dampening_slider_axis1_valueChanged(int value)
{
    setSpinBoxValueIfChanged(ui->soft_stop_dampening_axis1, value);
}
