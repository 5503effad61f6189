#pragma once

#include <QDir>
#include <QMap>
#include <QString>
#include <QWidget>

#include "EffectsProfile.h"
#include "EffectsProfileDocument.h"
#include "Telemetry.h"

class AxisEffectsWidget;
class ModalDialogDeferral;
class QStandardItemModel;
class Ui_ThreeAxisEffectsWidget;

// The "Effects" tab: edits one effect profile (its metadata and the effects of the four axes),
// keeps the profile files of "effect_profiles" and loads the profile of a detected aircraft.
class ThreeAxisEffectsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ThreeAxisEffectsWidget(QWidget *parent = nullptr);
    ~ThreeAxisEffectsWidget() override;

    void enableProfileActivation();
    void disableProfileActivation();
    // Loads the first profile file, by file name, made for this simulator and aircraft. Waits
    // while a modal dialog is open, since a curve dialog edits the profile in place.
    void selectProfileForTelemetry(Telemetry::Source source, const QString &aircraftName);

    static QString profileDisplayName(const EffectsProfileMetadata &metadata);
    static QString profileFileName(const EffectsProfileMetadata &metadata);
    void selectProfileByFileName(const QString &fileName);
    void activateProfileByFileName(const QString &fileName);

    const EffectsProfile &profile() const { return currentProfile; }

signals:
    void suddenValueChange(EffectsSettings settings);
    void moderateValueChange(EffectsSettings settings);

public slots:
    void on_profile_combo_activated(int index);
    void on_save_profile_clicked();
    void on_delete_profile_clicked();
    void readProfiles();
    void redraw();
    void checkEnabledEffects();

private:
    void connectMetadataFields();
    void activateForTelemetry(Telemetry::Source source, const QString &aircraftName);
    // The row of the file: an exact match first, then one that differs only in case; -1 if none.
    int profileRow(const QString &fileName) const;
    // replacing: a file of that name was there before the save, and is kept.
    void reportFailedSave(const QString &fileName, const QString &error, bool replacing);
    void reportRefusedLoad(const QString &fileName, EffectsProfileDocument::FileRead outcome,
                           const QString &error);

    Ui_ThreeAxisEffectsWidget *ui;
    QDir profilesDir;
    bool profileActivation = true;
    EffectsProfile currentProfile;
    QStandardItemModel *profileModel;
    // File name to the metadata read from that file; a file that was refused has none.
    QMap<QString, EffectsProfileMetadata> profileMetadata;
    ModalDialogDeferral *telemetryActivation;
};
