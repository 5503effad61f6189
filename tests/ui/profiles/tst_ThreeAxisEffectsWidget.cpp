/*
 * Drives the three-axis effects editor the way a user and telemetry would, inside a throwaway
 * working directory whose effect_profiles folder each test fills first. WorkingFolder owns that
 * directory and its files. Editor wraps one widget and finds its parts by object name. EngineLog
 * records which of the widget's two change signals fire. ModalDialogCloser answers the message box
 * raised by a refused load or a failed save. Failures are made from outside the widget:
 * permissions under a lowered effective user, FIFOs, symlinks, a file size limit, and a rename
 * interposed through the dynamic linker. Each test then checks the disk, the combo entries, the
 * profile and the signals together.
 */
#include "ThreeAxisEffectsWidget.h"

#include "EffectsProfileDocument.h"
#include "FifoWitness.h"
#include "FullEffectsProfile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>

#include <csignal>
#include <dlfcn.h>
#include <optional>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

using E = EffectsProfile;

namespace {

// A save over an existing file ends by renaming the new file over it. Armed, the next rename
// finds its new file gone, so the kernel refuses that last step while the old file is in place.
bool failNextRename = false;

} // namespace

// Replaces the C library's rename for the whole test process and forwards to the next definition
// after this one. When armed, it first removes the source file, so the real call fails and the
// destination stays as it was. std::exchange clears the flag, so only one rename is affected.
extern "C" int rename(const char *from, const char *to)
{
    using Rename = int (*)(const char *, const char *);
    // Looked up on the first call only; the static keeps later calls from repeating dlsym.
    static const auto next = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    if (std::exchange(failNextRename, false))
        unlink(from);
    return next(from, to);
}

namespace {

// The tests read each combo entry's file name from this role. If the editor stored it elsewhere,
// entryFiles and chosenFile would read empty strings.
constexpr int fileNameRole = Qt::UserRole + 1;

// A fresh working directory with an empty profile folder, for one editor.
class WorkingFolder
{
public:
    // The old directory is saved before the change so the destructor can return to it. An editor
    // made afterwards then reads and writes a relative effect_profiles under the temporary
    // directory, which the later checks of root/effect_profiles rely on.
    WorkingFolder() : previous(QDir::currentPath())
    {
        QDir::setCurrent(root.path());
        QDir().mkdir("effect_profiles");
    }
    // The body runs before the members are destroyed, so the process leaves the temporary
    // directory before root removes it.
    ~WorkingFolder() { QDir::setCurrent(previous); }

