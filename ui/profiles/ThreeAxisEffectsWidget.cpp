/*
 * Edits one effects profile with four axis widgets and keeps the list of profile files in a
 * folder. currentProfile is the one record being edited: the axis widgets hold pointers into it,
 * the metadata fields write into it on every change, and loading a file overwrites it in place.
 * readProfiles rebuilds the profile combo from the folder and keeps each readable file's metadata,
 * so telemetry can pick a profile by simulator and aircraft. That pick waits in a
 * ModalDialogDeferral while a modal dialog is open.
 */
#include "ThreeAxisEffectsWidget.h"
#include "ui_ThreeAxisEffectsWidget.h"

#include "ModalDialogDeferral.h"
#include "ProfileFolder.h"
#include "SupportedEffects.h"
#include "TelemetrySourceName.h"

#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardItemModel>

namespace {

// Matches the six sources named by telemetrySourceName, numbered 0 to 5; the game combo is filled
// in that order, so its index is the source number.
constexpr int sourceCount = 6;
// Holds the file name; the visible text is the display name, or the file name for a file that
// could not be read.
constexpr int fileNameRole = Qt::UserRole + 1;

// Only a hand-edited file holds a number outside the sources; the editor takes it as no source.
Telemetry::Source sourceOf(int flightDataSource)
{
    // For example, 7 or -1 becomes TELEMETRY_SOURCE_NONE.
    return flightDataSource >= 0 && flightDataSource < sourceCount
               ? Telemetry::Source(flightDataSource)
               : Telemetry::TELEMETRY_SOURCE_NONE;
}

QString withoutNameSymbols(QString text)
{
    // Every character other than an ASCII letter or digit becomes an underscore: "F/A-18C" gives
    // "F_A_18C", which also keeps slashes out of file names.
    static const QRegularExpression fileNameFilter(QStringLiteral("[^a-zA-Z\\d]"));
    return text.replace(fileNameFilter, QStringLiteral("_"));
}

} // namespace

ThreeAxisEffectsWidget::ThreeAxisEffectsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui_ThreeAxisEffectsWidget),
      profileModel(new QStandardItemModel(this)), telemetryActivation(new ModalDialogDeferral(this))
{
    ui->setupUi(this);
    for (int source = 0; source < sourceCount; ++source)
        ui->game_combo->addItem(telemetrySourceName(Telemetry::Source(source)));
    ui->profile_combo->setModel(profileModel);
    // Reset first, so that checkEnabledEffects below reads defined metadata.
    currentProfile.reset();
    ui->ailerons_effects_widget->setSettings(&currentProfile.effects.ailerons);
    ui->elevator_effects_widget->setSettings(&currentProfile.effects.elevator);
    ui->rudder_effects_widget->setSettings(&currentProfile.effects.rudder);
    ui->throttle_effects_widget->setSettings(&currentProfile.effects.throttleCollective);
    // The axis setSettings calls do not refresh their rows; this does, through
    // setSupportedEffects.
    checkEnabledEffects();
    profilesDir = ProfileFolder::underCurrentDirectory();
    readProfiles();

    for (AxisEffectsWidget *axisWidget : {ui->ailerons_effects_widget, ui->elevator_effects_widget,
                                          ui->rudder_effects_widget, ui->throttle_effects_widget})
        connect(axisWidget, &AxisEffectsWidget::moderateSettingsChange, this,
                [this] { emit moderateValueChange(currentProfile.effects); });
    for (AxisEffectsWidget *axisWidget : {ui->ailerons_effects_widget, ui->elevator_effects_widget,
                                          ui->rudder_effects_widget, ui->throttle_effects_widget})
        connect(axisWidget, &AxisEffectsWidget::suddenSettingsChange, this,
                [this] { emit suddenValueChange(currentProfile.effects); });
    // Connected last: the first addItem above sets the game combo to index 0 and signals it, which
    // would otherwise write source 0 into the profile.
    connectMetadataFields();
}

ThreeAxisEffectsWidget::~ThreeAxisEffectsWidget()
{
    // The axis widgets and their pages point into currentProfile: they go before it does.
    delete ui->tabWidget;
    delete ui;
}

void ThreeAxisEffectsWidget::connectMetadataFields()
{
    connect(ui->profile_comment_input, &QLineEdit::textChanged, this,
            [this](const QString &text) { currentProfile.metadata.comment = text; });
    connect(ui->flight_module_input, &QLineEdit::textChanged, this,
            [this](const QString &text) { currentProfile.metadata.flightModule = text; });
    // A new source recomputes the supported effects, so on every axis the effects the source does
    // not support are reset.
    connect(ui->game_combo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        currentProfile.metadata.flightDataSource = index;
        checkEnabledEffects();
    });
}

void ThreeAxisEffectsWidget::enableProfileActivation()
{
    profileActivation = true;
}

