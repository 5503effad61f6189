/*
 * Lists the effect kinds of one axis and shows a settings page for each, editing the axis block in
 * place. entries is indexed by type number and gives each kind its row, name and record. The combo
 * and list models hold the same rows: the combo offers supported kinds that are not yet active,
 * and the list shows the active ones. setSupportedEffects, activation and removal all end in
 * refresh, which recomputes every row, picks a stack page by type number and rebinds the pages.
 * Page edits leave as moderateSettingsChange, activations as suddenSettingsChange.
 */
#include "AxisEffectsWidget.h"
#include "ui_AxisEffectsWidget.h"

#include "AxisEffectsSettings.h"

#include <QStandardItemModel>

#include <array>

namespace {

// Holds the effect type number on every item of both models; rows are in display order, so a row
// number alone does not name the kind.
constexpr int typeRole = Qt::UserRole + 1;

EffectsProfile::EffectType typeAt(const QModelIndex &index)
{
    return EffectsProfile::EffectType(index.data(typeRole).toInt());
}

// One default spring curve: the record to fill, the input of its first point and the input step
// between points.
struct DefaultCurve
{
    SimpleSpringSettings *spring;
    float firstIn;
    float inStep;
};

} // namespace

AxisEffectsWidget::AxisEffectsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui_AxisEffectsWidget), comboModel(new QStandardItemModel(this)),
      listModel(new QStandardItemModel(this))
{
    using E = EffectsProfile;
    // The code indexes entries by int(type), so each entry must sit at its type's position. row is
    // where the kind appears in both models: row 0 is Standard FFB (DirectX) and row 1 is Simple
    // spring. Rows 0 to 14 are each used once, so the models have no gaps. The settings pointers
    // stay null until setSettings.
    entries = {
        {4, E::EFFECT_TYPE_NATURAL_AIRFLOW, QStringLiteral("Natural airflow spring"), nullptr},
        {1, E::EFFECT_TYPE_SIMPLE_SPRING, QStringLiteral("Simple spring"), nullptr},
        {5, E::EFFECT_TYPE_ELEVATOR_WEIGHT, QStringLiteral("Elevator weight"), nullptr},
        {0, E::EFFECT_TYPE_DIRECT_X_FFB, QStringLiteral("Standard FFB (DirectX)"), nullptr},
        {6, E::EFFECT_TYPE_LANDING_JOLT, QStringLiteral("Landing jolt shaker"), nullptr},
        {8, E::EFFECT_TYPE_AOA_SHAKER, QStringLiteral("AoA shaker"), nullptr},
        {9, E::EFFECT_TYPE_EXTENDED_GEAR_SHAKER, QStringLiteral("Extended gear shaker"), nullptr},
        {10, E::EFFECT_TYPE_EXTENDED_FLAPS_SHAKER, QStringLiteral("Extended flaps shaker"),
         nullptr},
        {11, E::EFFECT_TYPE_EXTENDED_AIRBRAKES_SHAKER, QStringLiteral("Extended airbrakes shaker"),
         nullptr},
        {7, E::EFFECT_TYPE_ON_GROUND_ROLLING_SHAKER, QStringLiteral("Rolling on ground shakeer"),
         nullptr},
        {12, E::EFFECT_TYPE_IL2_SHAKING, QStringLiteral("IL2 Sturmovik specific shaker"), nullptr},
        {13, E::EFFECT_TYPE_CONDOR_SHAKER, QStringLiteral("Condor 2 specific shaker"), nullptr},
        {14, E::EFFECT_TYPE_SMART_DAMPER, QStringLiteral("Smart dampers"), nullptr},
        {2, E::EFFECT_TYPE_G_FORCE_SPRING, QStringLiteral("GForce spring"), nullptr},
        {3, E::EFFECT_TYPE_AOA_SPRING, QStringLiteral("AOA spring"), nullptr},
    };
    ui->setupUi(this);
    ui->effects_combo->setMaxVisibleItems(20);
    ui->effects_combo->setModel(comboModel);
    ui->effects_combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ui->active_effects_list->setModel(listModel);
    ui->active_effects_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(ui->active_effects_list, &QListView::clicked, this, &AxisEffectsWidget::listClicked);
    connectPageSignals();
    // In type order, like entries, so label i takes the name of type i.
    const std::array<QLabel *, 15> labels = {
        ui->natural_airflow_page_label,
        ui->simple_spring_page_label,
        ui->elevator_weight_page_label,
        ui->direct_x_page_label,
        ui->landing_jolt_page_label,
        ui->aoa_shaker_page_label,
        ui->extended_gear_shaker_page_label,
        ui->extended_flaps_shaker_page_label,
        ui->extended_airbrake_shaker_page_label,
        ui->on_ground_rolling_shaker_page_label,
        ui->il2_shaker_page_label,
        ui->condor_shaker_page_label,
        ui->smart_damper_page_label,
        ui->g_force_spring_page_label,
        ui->aoa_spring_page_label,
    };
    for (std::size_t type = 0; type < labels.size(); ++type)
        labels[type]->setText(entries[int(type)].name);
    configureSpringPages();
    fillModels();
}