    // path("") names the working directory itself; it is used for listing it and for opening its
    // permissions.
    QString path(const QString &fileName) const { return root.filePath(fileName); }
    QString profilePath(const QString &fileName) const
    {
        return root.filePath("effect_profiles/" + fileName);
    }
    // A failed QVERIFY or QCOMPARE here returns only from this helper. The failure is still
    // recorded, but the calling test goes on.
    void writeBytes(const QString &fileName, const QByteArray &bytes) const
    {
        QFile file(profilePath(fileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Comparing against the full size makes a short write fail here, instead of surfacing
        // later as a puzzling load result.
        QCOMPARE(file.write(bytes), bytes.size());
    }
    void writeProfile(const QString &fileName, const EffectsProfile &profile) const
    {
        writeBytes(fileName, EffectsProfileDocument::write(profile));
    }
    // A missing or unreadable file reads as an empty array; the failed-save test uses this to
    // check that no file was written.
    QByteArray readBytes(const QString &fileName) const
    {
        QFile file(profilePath(fileName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Hidden and system entries are included, so dot files, links and FIFOs left behind still
    // appear in comparisons. Directories are left out. Sorting by name keeps the expected lists
    // stable.
    QStringList profileFiles() const
    {
        return QDir(root.filePath("effect_profiles"))
            .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

private:
    // Removed together with everything in it when the WorkingFolder goes.
    QTemporaryDir root;
    QString previous;
};

// Root opens every file whatever its permissions. While this lives, a root process acts as the
// user nobody, so that a file without read permission is refused as it is for any user; the
// working folder is opened to others for that.
class ActingAsNobody
{
public:
    // For a non-root user this does nothing, and acting() reports true because failed stays false.
    // Only root opens the folder and lowers its effective user id.
    explicit ActingAsNobody(const WorkingFolder &folder)
    {
        if (geteuid() != 0)
            return;
        // Null when the system has no such user; switched then stays false and acting() returns
        // false, which the caller turns into a skip.
        const passwd *nobody = getpwnam("nobody");
        // The group of root stays this process's group: its bits are opened as well.
        const QFile::Permissions openToAll = QFile::ReadOwner | QFile::WriteOwner |
                                             QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                             QFile::ReadOther | QFile::ExeOther;
        // The && order matters. The folder's permissions are changed while the process is still
        // root, because as nobody it could no longer change a folder root owns. seteuid runs only
        // if both earlier steps succeeded.
        switched = nobody && QFile::setPermissions(folder.path(""), openToAll) &&
                   seteuid(nobody->pw_uid) == 0;
        failed = !switched;
    }
    // Going back to 0 works because only the effective id changed; the real and saved ids stay
    // root.
    ~ActingAsNobody()
    {
        if (switched)
            (void)seteuid(0);
    }
    ActingAsNobody(const ActingAsNobody &) = delete;
    ActingAsNobody &operator=(const ActingAsNobody &) = delete;

    // True both for a non-root process and for a successful switch.
    bool acting() const { return !failed; }

private:
    bool switched = false;
    bool failed = false;
};

// Starts from reset() and sets only the three metadata fields that the naming, display and
// telemetry-matching tests vary.
EffectsProfile profileFor(int source, const QString &flightModule, const QString &comment)
{
    EffectsProfile profile;
    profile.reset();
    profile.metadata.flightDataSource = source;
    profile.metadata.flightModule = flightModule;
    profile.metadata.comment = comment;
    return profile;
}

// Closes the next modal dialog from a zero-delay timer and keeps what it said; gives up after a
// few seconds so that a dialog that never opens fails the test instead of hanging it.
class ModalDialogCloser
{
public:
    // The first poll runs once the event loop next turns. For a modal dialog that is the dialog's
    // own loop, so the dialog is already open when it is looked for.
    ModalDialogCloser()
    {
        QTimer::singleShot(0, &context, [this] { poll(); });
    }

    bool closed = false;
    QString text;

private:
    // Rejects any modal widget it finds, but keeps text only from a QMessageBox. Any other dialog
    // is closed with text left empty.
    void poll()
    {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            if (auto *box = qobject_cast<QMessageBox *>(dialog))
                text = box->text();
            closed = true;
            // Called by name, so any dialog with a reject slot closes without the closer knowing
            // its type.
            QMetaObject::invokeMethod(dialog, "reject");
            return;
        }
        // Polls every 10 ms for up to 5000 ms from construction. After that closed stays false,
        // and the test's check of it fails.
        if (watchdog.elapsed() < 5000)
            QTimer::singleShot(10, &context, [this] { poll(); });
    }

    // Parent of every timer: destroying the closer drops its pending single-shots, so none calls
    // into a freed object.
    QObject context;
    // Started at construction, so the five-second limit counts from when the closer was made.
    QElapsedTimer watchdog = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
};

// Both signals of the editor, in the order they came, with the settings of the last one.
struct EngineLog
{
    // Connects only from now on, so signals sent earlier, for example while the Editor was built,
    // are not recorded.
    explicit EngineLog(ThreeAxisEffectsWidget &editor)
    {
        QObject::connect(&editor, &ThreeAxisEffectsWidget::suddenValueChange,
                         [this](const EffectsSettings &settings) { take("sudden", settings); });
        QObject::connect(&editor, &ThreeAxisEffectsWidget::moderateValueChange,
                         [this](const EffectsSettings &settings) { take("moderate", settings); });
    }
    // Returns the kinds and clears them, so each check sees only the signals since the previous
    // call; last is left as it was.
    QStringList takeKinds() { return std::exchange(kinds, {}); }

    QStringList kinds;
    // Only the settings of the most recent signal are kept; each new signal overwrites the one
    // before.
    EffectsSettings last;

private:
    void take(const char *kind, const EffectsSettings &settings)
    {
        kinds << kind;
        last = settings;
    }
};

// The widget lists the profile folder when it is made, so each test writes its files before
// constructing an Editor. Changes made afterwards are not in the list.
struct Editor
{
    Editor() { widget.show(); }

    // Q_ASSERT checks only in debug builds; in a release build a wrong name returns null and the
    // caller dereferences it.
    template <typename T> T *child(const char *name)
    {
        T *found = widget.findChild<T *>(name);
        Q_ASSERT(found);
        return found;
    }
    QComboBox *profiles() { return child<QComboBox>("profile_combo"); }
    // Rows are read in order, so comparing these lists also checks the order of the entries.
    QStringList entryTexts()
    {
        QStringList texts;
        for (int row = 0; row < profiles()->count(); ++row)
            texts << profiles()->itemText(row);
        return texts;
    }
    QStringList entryFiles()
    {
        QStringList files;
        for (int row = 0; row < profiles()->count(); ++row)
            files << profiles()->itemData(row, fileNameRole).toString();
        return files;
    }
    // Empty when no entry is chosen, that is, when the current index is -1.
    QString chosenFile() { return profiles()->currentData(fileNameRole).toString(); }
    // As the user picks an entry from the open list.
    void pick(const QString &fileName)
    {
        // setCurrentIndex alone does not emit activated, which only user interaction fires.
        // Invoking the signal by name emits it as a click would, so the widget's
        // load-on-activation path runs.
        const int row = entryFiles().indexOf(fileName);
        // If the file is not listed, only pick returns, with the name in the failure message.
        QVERIFY2(row >= 0, qPrintable(fileName));
        profiles()->setCurrentIndex(row);
        QMetaObject::invokeMethod(profiles(), "activated", Q_ARG(int, row));
    }
    void click(const char *button)
    {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }
    // The combo index is used as the source number, so the combo's item order must follow the
    // Telemetry::Source values (index 2 is DCS).
    void setMetadata(int source, const QString &flightModule, const QString &comment)
    {
        child<QComboBox>("game_combo")->setCurrentIndex(source);
        child<QLineEdit>("flight_module_input")->setText(flightModule);
        child<QLineEdit>("profile_comment_input")->setText(comment);
    }
    // Axes 0 to 3 are ailerons, elevator, rudder and throttle; the number indexes the array
    // without a bounds check.
    QWidget *axisWidget(int axis)
    {
        static const char *const names[] = {"ailerons_effects_widget", "elevator_effects_widget",
                                            "rudder_effects_widget", "throttle_effects_widget"};
        return child<QWidget>(names[axis]);
    }
    // Switches to the axis tab first, then selects the effect by its shown text. For an unknown
    // name, findText gives -1, which leaves the combo with no current item before the click.
    void addEffect(int axis, const QString &name)
    {
        child<QTabWidget>("tabWidget")->setCurrentIndex(axis);
        auto *combo = axisWidget(axis)->findChild<QComboBox *>("effects_combo");
        combo->setCurrentIndex(combo->findText(name));
        QTest::mouseClick(axisWidget(axis)->findChild<QPushButton *>("activate_effect_button"),
                          Qt::LeftButton);
    }

    ThreeAxisEffectsWidget widget;
};

} // namespace

// Registered so that a list of ints can be a test data column.
Q_DECLARE_METATYPE(QList<int>)

class tst_ThreeAxisEffectsWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fileNameRuleKeepsEveryNameInsideTheFolder_data();
    void fileNameRuleKeepsEveryNameInsideTheFolder();
    void displayNames_data();
    void displayNames();
    void listsEveryRegularFileOfTheFolderAndNothingElse();
    void refusedFileIsNamedAndLeavesTheEditorAsItWas_data();
    void refusedFileIsNamedAndLeavesTheEditorAsItWas();
    void readableFileLoadsWhateverItHolds_data();
    void readableFileLoadsWhateverItHolds();
    void savedProfileLoadsBackAsItWasWritten();
    void failedSaveKeepsTheOldFileAndSaysSo_data();
    void failedSaveKeepsTheOldFileAndSaysSo();
    void deleteRemovesExactlyTheChosenFile();
    void telemetryActivatesTheMatchingProfile_data();
    void telemetryActivatesTheMatchingProfile();
    void activationSwitchedOffAndOn();
    void activationWaitsForAnOpenDialog();
    void effectRowsFollowTheSimulatorPerAxis_data();
    void effectRowsFollowTheSimulatorPerAxis();
    void outOfRangeSourceIsTakenAsNone();
    void whatReachesTheEngineForEachUserAction();
    void loadedProfileShowsTheEffectsOfEachAxis();
    void directXPageShowsTheProfileInUse();
};

void tst_ThreeAxisEffectsWidget::init()
{
    // connectSlotsByName warns "No matching signal" for an on_ slot that matches no child's
    // signal. Turning that warning into a failure makes every test catch such a slot.
    QTest::failOnWarning(QRegularExpression("No matching signal"));
}

// Expected names follow the pattern: source name, then module, then comment, joined by
// underscores, then ".json". Empty parts are dropped together with their separator, and source 0
// is written GENERIC. ASCII letters, digits and underscores are kept; other characters each become
// one underscore. For example, "../x" gives "___x", and "Für Ü٣" gives "F_r___". The source name
// keeps its blank, as in "IL2 SHTURMOVIK".
void tst_ThreeAxisEffectsWidget::fileNameRuleKeepsEveryNameInsideTheFolder_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("flightModule");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("module") << 2 << "F-16C_50"
                            << ""
                            << "DCS_F_16C_50.json";
    QTest::newRow("nothing") << 0 << ""
                             << ""
                             << "GENERIC.json";
    QTest::newRow("source with a blank") << 3 << "Bf 109 G-6"
                                         << "Heavy!"
                                         << "IL2 SHTURMOVIK_Bf_109_G_6_Heavy_.json";
    QTest::newRow("comment only") << 1 << ""
                                  << "my setup"
                                  << "MSFS_my_setup.json";
    QTest::newRow("parent folder") << 2 << "../x"
                                   << ""
                                   << "DCS____x.json";
    QTest::newRow("separators") << 4 << "a/b\\c"
                                << "/"
                                << "WARTHUNDER_a_b_c__.json";
    QTest::newRow("only symbols") << 0 << ""
                                  << ".*?:"
                                  << "GENERIC_____.json";
    QTest::newRow("non-ascii") << 5 << QString::fromUtf8("Für Ü٣") << ""
                               << "CONDOR2_F_r___.json";
    // U+1F6E9 is two UTF-16 units in a QString, so it turns into two underscores.
    QTest::newRow("outside the bmp") << 2 << QString::fromUtf8("\U0001F6E9") << ""
                                     << "DCS__.json";
}

// Checks the static naming rule first, then that a real save creates exactly that file in
// effect_profiles and leaves nothing else next to the folder. That way names such as ../x cannot
// land outside it. The saved file then becomes the chosen entry.
void tst_ThreeAxisEffectsWidget::fileNameRuleKeepsEveryNameInsideTheFolder()
{
    QFETCH(int, source);
    QFETCH(QString, flightModule);
    QFETCH(QString, comment);
    QFETCH(QString, fileName);
    QCOMPARE(
        ThreeAxisEffectsWidget::profileFileName(profileFor(source, flightModule, comment).metadata),
        fileName);

    WorkingFolder folder;
    Editor editor;
    editor.setMetadata(source, flightModule, comment);
    editor.click("save_profile");

    QCOMPARE(folder.profileFiles(), QStringList{fileName});
    QCOMPARE(
        QDir(folder.path("")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{"effect_profiles"});
    QCOMPARE(editor.chosenFile(), fileName);
}

// Display text is the module followed by a blank, then "(comment)", then "[SOURCE]". The comment
// is dropped when it equals the module exactly; case counts, as the Yak-9 row shows. The source is
// dropped for 0, for values past the last, and for negative values, which leaves the module's
// trailing blank, as in "P-51D ". With no module, the comment fills the module's place and also
// appears in brackets. With no module and no comment, the source appears with no blank before it.
void tst_ThreeAxisEffectsWidget::displayNames_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("flightModule");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("text");
    QTest::newRow("module, comment, source") << 2 << "F-16C_50"
                                             << "Heavy"
                                             << "F-16C_50 (Heavy)[DCS]";
    QTest::newRow("module, source") << 2 << "F-16C_50"
                                    << ""
                                    << "F-16C_50 [DCS]";
    QTest::newRow("comment equal to module") << 0 << "A-10C"
                                             << "A-10C"
                                             << "A-10C ";
    QTest::newRow("comment only") << 0 << ""
                                  << "Heavy"
                                  << "Heavy (Heavy)";
    QTest::newRow("source only") << 1 << ""
                                 << ""
                                 << "[MSFS]";
    QTest::newRow("nothing") << 0 << ""
                             << ""
                             << "";
    QTest::newRow("comment differs in case") << 4 << "Yak-9"
                                             << "yak-9"
                                             << "Yak-9 (yak-9)[WARTHUNDER]";
    QTest::newRow("source past the last") << 6 << "P-51D"
                                          << ""
                                          << "P-51D ";
    QTest::newRow("negative source") << -1 << ""
                                     << "x"
                                     << "x (x)";
}

void tst_ThreeAxisEffectsWidget::displayNames()
{
    QFETCH(int, source);
    QFETCH(QString, flightModule);
    QFETCH(QString, comment);
    QFETCH(QString, text);
    QCOMPARE(ThreeAxisEffectsWidget::profileDisplayName(
                 profileFor(source, flightModule, comment).metadata),
             text);
}

// Only regular, non-hidden files directly in the folder are listed, sorted by file name, with no
// entry chosen at first.
void tst_ThreeAxisEffectsWidget::listsEveryRegularFileOfTheFolderAndNothingElse()
{
    WorkingFolder folder;
    const QByteArray valid = EffectsProfileDocument::write(profileFor(2, "F-16C_50", ""));
    folder.writeBytes("valid.json", valid);
    folder.writeBytes("empty.json", "");
    folder.writeBytes("truncated.json", valid.left(valid.size() / 2));
    folder.writeBytes("array.json", "[1, 2, 3]");
    folder.writeBytes("notes.txt", "not a profile");
    folder.writeProfile(".hidden.json", profileFor(1, "hidden", ""));
    // A directory with a .json name must not be listed.
    QVERIFY(QDir(folder.profilePath("")).mkdir("folder.json"));
    QFile outside(folder.path("outside.json"));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.write(EffectsProfileDocument::write(profileFor(1, "outside", "")));
    outside.close();
    // A link inside the folder that points outside must not be listed, even though its target
    // holds a valid profile.
    QVERIFY(QFile::link(folder.path("outside.json"), folder.profilePath("link.json")));

    Editor editor;

    QCOMPARE(editor.entryFiles(), (QStringList{"array.json", "empty.json", "notes.txt",
                                               "truncated.json", "valid.json"}));
    // Files whose content is no profile are still listed, with empty text, so they can be chosen
    // and deleted.
    QCOMPARE(editor.entryTexts(), (QStringList{"", "", "", "", "F-16C_50 [DCS]"}));
    QCOMPARE(editor.profiles()->currentIndex(), -1);
}

void tst_ThreeAxisEffectsWidget::refusedFileIsNamedAndLeavesTheEditorAsItWas_data()
{
    // Each row gives how the file is refused, whether telemetry rather than the user asks for it,
    // and a fragment the message must contain.
    QTest::addColumn<QString>("refusal");
    // An entry is chosen before the refused one is picked.
    QTest::addColumn<bool>("entryShownBefore");
    QTest::addColumn<bool>("byTelemetry");
    QTest::addColumn<QString>("reason");
    QTest::newRow("over the limit") << "over the limit" << true << false << "larger than 1 MiB";
    QTest::newRow("over the limit, no entry shown before")
        << "over the limit" << false << false << "larger than 1 MiB";
    QTest::newRow("no read permission")
        << "no read permission" << true << false << "Permission denied";
    QTest::newRow("removed after listing")
        << "removed after listing" << true << false << "No such file";
    QTest::newRow("a link after listing") << "a link after listing" << false << false << "link";
    QTest::newRow("a FIFO after listing")
        << "a FIFO after listing" << true << false << "not a regular file";
    QTest::newRow("grown over the limit after listing, by telemetry")
        << "grown over the limit after listing" << true << true << "larger than 1 MiB";
    QTest::newRow("removed after listing, by telemetry")
        << "removed after listing" << false << true << "No such file";
}

void tst_ThreeAxisEffectsWidget::refusedFileIsNamedAndLeavesTheEditorAsItWas()
{
    QFETCH(QString, refusal);
    QFETCH(bool, entryShownBefore);
    QFETCH(bool, byTelemetry);
    QFETCH(QString, reason);
    WorkingFolder folder;
    const QString fileName = "DCS_F_16C_50.json";
    EffectsProfile stored = profileFor(2, "F-16C_50", "stored");
    stored.effects.rudder.directX.active = true;
    stored.effects.rudder.directX.totalEffectStrength = 80;
    const QByteArray document = EffectsProfileDocument::write(stored);
    // Trailing white space keeps the document valid: only its size is wrong.
    const QByteArray oversized =
        document + QByteArray(EffectsProfileDocument::maxFileSize + 1 - document.size(), ' ');
    folder.writeBytes(fileName, refusal == "over the limit" ? oversized : document);
    folder.writeProfile("other.json", profileFor(1, "Other", "other"));
    std::optional<ActingAsNobody> withoutRootRights;
    if (refusal == "no read permission") {
        // With no permission bits at all, not even the owner may read the file; root still could,
        // hence ActingAsNobody.
        QVERIFY(QFile::setPermissions(folder.profilePath(fileName), {}));
        // The switch happens before the Editor is made, so the folder is also listed without root
        // rights.
        withoutRootRights.emplace(folder);
        if (!withoutRootRights->acting())
            QSKIP("root reads every file, and cannot act as another user here");
    }
    // These two cases are refused already when the folder is listed. Their entry then shows the
    // bare file name instead of the display name, and telemetry must not pick them.
    const bool refusedAtListing = refusal == "over the limit" || refusal == "no read permission";

    Editor editor;

    const int row = editor.entryFiles().indexOf(fileName);
    QVERIFY(row >= 0);
    QCOMPARE(editor.entryTexts().at(row),
             refusedAtListing ? fileName : QString("F-16C_50 (stored)[DCS]"));
    if (entryShownBefore)
        editor.pick("other.json");
    // Unsaved edits on top of what was loaded: they too must survive.
    editor.setMetadata(4, "typed", "unsaved");
    // The edited profile is taken as JSON here and compared after the refusal, to show that none
    // of it changed.
    const QByteArray before = QJsonDocument(editor.widget.profile().toJson()).toJson();
    if (refusal == "removed after listing") {
        QVERIFY(QFile::remove(folder.profilePath(fileName)));
    } else if (refusal == "a link after listing") {
        QFile outside(folder.path("outside.json"));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write(document);
        outside.close();
        // The file is replaced by a link to a copy outside the folder with the same valid bytes,
        // so being a link is the only reason left to refuse it.
        QVERIFY(QFile::remove(folder.profilePath(fileName)));
        QVERIFY(QFile::link(folder.path("outside.json"), folder.profilePath(fileName)));
    } else if (refusal == "grown over the limit after listing") {
        // Rewritten only after listing, so the size has to be caught at load time.
        folder.writeBytes(fileName, oversized);
    }
    std::optional<FifoWitness> fifo;
    if (refusal == "a FIFO after listing") {
        QVERIFY(QFile::remove(folder.profilePath(fileName)));
        // A FIFO takes the file's name. Opening one for reading blocks until a writer appears, so
        // the check below asks the witness whether that was ever tried.
        fifo.emplace(folder.profilePath(fileName));
        QVERIFY(fifo->created());
    }
    // Made after all setup, so only the signals of the refused load are recorded.
    EngineLog engine(editor.widget);
    // Must exist before the load starts: the message box runs its own loop, and the closer's timer
    // fires inside it.
    ModalDialogCloser closer;

    // The DCS source and F-16C_50 module match the stored file's metadata, so telemetry would pick
    // it.
    if (byTelemetry)
        editor.widget.selectProfileForTelemetry(Telemetry::TELEMETRY_SOURCE_DCS, "F-16C_50");
    else
        editor.pick(fileName);

    QVERIFY2(closer.closed, "no message said why the file was not loaded");
    // The message must name the file in double quotes.
    QVERIFY2(closer.text.contains('"' + fileName + '"'), qPrintable(closer.text));
    QVERIFY2(closer.text.contains(reason), qPrintable(closer.text));
    QCOMPARE(engine.takeKinds(), QStringList());
    QCOMPARE(QJsonDocument(editor.widget.profile().toJson()).toJson(), before);
    QCOMPARE(editor.child<QComboBox>("game_combo")->currentIndex(), 4);
    QCOMPARE(editor.child<QLineEdit>("flight_module_input")->text(), QString("typed"));
    QCOMPARE(editor.child<QLineEdit>("profile_comment_input")->text(), QString("unsaved"));
    if (fifo)
        QVERIFY2(!fifo->openedForReading(), "the FIFO was opened");
    // The refused entry stays chosen, so that Delete removes its file.
    QCOMPARE(editor.chosenFile(), fileName);

    // A file refused at listing is never a telemetry candidate. Asking for its source and module
    // opens no message and emits nothing.
    if (refusedAtListing) {
        ModalDialogCloser neverOpened;
        editor.widget.selectProfileForTelemetry(Telemetry::TELEMETRY_SOURCE_DCS, "F-16C_50");
        QVERIFY(!neverOpened.closed);
        QCOMPARE(engine.takeKinds(), QStringList());
    }
    // Deleting needs rights on the folder that a user without root rights lacks here.
    withoutRootRights.reset();
    fifo.reset();
    // Delete still works on the refused entry and removes only that file.
    editor.click("delete_profile");
    QVERIFY(!folder.profileFiles().contains(fileName));
    QCOMPARE(folder.profileFiles(), QStringList{"other.json"});
}

void tst_ThreeAxisEffectsWidget::readableFileLoadsWhateverItHolds_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("comment");
    QByteArray atTheLimit = EffectsProfileDocument::write(profileFor(2, "F-16C_50", "limit"));
    // Padded to exactly maxFileSize bytes with blanks, which keep the document valid.
    atTheLimit.append(QByteArray(EffectsProfileDocument::maxFileSize - atTheLimit.size(), ' '));
    QTest::newRow("exactly at the limit") << "limit.json" << atTheLimit << "F-16C_50 (limit)[DCS]"
                                          << "limit";
    // What the file holds is no profile: loading it resets the profile.
    QTest::newRow("text file") << "notes.txt" << QByteArray("not a profile") << ""
                               << "";
}

// Any readable regular file within the limit loads without a message, replacing the unsaved edits.
// The load sends one sudden signal carrying the loaded settings, in which the smart damper added
// just before is off.
void tst_ThreeAxisEffectsWidget::readableFileLoadsWhateverItHolds()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, comment);
    WorkingFolder folder;
    folder.writeBytes(fileName, bytes);
    Editor editor;
    QCOMPARE(editor.entryTexts(), QStringList{text});
    editor.setMetadata(4, "typed", "unsaved");
    editor.addEffect(0, "Smart dampers");
    EngineLog engine(editor.widget);
    ModalDialogCloser closer;