void ThreeAxisEffectsWidget::disableProfileActivation()
{
    profileActivation = false;
    // A call still waiting for a dialog to close is dropped as well.
    telemetryActivation->cancel();
}

void ThreeAxisEffectsWidget::selectProfileForTelemetry(Telemetry::Source source,
                                                       const QString &aircraftName)
{
    if (!profileActivation)
        return;
    // Deferred while a modal dialog is open, so a profile is not loaded into currentProfile under
    // an open editor; only the newest request waits.
    telemetryActivation->run(
        [this, source, aircraftName] { activateForTelemetry(source, aircraftName); });
}

void ThreeAxisEffectsWidget::activateForTelemetry(Telemetry::Source source,
                                                  const QString &aircraftName)
{
    // Checked again, since activation can be switched off while the call waits; no source, or a
    // number outside the sources, picks nothing.
    if (!profileActivation || sourceOf(source) == Telemetry::TELEMETRY_SOURCE_NONE)
        return;
    for (auto it = profileMetadata.cbegin(); it != profileMetadata.cend(); ++it) {
        // Loads the first profile whose source number and aircraft name both match exactly, case
        // included; refused files are never in profileMetadata.
        if (it->flightDataSource == int(source) && it->flightModule == aircraftName) {
            activateProfileByFileName(it.key());
            return;
        }
    }
}

QString ThreeAxisEffectsWidget::profileDisplayName(const EffectsProfileMetadata &metadata)
{
    const QLatin1Char blank(' ');
    QString text;
    if (!metadata.flightModule.isEmpty())
        text += metadata.flightModule + blank;
    else if (!metadata.comment.isEmpty())
        text += metadata.comment + blank;
    // With module "F-16C", comment "Training" and source DCS, the name is "F-16C (Training)[DCS]";
    // a comment equal to the module is not repeated.
    if (!metadata.comment.isEmpty() && metadata.comment != metadata.flightModule)
        text += QLatin1Char('(') + metadata.comment + QLatin1Char(')');
    const Telemetry::Source source = sourceOf(metadata.flightDataSource);
    if (source != Telemetry::TELEMETRY_SOURCE_NONE)
        text += QLatin1Char('[') + telemetrySourceName(source) + QLatin1Char(']');
    return text;
}

QString ThreeAxisEffectsWidget::profileFileName(const EffectsProfileMetadata &metadata)
{
    const Telemetry::Source source = sourceOf(metadata.flightDataSource);
    // The source label is used as is, and the other parts are filtered. Source DCS, module "F-16C"
    // and comment "Training" give "DCS_F_16C_Training.json". With no source, no module and no
    // comment, the name is "GENERIC.json".
    QString name = source == Telemetry::TELEMETRY_SOURCE_NONE ? QStringLiteral("GENERIC")
                                                              : telemetrySourceName(source);
    if (!metadata.flightModule.isEmpty())
        name += QLatin1Char('_') + withoutNameSymbols(metadata.flightModule);
    if (!metadata.comment.isEmpty())
        name += QLatin1Char('_') + withoutNameSymbols(metadata.comment);
    return name + QStringLiteral(".json");
}

int ThreeAxisEffectsWidget::profileRow(const QString &fileName) const
{
    // An exact match anywhere wins over a match that differs only in case; the result is -1 when
    // neither is found.
    for (Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (int row = 0; row < profileModel->rowCount(); ++row) {
            const QString rowName = profileModel->item(row)->data(fileNameRole).toString();
            if (rowName.compare(fileName, sensitivity) == 0)
                return row;
        }
    }
    return -1;
}

void ThreeAxisEffectsWidget::selectProfileByFileName(const QString &fileName)
{
    const int row = profileRow(fileName);
    if (row >= 0)
        ui->profile_combo->setCurrentIndex(row);
}

void ThreeAxisEffectsWidget::activateProfileByFileName(const QString &fileName)
{
    const int row = profileRow(fileName);
    if (row < 0)
        return;
    ui->profile_combo->setCurrentIndex(row);
    on_profile_combo_activated(row);
}

void ThreeAxisEffectsWidget::on_profile_combo_activated(int index)
{
    if (index < 0 || index >= profileModel->rowCount())
        return;
    const QString fileName = profileModel->item(index)->data(fileNameRole).toString();
    QString error;
    // The file is read straight into currentProfile; on a refusal the profile is left as it was.
    const EffectsProfileDocument::FileRead outcome =
        ProfileFolder(profilesDir).load(fileName, currentProfile, &error);
    // The refused entry stays chosen, so that Delete can remove the file.
    if (outcome != EffectsProfileDocument::FileRead::Read) {
        reportRefusedLoad(fileName, outcome, error);
        return;
    }
    EffectsProfileMetadata &metadata = currentProfile.metadata;
    // A source number outside the sources in the file becomes no source before the editor uses it.
    metadata.flightDataSource = sourceOf(metadata.flightDataSource);
    emit suddenValueChange(currentProfile.effects);
    // redraw sets the fields and the game combo, whose signals may write the same values back and
    // recompute the supported effects.
    redraw();
}