AxisEffectsWidget::~AxisEffectsWidget()
{
    delete ui;
}

void AxisEffectsWidget::connectPageSignals()
{
    // Forwards each page's settingsChanged straight into this widget's moderateSettingsChange
    // signal; the generic lambda takes the page's own class, so each connect uses that class's
    // signal.
    const auto relay = [this](auto *page) {
        using Page = std::remove_pointer_t<decltype(page)>;
        connect(page, &Page::settingsChanged, this, &AxisEffectsWidget::moderateSettingsChange);
    };
    relay(ui->natural_airflow_widget);
    relay(ui->simple_spring_widget);
    relay(ui->elevator_weight_widget);
    relay(ui->direct_x_widget);
    relay(ui->landing_jolt_widget);
    relay(ui->aoa_shaker_widget);
    relay(ui->extended_gear_shaker_widget);
    relay(ui->extended_flaps_shaker_widget);
    relay(ui->extended_airbrake_shaker_widget);
    relay(ui->on_ground_rolling_shaker_widget);
    relay(ui->il2_shaker_widget);
    relay(ui->condor_shaker_widget);
    relay(ui->smart_damper_widget);
    relay(ui->g_force_spring_widget);
    relay(ui->aoa_spring_widget);
}

void AxisEffectsWidget::configureSpringPages()
{
    // xLimit makes the dialog's input range symmetric, for example -10 to 10 G for the G force
    // spring; the output range set below is -100 to 100 for all three pages.
    struct SpringPage
    {
        SimpleSpringSettingsWidget *page;
        const char *title;
        const char *xLabel;
        const char *yLabel;
        float xLimit;
    };
    const SpringPage springPages[] = {
        {ui->g_force_spring_widget, "Strength of spring (kg) depending on GForce (G)",
         "g force (G)", "strength (kg)", 10},
        {ui->aoa_spring_widget, "Strength of spring (kg) depending on AoA (degrees)",
         "aoa (degrees)", "strength (kg)", 90},
        {ui->simple_spring_widget,
         "Strength of spring (kg) depending on axis control deflection (%)", "Deflection (%)",
         "Strength (kg)", 100},
    };
    for (const SpringPage &spring : springPages) {
        spring.page->setTitle(QString::fromLatin1(spring.title));
        spring.page->setAxisLabels(QString::fromLatin1(spring.xLabel),
                                   QString::fromLatin1(spring.yLabel));
        spring.page->setXRange(-spring.xLimit, spring.xLimit);
        spring.page->setYRange(-100, 100);
    }
}

void AxisEffectsWidget::fillModels()
{
    // Both models hold the same rows, so that a row number names the same effect in both.
    for (QStandardItemModel *model : {comboModel, listModel}) {
        // clear empties the model, so a repeated call rebuilds the rows instead of adding more.
        model->clear();
        for (const EffectListEntry &entry : std::as_const(entries)) {
            auto *item = new QStandardItem(entry.name);
            item->setData(int(entry.type), typeRole);
            // setItem at the entry's row grows the model as needed; a duplicate row would replace
            // the earlier item and leave an empty row.
            model->setItem(entry.row, 0, item);
        }
    }
}

void AxisEffectsWidget::setSettings(AxisEffectsSettings *axis)
{
    settings = axis;
    // Same type order as entries and the labels. The pointers aim into the caller's block, which
    // must stay alive while this widget uses it or be replaced by another setSettings.
    const std::array<SimpleEffectSettings *, 15> records = {
        &axis->airflowSpring,  &axis->simpleSpring,   &axis->elevatorWeight, &axis->directX,
        &axis->landingJolt,    &axis->aoaShaker,      &axis->gearShaker,     &axis->flapsShaker,
        &axis->airbrakeShaker, &axis->onGroundShaker, &axis->il2Shaker,      &axis->condorShaker,
        &axis->smartDamper,    &axis->gForceSpring,   &axis->aoaSpring,
    };
    for (std::size_t type = 0; type < records.size(); ++type)
        entries[int(type)].settings = records[type];
    // Rows are not refreshed here; setSupportedEffects is what updates the combo and list for the
    // new block.
    bindPages();
}