    editor.pick(fileName);

    QVERIFY2(!closer.closed, qPrintable(closer.text));
    QCOMPARE(engine.takeKinds(), QStringList{"sudden"});
    QVERIFY(!engine.last.ailerons.smartDamper.active);
    QCOMPARE(editor.widget.profile().metadata.comment, comment);
    QCOMPARE(editor.child<QLineEdit>("profile_comment_input")->text(), comment);
    // Index 2 for the DCS profile, 0 for the reset profile that the text file gives.
    QCOMPARE(editor.child<QComboBox>("game_combo")->currentIndex(), comment.isEmpty() ? 0 : 2);
    QCOMPARE(editor.chosenFile(), fileName);
}

void tst_ThreeAxisEffectsWidget::savedProfileLoadsBackAsItWasWritten()
{
    WorkingFolder folder;
    folder.writeProfile("source.json", fullEffectsProfile(2, "F-16C_50", "Heavy"));
    Editor editor;
    EngineLog engine(editor.widget);
    editor.pick("source.json");
    QCOMPARE(engine.takeKinds(), QStringList{"sudden"});
    // The simulator's unsupported effects are switched off once the profile is shown.
    const EffectsProfile shown = editor.widget.profile();
    QVERIFY(shown.effects.ailerons.directX.active);
    QVERIFY(!shown.effects.ailerons.il2Shaker.active);
    QVERIFY(!shown.effects.ailerons.elevatorWeight.active);
    QVERIFY(shown.effects.elevator.elevatorWeight.active);

    // The name comes from the shown metadata: DCS, F-16C_50 and Heavy give
    // DCS_F_16C_50_Heavy.json. Saving sends no signal.
    editor.click("save_profile");

    QCOMPARE(engine.takeKinds(), QStringList());
    QCOMPARE(editor.chosenFile(), QString("DCS_F_16C_50_Heavy.json"));
    const QByteArray saved = folder.readBytes("DCS_F_16C_50_Heavy.json");
    EffectsProfile read;
    EffectsProfileDocument::read(saved, read);
    // The saved file reads back equal to what was shown, and writing what was read gives the same
    // bytes again.
    QCOMPARE(QJsonDocument(read.toJson()).toJson(), QJsonDocument(shown.toJson()).toJson());
    QCOMPARE(EffectsProfileDocument::write(read), saved);

    // Metadata is cleared before the pick, so the filled fields can only come from the reload.
    editor.setMetadata(0, "", "");
    editor.pick("DCS_F_16C_50_Heavy.json");
    QCOMPARE(QJsonDocument(editor.widget.profile().toJson()).toJson(),
             QJsonDocument(shown.toJson()).toJson());
    QCOMPARE(editor.child<QLineEdit>("profile_comment_input")->text(), QString("Heavy"));
    QCOMPARE(editor.child<QComboBox>("game_combo")->currentText(), QString("DCS"));
}