void ThreeAxisEffectsWidget::on_save_profile_clicked()
{
    const QString fileName = profileFileName(currentProfile.metadata);
    const ProfileFolder folder(profilesDir);
    // Checked before saving, so the failure message can say whether an older file was kept.
    const bool replacing = folder.holdsFile(fileName);
    QString error;
    const bool saved = folder.save(fileName, currentProfile, &error);
    // The list is rebuilt either way, and readProfiles clears the choice; on success the saved
    // file is chosen again.
    readProfiles();
    if (saved)
        selectProfileByFileName(fileName);
    else
        reportFailedSave(fileName, error, replacing);
}

void ThreeAxisEffectsWidget::reportFailedSave(const QString &fileName, const QString &error,
                                              bool replacing)
{
    const QString text = replacing ? tr("The profile could not be saved as \"%1\": %2.\n"
                                        "The file that was there is unchanged.")
                                   : tr("The profile could not be saved as \"%1\": %2.\n"
                                        "No file was written.");
    QMessageBox::warning(this, tr("Save profile"), text.arg(fileName, error));
}

void ThreeAxisEffectsWidget::reportRefusedLoad(const QString &fileName,
                                               EffectsProfileDocument::FileRead outcome,
                                               const QString &error)
{
    // TooLarge gets a text naming the size limit; other outcomes use the error reported by the
    // folder.
    const QString reason =
        outcome == EffectsProfileDocument::FileRead::TooLarge
            ? tr("it is larger than %1")
                  .arg(QLocale().formattedDataSize(EffectsProfileDocument::maxFileSize, 0))
            : error;
    QMessageBox::warning(this, tr("Load profile"),
                         tr("The profile file \"%1\" could not be read: %2.\n"
                            "The profile in the editor is unchanged.")
                             .arg(fileName, reason));
}

void ThreeAxisEffectsWidget::on_delete_profile_clicked()
{
    const int row = ui->profile_combo->currentIndex();
    if (row < 0)
        return;
    // The list is then reread from the folder, and the editor returns to a reset profile.
    ProfileFolder(profilesDir).remove(profileModel->item(row)->data(fileNameRole).toString());
    readProfiles();
    currentProfile.reset();
    redraw();
}

void ThreeAxisEffectsWidget::readProfiles()
{
    profileMetadata.clear();
    profileModel->removeRows(0, profileModel->rowCount());
    const ProfileFolder folder(profilesDir);
    for (const QString &fileName : folder.fileNames()) {
        EffectsProfile profile;
        QString error;
        // Each file is read in full just to get its metadata.
        const bool read =
            folder.load(fileName, profile, &error) == EffectsProfileDocument::FileRead::Read;
        // A refused file is shown by its name, so that the user can tell which one it is, and is
        // never chosen for an aircraft.
        auto *item = new QStandardItem(read ? profileDisplayName(profile.metadata) : fileName);
        item->setData(fileName, fileNameRole);
        profileModel->appendRow(item);
        if (read)
            profileMetadata.insert(fileName, profile.metadata);
    }
    // Sorted by display text, not by file name.
    profileModel->sort(0);
    // No profile is chosen after a reread.
    ui->profile_combo->setCurrentIndex(-1);
}

void ThreeAxisEffectsWidget::redraw()
{
    checkEnabledEffects();
    // The source number serves as the combo index.
    ui->game_combo->setCurrentIndex(sourceOf(currentProfile.metadata.flightDataSource));
    ui->profile_comment_input->setText(currentProfile.metadata.comment);
    ui->flight_module_input->setText(currentProfile.metadata.flightModule);
}

void ThreeAxisEffectsWidget::checkEnabledEffects()
{
    using E = EffectsProfile;
    const QSet<E::EffectType> supported =
        supportedEffectsForSource(sourceOf(currentProfile.metadata.flightDataSource));
    // The elevator gets every supported kind; ailerons and rudder lose the elevator weight; the
    // throttle also loses the airflow, AoA and G force springs.
    QSet<E::EffectType> withoutWeight = supported;
    withoutWeight.remove(E::EFFECT_TYPE_ELEVATOR_WEIGHT);
    QSet<E::EffectType> throttle = withoutWeight;
    for (E::EffectType type :
         {E::EFFECT_TYPE_NATURAL_AIRFLOW, E::EFFECT_TYPE_AOA_SPRING, E::EFFECT_TYPE_G_FORCE_SPRING})
        throttle.remove(type);
    ui->ailerons_effects_widget->setSupportedEffects(withoutWeight);
    ui->elevator_effects_widget->setSupportedEffects(supported);
    ui->rudder_effects_widget->setSupportedEffects(withoutWeight);
    ui->throttle_effects_widget->setSupportedEffects(throttle);
}