void AxisEffectsWidget::bindPages()
{
    ui->natural_airflow_widget->setSettings(&settings->airflowSpring);
    ui->simple_spring_widget->setSettings(&settings->simpleSpring);
    ui->elevator_weight_widget->setSettings(&settings->elevatorWeight);
    ui->direct_x_widget->setSettings(&settings->directX);
    ui->landing_jolt_widget->setSettings(&settings->landingJolt);
    ui->aoa_shaker_widget->setSettings(&settings->aoaShaker);
    ui->extended_gear_shaker_widget->setSettings(&settings->gearShaker);
    ui->extended_flaps_shaker_widget->setSettings(&settings->flapsShaker);
    ui->extended_airbrake_shaker_widget->setSettings(&settings->airbrakeShaker);
    ui->on_ground_rolling_shaker_widget->setSettings(&settings->onGroundShaker);
    ui->il2_shaker_widget->setSettings(&settings->il2Shaker);
    ui->condor_shaker_widget->setSettings(&settings->condorShaker);
    ui->smart_damper_widget->setSettings(&settings->smartDamper);
    ui->g_force_spring_widget->setSettings(&settings->gForceSpring);
    ui->aoa_spring_widget->setSettings(&settings->aoaSpring);
}

void AxisEffectsWidget::setSupportedEffects(const QSet<EffectsProfile::EffectType> &effects)
{
    // Stored even before a block is set, so a later refresh already knows the set.
    supported = effects;
    if (!settings)
        return;
    for (const EffectListEntry &entry : std::as_const(entries)) {
        // Unsupported kinds go back to their reset values, so their settings are lost, not merely
        // switched off.
        if (!supported.contains(entry.type))
            entry.settings->reset();
    }
    refresh();
}

void AxisEffectsWidget::refresh()
{
    if (!settings)
        return;
    // Clears the combo choice, so the activate button needs a fresh pick.
    ui->effects_combo->setCurrentIndex(-1);
    for (int row = 0; row < comboModel->rowCount(); ++row)
        applyVisibility(row);
    showFirstActiveEffect();
    ui->active_effects_list->setMinimumWidth(ui->active_effects_list->sizeHintForColumn(0));
    // Curves are filled before bindPages, so the spring pages load the filled points.
    setDefaultCurves();
    // Rebinding makes the pages reload records that a reset or an activation changed behind them.
    bindPages();
    // Its setter only takes the record; the controls follow here.
    ui->direct_x_widget->updateControls();
}

void AxisEffectsWidget::applyVisibility(int row)
{
    QStandardItem *comboItem = comboModel->item(row);
    const EffectsProfile::EffectType type = typeAt(comboItem->index());
    // Each type has a record once settings is set; refresh, the only caller, checks that first.
    SimpleEffectSettings *record = entries[int(type)].settings;
    const bool isSupported = supported.contains(type);
    // An unsupported kind is only switched off here; setSupportedEffects has already reset it.
    if (!isSupported)
        record->active = false;
    // A hidden row stays disabled too, or the arrow keys and the mouse wheel would still pick it.
    auto *comboView = qobject_cast<QListView *>(ui->effects_combo->view());
    if (comboView)
        comboView->setRowHidden(row, !isSupported);
    // An active kind stays in the combo but is disabled, so it cannot be activated twice; an
    // unsupported kind is both hidden and disabled.
    comboItem->setEnabled(isSupported && !record->active);
    // The list shows exactly the active kinds, each at the same row number it has in the combo.
    ui->active_effects_list->setRowHidden(row, !record->active);
}

void AxisEffectsWidget::showFirstActiveEffect()
{
    // The first visible list row is the first active kind in display order.
    for (int row = 0; row < listModel->rowCount(); ++row) {
        if (ui->active_effects_list->isRowHidden(row))
            continue;
        const QModelIndex index = listModel->index(row, 0);
        ui->active_effects_list->setCurrentIndex(index);
        ui->effect_stack->setCurrentIndex(int(typeAt(index)));
        return;
    }
    // entries.size() is 15, one past the last type number: this is the stack page after the effect
    // pages, shown when no kind is active.
    ui->effect_stack->setCurrentIndex(int(entries.size()));
}

void AxisEffectsWidget::setDefaultCurves()
{
    // Inputs step across each page's x range. For the simple spring, i = 0 gives (-100, -100), i =
    // 5 gives (0, 0) and i = 10 gives (100, 100). The G force spring reaches (10, 100) at i = 10.
    const DefaultCurve defaults[] = {
        {&settings->simpleSpring, -100, 20},
        {&settings->gForceSpring, -10, 2},
        {&settings->aoaSpring, -90, 18},
    };
    for (const DefaultCurve &curve : defaults) {
        PointCurve &points = curve.spring->curve;
        if (points.initialized)
            continue;
        for (int i = 0; i < PointCurve::pointCount; ++i)
            points.points[i] = {curve.firstIn + curve.inStep * i, -100.0f + 20.0f * i};
        points.initialized = true;
    }
}