void tst_ThreeAxisEffectsWidget::failedSaveKeepsTheOldFileAndSaysSo_data()
{
    QTest::addColumn<QString>("failure");
    // A file of the profile's name is there before the save.
    QTest::addColumn<bool>("previous");
    // In "file size limit" writing stops short. In "commit" the final rename is refused. In
    // "folder removed" there is nowhere to write. In "name taken" a directory holds the profile's
    // file name.
    QTest::newRow("file size limit cuts the write short") << "file size limit" << true;
    QTest::newRow("file size limit, no file before") << "file size limit" << false;
    QTest::newRow("rename at commit refused") << "commit" << true;
    QTest::newRow("profile folder removed") << "folder removed" << false;
    QTest::newRow("name taken by a folder") << "name taken" << false;
}

void tst_ThreeAxisEffectsWidget::failedSaveKeepsTheOldFileAndSaysSo()
{
    QFETCH(QString, failure);
    QFETCH(bool, previous);
    WorkingFolder folder;
    const QString fileName = "DCS_F_16C_50.json";
    const QByteArray old = EffectsProfileDocument::write(profileFor(2, "F-16C_50", ""));
    if (failure == "name taken")
        QVERIFY(QDir(folder.profilePath("")).mkdir(fileName));
    else if (previous)
        folder.writeBytes(fileName, old);
    folder.writeProfile("other.json", profileFor(1, "other", ""));
    Editor editor;
    editor.pick("other.json");
    editor.setMetadata(2, "F-16C_50", "");
    editor.addEffect(0, "Standard FFB (DirectX)");
    EngineLog engine(editor.widget);

    // Zero-initialised so it holds defined values; it is only filled and restored in the file-size
    // case.
    rlimit previousLimit{};
    if (failure == "file size limit") {
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
        // Past the limit write() fails with EFBIG instead of the signal ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        // Half of old's size, so a document of old's size or more cannot be written whole; the
        // hard maximum stays unchanged.
        const rlimit small{rlim_t(old.size() / 2), previousLimit.rlim_max};
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    } else if (failure == "folder removed") {
        QVERIFY(QDir(folder.profilePath("")).removeRecursively());
    } else if (failure == "commit") {
        failNextRename = true;
    }
    ModalDialogCloser closer;
    editor.click("save_profile");
    // Restored right after the save and before any check, because a failed check returns at once
    // and would otherwise leave the limit and the ignored signal in place.
    if (failure == "file size limit") {
        setrlimit(RLIMIT_FSIZE, &previousLimit);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    if (failure == "commit")
        QVERIFY2(!std::exchange(failNextRename, false), "the save never renamed its file");

    QVERIFY(closer.closed);
    QVERIFY2(closer.text.contains(fileName), qPrintable(closer.text));
    const QString outcome =
        previous ? "The file that was there is unchanged." : "No file was written.";
    // The message ends with one of two sentences, depending on whether a file of that name was
    // there before.
    QVERIFY2(closer.text.endsWith(outcome), qPrintable(closer.text));
    // After a failed save no entry is chosen, although other.json was chosen before.
    QCOMPARE(editor.profiles()->currentIndex(), -1);
    QCOMPARE(engine.takeKinds(), QStringList());
    if (failure == "file size limit" || failure == "commit") {
        // The old bytes are intact, or no file exists. Because profileFiles lists hidden entries
        // too, any temporary file left next to them would also show up here.
        QCOMPARE(folder.readBytes(fileName), previous ? old : QByteArray());
        const QStringList files =
            previous ? QStringList{fileName, "other.json"} : QStringList{"other.json"};
        QCOMPARE(folder.profileFiles(), files);
    }
    // The directory occupying the name survives the failed save.
    if (failure == "name taken")
        QVERIFY(QFileInfo(folder.profilePath(fileName)).isDir());
}

void tst_ThreeAxisEffectsWidget::deleteRemovesExactlyTheChosenFile()
{
    WorkingFolder folder;
    folder.writeProfile("a.json", profileFor(2, "A-10C", ""));
    folder.writeProfile("b.json", profileFor(2, "F-16C_50", ""));
    folder.writeProfile("c.json", profileFor(0, "", "spare"));
    // An empty b.json outside the folder, to show that Delete touches only the copy in
    // effect_profiles.
    QFile outside(folder.path("b.json"));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.close();
    Editor editor;
    EngineLog engine(editor.widget);

    // With no entry chosen, Delete removes no file and keeps the typed edits.
    editor.setMetadata(1, "typed", "");
    editor.click("delete_profile");
    QCOMPARE(folder.profileFiles(), (QStringList{"a.json", "b.json", "c.json"}));
    QCOMPARE(editor.widget.profile().metadata.flightModule, QString("typed"));

    editor.pick("b.json");
    engine.takeKinds();
    editor.click("delete_profile");

    QCOMPARE(folder.profileFiles(), (QStringList{"a.json", "c.json"}));
    QVERIFY(QFile::exists(folder.path("b.json")));
    QCOMPARE(editor.entryFiles(), (QStringList{"a.json", "c.json"}));
    QCOMPARE(editor.profiles()->currentIndex(), -1);
    // Deleting the chosen file also clears the profile and its fields, drops the entry, leaves
    // nothing chosen, and sends no signal.
    QCOMPARE(editor.widget.profile().metadata.flightModule, QString());
    QCOMPARE(editor.child<QLineEdit>("flight_module_input")->text(), QString());
    QCOMPARE(engine.takeKinds(), QStringList());
}

// A file to write for one telemetry row; the comment doubles as a marker that shows which file was
// loaded.
struct ProfileFile
{
    QString fileName;
    int source;
    QString flightModule;
    QString comment;
};
using ProfileFiles = QList<ProfileFile>;
Q_DECLARE_METATYPE(ProfileFiles)

void tst_ThreeAxisEffectsWidget::telemetryActivatesTheMatchingProfile_data()
{
    // A match needs the same source and the same flight module, compared whole and with case. When
    // several files match, the first by file name wins: DCS_F_16C_50.json sorts before
    // DCS_F_16C_50_Heavy.json because '.' sorts before '_'. Files with an empty module match no
    // aircraft, and source 0 loads nothing.
    QTest::addColumn<ProfileFiles>("files");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("aircraft");
    QTest::addColumn<QString>("loaded");
    const ProfileFiles twoForOneAircraft = {
        {"DCS_F_16C_50.json", 2, "F-16C_50", "plain"},
        {"DCS_F_16C_50_Heavy.json", 2, "F-16C_50", "heavy"},
        {"DCS_A_10C.json", 2, "A-10C", "hog"},
        {"MSFS_F_16C_50.json", 1, "F-16C_50", "msfs"},
        {"GENERIC.json", 0, "", "generic"},
        {"DCS.json", 2, "", "any dcs"},
    };
    QTest::newRow("first file name wins") << twoForOneAircraft << 2 << "F-16C_50"
                                          << "plain";
    QTest::newRow("source must match") << twoForOneAircraft << 1 << "F-16C_50"
                                       << "msfs";
    QTest::newRow("name must match in case") << twoForOneAircraft << 2 << "f-16c_50"
                                             << "";
    QTest::newRow("name must match whole") << twoForOneAircraft << 2 << "F-16C"
                                           << "";
    QTest::newRow("unknown aircraft") << twoForOneAircraft << 4 << "Yak-9"
                                      << "";
    QTest::newRow("no source loads nothing") << twoForOneAircraft << 0 << ""
                                             << "";
    // Both files exist side by side, and each module matches only the request with the same case.
    const ProfileFiles casePair = {
        {"DCS_F_16C_50.json", 2, "F-16C_50", "upper"},
        {"DCS_f_16c_50.json", 2, "f-16c_50", "lower"},
    };
    QTest::newRow("case pair, lower") << casePair << 2 << "f-16c_50"
                                      << "lower";
    QTest::newRow("case pair, upper") << casePair << 2 << "F-16C_50"
                                      << "upper";
}

void tst_ThreeAxisEffectsWidget::telemetryActivatesTheMatchingProfile()
{
    QFETCH(ProfileFiles, files);
    QFETCH(int, source);
    QFETCH(QString, aircraft);
    QFETCH(QString, loaded);
    WorkingFolder folder;
    for (const ProfileFile &file : files)
        folder.writeProfile(file.fileName,
                            profileFor(file.source, file.flightModule, file.comment));
    Editor editor;
    editor.setMetadata(0, "", "before");
    EngineLog engine(editor.widget);

    // The int is cast to Telemetry::Source, as the telemetry path receives it.
    editor.widget.selectProfileForTelemetry(Telemetry::Source(source), aircraft);

    // With no match, the typed comment "before" stays, nothing is chosen and no signal fires.
    if (loaded.isEmpty()) {
        QCOMPARE(editor.widget.profile().metadata.comment, QString("before"));
        QCOMPARE(editor.profiles()->currentIndex(), -1);
        QCOMPARE(engine.takeKinds(), QStringList());
        return;
    }
    QCOMPARE(editor.widget.profile().metadata.comment, loaded);
    QCOMPARE(editor.child<QLineEdit>("profile_comment_input")->text(), loaded);
    // Finds the expected file by its comment, so the comments within one row's file list must all
    // differ.
    const auto file = std::find_if(files.cbegin(), files.cend(),
                                   [&](const ProfileFile &f) { return f.comment == loaded; });
    QCOMPARE(editor.chosenFile(), file->fileName);
    QCOMPARE(engine.takeKinds(), QStringList{"sudden"});
}

void tst_ThreeAxisEffectsWidget::activationSwitchedOffAndOn()
{
    WorkingFolder folder;
    folder.writeProfile("DCS_F_16C_50.json", profileFor(2, "F-16C_50", "loaded"));
    Editor editor;
    EngineLog engine(editor.widget);

    // A request made while activation is off is dropped, not kept: enabling and running pending
    // events loads nothing. Only the next request loads the file.
    editor.widget.disableProfileActivation();
    editor.widget.selectProfileForTelemetry(Telemetry::TELEMETRY_SOURCE_DCS, "F-16C_50");
    QCOMPARE(editor.widget.profile().metadata.comment, QString());
    editor.widget.enableProfileActivation();
    QCoreApplication::processEvents();
    QCOMPARE(editor.widget.profile().metadata.comment, QString());
    QCOMPARE(engine.takeKinds(), QStringList());

    editor.widget.selectProfileForTelemetry(Telemetry::TELEMETRY_SOURCE_DCS, "F-16C_50");
    QCOMPARE(editor.widget.profile().metadata.comment, QString("loaded"));
    QCOMPARE(engine.takeKinds(), QStringList{"sudden"});
}

void tst_ThreeAxisEffectsWidget::activationWaitsForAnOpenDialog()
{
    WorkingFolder folder;
    EffectsProfile stored = profileFor(2, "F-16C_50", "loaded");
    SimpleSpringSettings &storedSpring = stored.effects.elevator.simpleSpring;
    storedSpring.active = true;
    storedSpring.totalEffectStrength = 35;
    // Inputs run from -100 in steps of 20 and outputs are 3·i, so point 10 has input 100 and
    // output 30, the value checked at the end.
    for (int i = 0; i < PointCurve::pointCount; ++i)
        storedSpring.curve.points[i] = {-100.0f + 20 * i, 3.0f * i};
    storedSpring.curve.initialized = true;
    folder.writeProfile("DCS_F_16C_50.json", stored);
    Editor editor;
    // The spring is made active on the elevator so that its plot exists to be clicked.
    editor.addEffect(1, "Simple spring");
    EngineLog engine(editor.widget);
    QWidget *plot = editor.axisWidget(1)
                        ->findChild<QWidget *>("simple_spring_widget")
                        ->findChild<QWidget *>("customPlot");
    QVERIFY(plot);

    // The curve dialog edits the spring in place and, on Cancel, writes back the curve it saw
    // when it opened; a profile loaded meanwhile must not get that curve.
    QObject context;
    bool dialogWasOpen = false;
    QString commentWhileOpen;
    // Runs inside the curve dialog's own event loop once it is open. If nothing modal is open it
    // returns, and dialogWasOpen stays false.
    QTimer::singleShot(0, &context, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        dialogWasOpen = true;
        // First an IL-2 request that matches no file, then the DCS one that does. While the dialog
        // is open, neither may change the profile.
        editor.widget.selectProfileForTelemetry(Telemetry::TELEMETRY_SOURCE_IL2, "Yak-1");
        editor.widget.selectProfileForTelemetry(Telemetry::TELEMETRY_SOURCE_DCS, "F-16C_50");
        QCoreApplication::processEvents();
        commentWhileOpen = editor.widget.profile().metadata.comment;
        // Queued, so the reject runs after this lambda returns, inside the dialog's loop.
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    QTest::mouseClick(plot, Qt::LeftButton, {}, plot->rect().center());

    QVERIFY(dialogWasOpen);
    QCOMPARE(commentWhileOpen, QString());
    // The matching request takes effect only after the dialog closes, so QTRY waits for the load
    // instead of expecting it at once.
    QTRY_COMPARE(editor.widget.profile().metadata.comment, QString("loaded"));
    const PointCurve &curve = editor.widget.profile().effects.elevator.simpleSpring.curve;
    for (int i = 0; i < PointCurve::pointCount; ++i)
        QCOMPARE(curve.points[i].out, storedSpring.curve.points[i].out);
    QCOMPARE(engine.kinds.last(), QString("sudden"));
    QCOMPARE(engine.last.elevator.simpleSpring.curve.points[10].out, 30.0f);
}

void tst_ThreeAxisEffectsWidget::effectRowsFollowTheSimulatorPerAxis_data()
{
    // Expected hidden effect types for each simulator and axis. Both shaker types in stored are
    // hidden in every row, including those for IL-2 and Condor. Elevator weight is hidden except
    // on the elevator. The throttle also hides the airflow and the AoA and G-force springs. MSFS
    // hides DirectX, War Thunder hides two ground shakers, and Condor hides four shakers.
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("axis");
    QTest::addColumn<QList<int>>("hidden");
    const QList<int> stored = {E::EFFECT_TYPE_IL2_SHAKING, E::EFFECT_TYPE_CONDOR_SHAKER};
    const QList<int> weight = {E::EFFECT_TYPE_ELEVATOR_WEIGHT};
    const QList<int> throttleOnly = {E::EFFECT_TYPE_ELEVATOR_WEIGHT, E::EFFECT_TYPE_NATURAL_AIRFLOW,
                                     E::EFFECT_TYPE_AOA_SPRING, E::EFFECT_TYPE_G_FORCE_SPRING};
    QTest::newRow("none, ailerons") << 0 << 0 << stored + weight;
    QTest::newRow("none, elevator") << 0 << 1 << stored;
    QTest::newRow("none, rudder") << 0 << 2 << stored + weight;
    QTest::newRow("none, throttle") << 0 << 3 << stored + throttleOnly;
    const QList<int> noDirectX = {E::EFFECT_TYPE_DIRECT_X_FFB};
    QTest::newRow("msfs, elevator") << 1 << 1 << stored + noDirectX;
    QTest::newRow("msfs, throttle") << 1 << 3 << stored + throttleOnly + noDirectX;
    QTest::newRow("dcs, rudder") << 2 << 2 << stored + weight;
    QTest::newRow("il-2, elevator") << 3 << 1 << stored;
    const QList<int> noGroundShakers = {E::EFFECT_TYPE_LANDING_JOLT,
                                        E::EFFECT_TYPE_ON_GROUND_ROLLING_SHAKER};
    QTest::newRow("war thunder, ailerons") << 4 << 0 << stored + weight + noGroundShakers;
    const QList<int> noGliderShakers = {
        E::EFFECT_TYPE_LANDING_JOLT, E::EFFECT_TYPE_EXTENDED_GEAR_SHAKER,
        E::EFFECT_TYPE_EXTENDED_AIRBRAKES_SHAKER, E::EFFECT_TYPE_ON_GROUND_ROLLING_SHAKER};
    QTest::newRow("condor, elevator") << 5 << 1 << stored + noGliderShakers;
    QTest::newRow("condor, throttle") << 5 << 3 << stored + throttleOnly + noGliderShakers;
}

void tst_ThreeAxisEffectsWidget::effectRowsFollowTheSimulatorPerAxis()
{
    QFETCH(int, source);
    QFETCH(int, axis);
    QFETCH(QList<int>, hidden);
    WorkingFolder folder;
    Editor editor;
    editor.child<QComboBox>("game_combo")->setCurrentIndex(source);

    auto *combo = editor.axisWidget(axis)->findChild<QComboBox *>("effects_combo");
    auto *view = qobject_cast<QListView *>(combo->view());
    // A supported row must be both visible in the drop-down and enabled; an unsupported row must
    // be both hidden and disabled.
    for (int row = 0; row < combo->count(); ++row) {
        const int type = combo->itemData(row, Qt::UserRole + 1).toInt();
        const bool supported = !hidden.contains(type);
        const QByteArray what = combo->itemText(row).toUtf8();
        QCOMPARE(!view->isRowHidden(row), supported);
        QVERIFY2(combo->model()->index(row, 0).flags().testFlag(Qt::ItemIsEnabled) == supported,
                 what.constData());
    }
}

void tst_ThreeAxisEffectsWidget::outOfRangeSourceIsTakenAsNone()
{
    WorkingFolder folder;
    // Source 7 is outside the combo's range.
    EffectsProfile handEdited = profileFor(7, "F-16C_50", "");
    handEdited.effects.elevator.elevatorWeight.active = true;
    folder.writeProfile("edited.json", handEdited);
    Editor editor;
    auto *game = editor.child<QComboBox>("game_combo");
    game->setCurrentIndex(2);

    editor.pick("edited.json");

    // The display text drops the out-of-range source, and the loaded source becomes 0. Elevator
    // weight stays active, because it is allowed on the elevator under source 0.
    QCOMPARE(editor.entryTexts(), QStringList{"F-16C_50 "});
    QCOMPARE(game->currentIndex(), 0);
    QCOMPARE(editor.widget.profile().metadata.flightDataSource, 0);
    QVERIFY(editor.widget.profile().effects.elevator.elevatorWeight.active);
    // Clearing the combo leaves the source at 0 rather than -1, so the saved name starts with
    // GENERIC.
    game->setCurrentIndex(-1);
    QCOMPARE(editor.widget.profile().metadata.flightDataSource, 0);
    editor.click("save_profile");
    QCOMPARE(editor.chosenFile(), QString("GENERIC_F_16C_50.json"));
}

void tst_ThreeAxisEffectsWidget::whatReachesTheEngineForEachUserAction()
{
    WorkingFolder folder;
    EffectsProfile stored = profileFor(2, "A-10C", "");
    stored.effects.rudder.directX.active = true;
    stored.effects.rudder.directX.totalEffectStrength = 80;
    folder.writeProfile("DCS_A_10C.json", stored);
    Editor editor;
    EngineLog engine(editor.widget);

    // keyClicks types the way a user does, and the profile follows the typed text; neither this
    // nor a source change reaches the engine.
    QTest::keyClicks(editor.child<QLineEdit>("flight_module_input"), "F-16");
    QCOMPARE(editor.widget.profile().metadata.flightModule, QString("F-16"));
    editor.child<QComboBox>("game_combo")->setCurrentIndex(3);
    QCOMPARE(engine.takeKinds(), QStringList());

    editor.addEffect(0, "Smart dampers");
    QCOMPARE(engine.takeKinds(), QStringList{"sudden"});
    QVERIFY(engine.last.ailerons.smartDamper.active);

    auto *strength = editor.axisWidget(0)
                         ->findChild<QWidget *>("smart_damper_widget")
                         ->findChild<QSpinBox *>("total_effect_strength");
    QVERIFY(strength);
    strength->setValue(45);
    // An edit to an active effect's value is sent as moderate, while adding an effect is sent as
    // sudden.
    QCOMPARE(engine.takeKinds(), QStringList{"moderate"});
    QCOMPARE(engine.last.ailerons.smartDamper.totalEffectStrength, 45.0f);

    editor.addEffect(2, "Extended flaps shaker");
    QCOMPARE(engine.takeKinds(), QStringList{"sudden"});
    QVERIFY(engine.last.rudder.flapsShaker.active);
    // Each signal carries the whole settings, so the earlier strength of 45 is still in the new
    // sudden settings.
    QCOMPARE(engine.last.ailerons.smartDamper.totalEffectStrength, 45.0f);

    // Clicking activate again while the flaps shaker is still chosen adds nothing and sends
    // nothing.
    QTest::mouseClick(editor.axisWidget(2)->findChild<QPushButton *>("activate_effect_button"),
                      Qt::LeftButton);
    QCOMPARE(engine.takeKinds(), QStringList());

    QTest::mouseClick(
        editor.axisWidget(2)->findChild<QPushButton *>("extended_flaps_shaker_disable_button"),
        Qt::LeftButton);
    QCOMPARE(engine.takeKinds(), QStringList{"moderate"});
    QVERIFY(!engine.last.rudder.flapsShaker.active);

    editor.click("save_profile");
    QCOMPARE(engine.takeKinds(), QStringList());

    // Loading replaces everything: the rudder DirectX strength of 80 comes from the file, and the
    // smart damper from the edits is gone.
    editor.pick("DCS_A_10C.json");
    QCOMPARE(engine.takeKinds(), QStringList{"sudden"});
    QCOMPARE(engine.last.rudder.directX.totalEffectStrength, 80.0f);
    QVERIFY(!engine.last.ailerons.smartDamper.active);

    // A simulator without DirectX switches it off in the profile, and tells the engine nothing.
    editor.child<QComboBox>("game_combo")->setCurrentIndex(1);
    QVERIFY(!editor.widget.profile().effects.rudder.directX.active);
    editor.click("delete_profile");
    QCOMPARE(engine.takeKinds(), QStringList());
}

void tst_ThreeAxisEffectsWidget::loadedProfileShowsTheEffectsOfEachAxis()
{
    WorkingFolder folder;
    EffectsProfile stored = profileFor(2, "F-16C_50", "Heavy");
    AxisEffectsSettings &ailerons = stored.effects.ailerons;
    ailerons.directX.active = true;
    ailerons.simpleSpring.active = true;
    ailerons.smartDamper.active = true;
    ailerons.directX.totalEffectStrength = 60;
    ailerons.simpleSpring.totalEffectStrength = 45;
    AxisEffectsSettings &elevator = stored.effects.elevator;
    elevator.elevatorWeight.active = true;
    elevator.gForceSpring.active = true;
    elevator.aoaShaker.active = true;
    elevator.aoaShaker.totalEffectStrength = 50;
    elevator.aoaShaker.aoa = {12, 18, 0};
    folder.writeProfile("DCS_F_16C_50_Heavy.json", stored);
    Editor editor;
    editor.widget.resize(900, 640);

    editor.pick("DCS_F_16C_50_Heavy.json");

    // Counts only visible rows of the active-effects list, in list order, so the expected lists
    // also check that order.
    const auto shownRows = [&](int axis) {
        auto *list = editor.axisWidget(axis)->findChild<QListView *>("active_effects_list");
        QStringList rows;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            if (!list->isRowHidden(row))
                rows << list->model()->index(row, 0).data().toString();
        }
        return rows;
    };
    QCOMPARE(shownRows(0),
             (QStringList{"Standard FFB (DirectX)", "Simple spring", "Smart dampers"}));
    // The order is fixed by the list, not by the order the effects were set in the code above.
    QCOMPARE(shownRows(1), (QStringList{"GForce spring", "Elevator weight", "AoA shaker"}));
    QCOMPARE(shownRows(2), QStringList());
    auto *stack = editor.axisWidget(1)->findChild<QStackedWidget *>("effect_stack");
    // The stack opens on the page of the first shown row.
    QCOMPARE(stack->currentWidget()->objectName(), QString("g_force_spring_page"));

    // Screenshots are taken only when the variable names a folder; otherwise the test ends after
    // the checks.
    const QString grabs = qEnvironmentVariable("VORKAST_GRAB_DIR");
    if (grabs.isEmpty())
        return;
    // As a pilot leaves it: the aileron spring and the elevator's AoA shaker chosen in the lists.
    const auto chooseListRow = [&](int axis, int row) {
        editor.child<QTabWidget>("tabWidget")->setCurrentIndex(axis);
        auto *list = editor.axisWidget(axis)->findChild<QListView *>("active_effects_list");
        const QRect rowRect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect.center());
    };
    // Row numbers are model rows, hidden rows included, so 1 and 8 are positions in the full list,
    // not among the shown rows.
    chooseListRow(0, 1);
    QVERIFY(editor.widget.grab().save(grabs + "/three_axis_effects_ailerons.png"));
    chooseListRow(1, 8);
    QVERIFY(editor.widget.grab().save(grabs + "/three_axis_effects_elevator.png"));
}

void tst_ThreeAxisEffectsWidget::directXPageShowsTheProfileInUse()
{
    WorkingFolder folder;
    EffectsProfile stored = profileFor(2, "F-16C_50", "");
    DirectXSettings &directX = stored.effects.rudder.directX;
    directX.active = true;
    directX.totalEffectStrength = 60;
    directX.force = 30;
    directX.periodic = 40;
    directX.trimmer = 50;
    folder.writeProfile("DCS_F_16C_50.json", stored);
    Editor editor;
    QWidget *page = editor.axisWidget(2)->findChild<QWidget *>("direct_x_widget");
    // Reads the four spin boxes of the rudder's DirectX page, in the order total, spring,
    // periodic, trimmer.
    const auto shown = [page] {
        QList<int> values;
        for (const char *box : {"total_effect_strength", "spring_effect_strength",
                                "periodic_effect_strength", "trimmer_effect_strength"})
            values << page->findChild<QSpinBox *>(box)->value();
        return values;
    };
    // Nothing is loaded yet, so every box shows 0.
    QCOMPARE(shown(), (QList<int>{0, 0, 0, 0}));

    editor.widget.selectProfileForTelemetry(Telemetry::TELEMETRY_SOURCE_DCS, "F-16C_50");
    QCOMPARE(editor.chosenFile(), QString("DCS_F_16C_50.json"));
    QCOMPARE(shown(), (QList<int>{60, 30, 40, 50}));

    // Flight Simulator has no DirectX effects: the effect is switched off and shown so.
    editor.child<QComboBox>("game_combo")->setCurrentIndex(1);
    // Switching to a simulator without DirectX turns the effect off, which shows only as a total
    // strength of 0; the other three values stay.
    QCOMPARE(shown(), (QList<int>{0, 30, 40, 50}));

    editor.pick("DCS_F_16C_50.json");
    QCOMPARE(shown(), (QList<int>{60, 30, 40, 50}));
    editor.click("delete_profile");
    // Deleting the chosen file clears the profile, and the page falls back to zeros.
    QCOMPARE(shown(), (QList<int>{0, 0, 0, 0}));
}

// QTEST_MAIN creates a QApplication, which the widgets and activeModalWidget need.
QTEST_MAIN(tst_ThreeAxisEffectsWidget)
#include "tst_ThreeAxisEffectsWidget.moc"