void AxisEffectsWidget::on_activate_effect_button_clicked()
{
    // Read before refresh, which clears the combo choice.
    const int row = ui->effects_combo->currentIndex();
    if (!settings || row < 0 || row >= comboModel->rowCount())
        return;
    const EffectsProfile::EffectType type = typeAt(comboModel->index(row, 0));
    SimpleEffectSettings *record = entries[int(type)].settings;
    // The record starts from its reset values each time it is activated.
    record->reset();
    record->active = true;
    refresh();
    // refresh showed the first active kind; these two lines switch to the kind just activated. It
    // is found at the same list row, since both models share rows.
    ui->effect_stack->setCurrentIndex(int(type));
    ui->active_effects_list->setCurrentIndex(listModel->index(row, 0));
    emit suddenSettingsChange();
}

void AxisEffectsWidget::removeEffect(EffectsProfile::EffectType type)
{
    if (!settings)
        return;
    // The record is reset; refresh then rebuilds the rows and pages from it.
    entries[int(type)].settings->reset();
    emit moderateSettingsChange();
    refresh();
}

// Shows the page of the clicked kind; an invalid index would read as type 0, hence the check.
void AxisEffectsWidget::listClicked(QModelIndex index)
{
    if (index.isValid())
        ui->effect_stack->setCurrentIndex(int(typeAt(index)));
}

// Each disable button passes its own kind to removeEffect; a page's button must name that page's
// kind, or a different effect is reset.
void AxisEffectsWidget::on_natural_airflow_disable_button_clicked()
{
    removeEffect(EffectsProfile::EFFECT_TYPE_NATURAL_AIRFLOW);
}

void AxisEffectsWidget::on_simple_spring_disable_button_clicked()
{
    removeEffect(EffectsProfile::EFFECT_TYPE_SIMPLE_SPRING);
}

void AxisEffectsWidget::on_elevator_weight_disable_button_clicked()
{
    removeEffect(EffectsProfile::EFFECT_TYPE_ELEVATOR_WEIGHT);
}

void AxisEffectsWidget::on_landing_jolt_disable_button_clicked()
{
    removeEffect(EffectsProfile::EFFECT_TYPE_LANDING_JOLT);
}

void AxisEffectsWidget::on_aoa_shaker_disble_button_clicked()
{
    removeEffect(EffectsProfile::EFFECT_TYPE_AOA_SHAKER);
}

void AxisEffectsWidget::on_extended_gear_shaker_disable_button_clicked()
{
    removeEffect(EffectsProfile::EFFECT_TYPE_EXTENDED_GEAR_SHAKER);
}

void AxisEffectsWidget::on_extended_flaps_shaker_disable_button_clicked()
{
    removeEffect(EffectsProfile::EFFECT_TYPE_EXTENDED_FLAPS_SHAKER);
}

void AxisEffectsWidget::on_extended_airbrake_shaker_disable_button_clicked()
{
    removeEffect(EffectsProfile::EFFECT_TYPE_EXTENDED_AIRBRAKES_SHAKER);
}

void AxisEffectsWidget::on_on_ground_rolling_shaker_disable_button_clicked()
{
    removeEffect(EffectsProfile::EFFECT_TYPE_ON_GROUND_ROLLING_SHAKER);
}

void AxisEffectsWidget::on_il2_shaker_disable_button_clicked()
{
    removeEffect(EffectsProfile::EFFECT_TYPE_IL2_SHAKING);
}

void AxisEffectsWidget::on_direct_x_disable_button_clicked()
{
    removeEffect(EffectsProfile::EFFECT_TYPE_DIRECT_X_FFB);
}

void AxisEffectsWidget::on_condor_shaker_disable_button_clicked()
{
    removeEffect(EffectsProfile::EFFECT_TYPE_CONDOR_SHAKER);
}

void AxisEffectsWidget::on_smart_damper_disable_button_clicked()
{
    removeEffect(EffectsProfile::EFFECT_TYPE_SMART_DAMPER);
}

void AxisEffectsWidget::on_g_force_spring_disable_button_clicked()
{
    removeEffect(EffectsProfile::EFFECT_TYPE_G_FORCE_SPRING);
}

void AxisEffectsWidget::on_aoa_spring_disble_button_clicked()
{
    removeEffect(EffectsProfile::EFFECT_TYPE_AOA_SPRING);
}
