/*
 * Drives the full effect settings page as a user would, with the working directory moved per test
 * into a fresh temporary folder, where the page finds its profile folder. Records go in through
 * setSettings and come out through getSettings, and are compared as the encoded bytes the device
 * stores; profile files are checked the same way. A timer rejects each modal dialog and keeps its
 * text, so error paths run unattended and tests assert how many messages appeared and what they
 * said. Covered are clamping, listing, saving, applying, deleting, refused names, non-file
 * entries, failed writes and per-kind controls.
 */
#include "EffectSettingsTypeDef.h"
#include "FullEffectSettingsWidget.h"

#include "FifoWitness.h"
#include "ProfileFileBytes.h"
#include "SettingsPageRows.h"
#include <QApplication>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <signal.h>
#include <sys/resource.h>

namespace {

// Values no slider can show, used to check that the page clamps a stored force to a number it can
// display.
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE_VALUE = std::numeric_limits<float>::infinity();

// Relative path, resolved against the working directory that init moves into the test's temporary
// folder.
const QString PROFILE_FOLDER = QStringLiteral("device_effects_profiles");

// Differs from otherEffects in every field set here, and both records round-trip through the page
// unchanged, so any mix-up between the two shows in the bytes.
EffectSettingsTypeDef joystickEffects()
{
    EffectSettingsTypeDef s;
    s.invert_constant_force = 1;
    s.direct_x_spring_strength = 70;
    s.direct_x_constant_strength = 80;
    s.direct_x_periodic_strength = 60;
    s.axis[0] = {90, 50, 10, 20, 30, 40, 12.0f, 45};
    s.axis[1] = {85, 55, 12, 25, 35, 36, 14.0f, 15};
    return s;
}

EffectSettingsTypeDef otherEffects()
{
    EffectSettingsTypeDef s;
    s.invert_constant_force = -1;
    s.direct_x_spring_strength = 10;
    s.direct_x_constant_strength = 20;
    s.direct_x_periodic_strength = 30;
    s.axis[0] = {40, 5, 3, 1, 2, 900, 3.0f, 4};
    s.axis[1] = {41, 6, 4, 5, 6, 120, 4.0f, 7};
    return s;
}

// Reads the page back into a fresh record, as the program would before writing it to the device.
EffectSettingsTypeDef collected(const FullEffectSettingsWidget &page)
{
    EffectSettingsTypeDef settings;
    page.getSettings(&settings);
    return settings;
}

QString profilePath(const QString &name)
{
    return PROFILE_FOLDER + QLatin1Char('/') + name;
}

// What stands at a path, told without following a link or opening a FIFO.
QString entryAt(const QString &path)
{
    // isSymLink is asked first because isDir and isFile follow links; a dangling link still counts
    // as a link.
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("link to ") + info.symLinkTarget();
    if (info.isDir())
        return QStringLiteral("folder");
    if (info.isFile())
        return QStringLiteral("file ") + fileBytes(path).toHex();
    // A FIFO ends here as "other" and is never opened, so a FIFO with no writer cannot block the
    // read.
    return info.exists() ? QStringLiteral("other") : QStringLiteral("nothing");
}

// Closes every modal dialog as soon as it runs its event loop and keeps its text.
class ModalDialogCloser : public QObject
{
public:
    ModalDialogCloser()
    {
        // A zero-interval timer fires on each pass of any event loop, including a dialog's own
        // modal loop, so exec() returns almost at once.
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] { closeActiveModal(); });
        m_timer.start();
    }

    // One entry per closed dialog, in the order they appeared; tests check the count and look for
    // words in each entry.
    QStringList texts;

private:
    void closeActiveModal()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *box = qobject_cast<QMessageBox *>(dialog);
        // A message box is known by its text, any other dialog by its window title.
        texts << (box ? box->text() : dialog->windowTitle());
        // reject takes the dialog's cancel path, so the page continues as if the user had
        // dismissed it.
        dialog->reject();
    }

    QTimer m_timer;
};

// Lowers the largest file this process may write, so that a save fails even for root.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
        // test process.
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        // Only the soft limit is lowered and the hard limit is kept, so the old soft limit can be
        // set back without privilege.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the handler, so no write in between can raise the signal
        // while it is no longer ignored.
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    sighandler_t m_oldHandler;
};

} // namespace

class FullEffectSettingsWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void profileListFilledSortedAtStart();
    void saveApplyDelete();
    void saveOverwritesAndKeepsCase();
    void hostileNames_data();
    void hostileNames();
    void listedProfileLoadsAndDeletesWhateverItsName_data();
    void listedProfileLoadsAndDeletesWhateverItsName();
    void onlyRegularFilesListed();
    void nonProfileEntryNeitherReadNorWritten_data();
    void nonProfileEntryNeitherReadNorWritten();
    void wrongSizeProfileRefused_data();
    void wrongSizeProfileRefused();
    void profileWithOutOfRangeForceApplies_data();
    void profileWithOutOfRangeForceApplies();
    void typedNamesUsedExactly_data();
    void typedNamesUsedExactly();
    void enterAppliesNoUnknownName_data();
    void enterAppliesNoUnknownName();
    void enterAppliesExactName();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void unusableProfileFolderDisablesProfiles();
    void profilesMenu();
    void deviceKind_data();
    void deviceKind();
    void motionRangeBeyondSlider();
    void dampeningBeyondSlider();
    void grabFilledFromJoystickRecord();

private:
    // kind 1 is the joystick, the default kind for these tests.
    std::unique_ptr<FullEffectSettingsWidget> showPage(int kind = 1);
    std::unique_ptr<FullEffectSettingsWidget> showPageBesideAlpha();
    void typeName(const QString &name);
    void clickSave();
    void chooseListedProfile(const QString &name);

    std::unique_ptr<QTemporaryDir> m_workDir;
    QString m_oldWorkDir;
    // Created in init after the working directory changes and reset first in cleanup, so it never
    // outlives the test's page.
    std::unique_ptr<ModalDialogCloser> m_dialogs;
    // Non-owning pointer to the page from the latest showPage; typeName and clickSave go through
    // it, so a test must call showPage first.
    FullEffectSettingsWidget *m_page = nullptr;
};

void FullEffectSettingsWidgetTest::init()
{
    // Qt warns "No matching signal" when an on_... slot finds no signal to connect to, and this
    // makes any such warning fail the test.
    QTest::failOnWarning(QRegularExpression("No matching signal"));
    m_oldWorkDir = QDir::currentPath();
    m_workDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_workDir->isValid());
    // The profile folder is resolved against the working directory, so each test sees only its own
    // files.
    QVERIFY(QDir::setCurrent(m_workDir->path()));
    m_dialogs = std::make_unique<ModalDialogCloser>();
}

void FullEffectSettingsWidgetTest::cleanup()
{
    m_dialogs.reset();
    QDir::setCurrent(m_oldWorkDir);
    // Gives the owner full rights back, because a read-only profile folder would keep the
    // temporary folder from being removed; when no such folder exists the call simply fails.
    QFile::setPermissions(m_workDir->filePath(PROFILE_FOLDER),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_workDir.reset();
    m_page = nullptr;
}

std::unique_ptr<FullEffectSettingsWidget> FullEffectSettingsWidgetTest::showPage(int kind)
{
    // No parent, so the page is its own top-level window and is owned by the returned pointer.
    auto page = std::make_unique<FullEffectSettingsWidget>(nullptr);
    page->setDeviceKind(kind);
    page->show();
    page->activateWindow();
    // Only a warning: key and mouse checks further on fail by themselves if focus never arrives.
    if (!QTest::qWaitForWindowActive(page.get()))
        qWarning("the page did not become active");
    m_page = page.get();
    return page;
}

// A page showing the joystick record beside a stored profile "Alpha" that holds another record.
std::unique_ptr<FullEffectSettingsWidget> FullEffectSettingsWidgetTest::showPageBesideAlpha()
{
    // The folder and Alpha exist before showPage so the page lists Alpha from the start;
    // setSettings comes after, so the page shows the joystick record rather than Alpha.
    QDir().mkdir(PROFILE_FOLDER);
    writeFile(profilePath("Alpha"), bytesOf(otherEffects()));
    auto page = showPage();
    page->setSettings(joystickEffects());
    return page;
}

void FullEffectSettingsWidgetTest::typeName(const QString &name)
{
    auto *combo = m_page->findChild<QComboBox *>("profile_combo_box");
    // Focus and key clicks run the same editing path as a user, unlike setEditText; clearing first
    // makes the typed text replace the old one instead of adding to it.
    combo->setFocus();
    combo->lineEdit()->clear();
    QTest::keyClicks(combo, name);
}

void FullEffectSettingsWidgetTest::clickSave()
{
    QTest::mouseClick(m_page->findChild<QPushButton *>("profile_save_button"), Qt::LeftButton);
}

// As the user clicks the row in the profile list's popup.
void FullEffectSettingsWidgetTest::chooseListedProfile(const QString &name)
{
    auto *combo = m_page->findChild<QComboBox *>("profile_combo_box");
    // Exact, case-sensitive matching picks the intended row among look-alikes such as "Alpha" and
    // " Alpha".
    const int row = combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(row >= 0, qPrintable(name));
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    // The popup opens asynchronously, so the wait retries until it is visible.
    QTRY_VERIFY(list->isVisible());
    // Click point is the row's centre in viewport coordinates, the same place a user would click.
    const QPoint rowCenter = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowCenter);
    // Waiting until the popup closes makes sure the choice has been handled before the caller
    // checks anything.
    QTRY_VERIFY(!list->isVisible());
}

void FullEffectSettingsWidgetTest::roundTrip_data()
{
    // Fourteen cases for each of the five kinds make seventy rows. A stored max force is cut to a
    // whole number in 0..100 (37.8 gives 37, -0.5 and NaN give 0, 1e10 gives 100). Motion range
    // 1500 is kept but 65535 becomes 9999, dampening 1000 becomes 999, soft stop range 0 becomes
    // 1, and any inversion other than 1 is written back as -1.
    addRoundTripRows<EffectSettingsTypeDef>(
        joystickEffects(),
        {
            {"in range unchanged", [](auto &) {}, [](auto &) {}},
            {"invert 0x80 reads off", [](auto &s) { s.invert_constant_force = -128; },
             [](auto &s) { s.invert_constant_force = -1; }},
            {"invert 0 reads off", [](auto &s) { s.invert_constant_force = 0; },
             [](auto &s) { s.invert_constant_force = -1; }},
            {"direct x 200 shows 100", [](auto &s) { s.direct_x_periodic_strength = 200; },
             [](auto &s) { s.direct_x_periodic_strength = 100; }},
            {"max force 37.8 shows 37", [](auto &s) { s.axis[0].max_force = 37.8f; },
             [](auto &s) { s.axis[0].max_force = 37.0f; }},
            {"max force -0.5 shows 0", [](auto &s) { s.axis[1].max_force = -0.5f; },
             [](auto &s) { s.axis[1].max_force = 0.0f; }},
            {"max force NaN shows 0", [](auto &s) { s.axis[0].max_force = NOT_A_NUMBER; },
             [](auto &s) { s.axis[0].max_force = 0.0f; }},
            {"max force 1e10 shows 100", [](auto &s) { s.axis[1].max_force = 1e10f; },
             [](auto &s) { s.axis[1].max_force = 100.0f; }},
            {"max force -inf shows 0", [](auto &s) { s.axis[0].max_force = -INFINITE_VALUE; },
             [](auto &s) { s.axis[0].max_force = 0.0f; }},
            {"motion range 1500 kept", [](auto &s) { s.axis[0].motion_range = 1500; },
             [](auto &s) { s.axis[0].motion_range = 1500; }},
            {"motion range 65535 shows 9999", [](auto &s) { s.axis[1].motion_range = 65535; },
             [](auto &s) { s.axis[1].motion_range = 9999; }},
            {"soft stop range 0 shows 1", [](auto &s) { s.axis[0].soft_stop_range = 0; },
             [](auto &s) { s.axis[0].soft_stop_range = 1; }},
            {"dampening 1000 shows 999", [](auto &s) { s.axis[1].static_dampening = 1000; },
             [](auto &s) { s.axis[1].static_dampening = 999; }},
            {"total strength 255 shows 100", [](auto &s) { s.axis[0].total_effect_scale = 255; },
             [](auto &s) { s.axis[0].total_effect_scale = 100; }},
        });
}

void FullEffectSettingsWidgetTest::roundTrip()
{
    QFETCH(int, kind);
    QFETCH(EffectSettingsTypeDef, device);
    QFETCH(EffectSettingsTypeDef, expected);

    // The page is never shown; putting a record in and reading it back needs no window.
    FullEffectSettingsWidget page(nullptr);
    page.setDeviceKind(kind);
    page.setSettings(device);

    // Hex with spaces makes a mismatch print byte by byte.
    QCOMPARE(bytesOf(collected(page)).toHex(' '), bytesOf(expected).toHex(' '));
}

void FullEffectSettingsWidgetTest::profileListFilledSortedAtStart()
{
    QDir().mkdir(PROFILE_FOLDER);
    // Also planted are a hidden file and a sub folder, and neither may appear in the list.
    for (const QString name : {"bravo", "Charlie", "alpha", ".hidden"})
        writeFile(profilePath(name), bytesOf(joystickEffects()));
    QDir().mkdir(profilePath("folder"));

    FullEffectSettingsWidget page(nullptr);
    auto *combo = page.findChild<QComboBox *>("profile_combo_box");

    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // Sorted without regard to case, so "Charlie" follows "bravo".
    QCOMPARE(items, QStringList({"alpha", "bravo", "Charlie"}));
    // Nothing is selected at start, so no profile is applied before the user picks one.
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
    // No completer, so typing never completes to a listed name.
    QVERIFY(!combo->completer());
}

void FullEffectSettingsWidgetTest::saveApplyDelete()
{
    auto page = showPage();
    auto *combo = page->findChild<QComboBox *>("profile_combo_box");
    QSignalSpy applied(page.get(), &FullEffectSettingsWidget::profileApplied);
    page->setSettings(joystickEffects());

    typeName("A");
    clickSave();

    const QByteArray saved = fileBytes(profilePath("A"));
    QCOMPARE(saved.toHex(' '), bytesOf(joystickEffects()).toHex(' '));
    QCOMPARE(combo->currentText(), QString("A"));
    QCOMPARE(combo->count(), 1);

    page->setSettings(otherEffects());
    // Rudder kind hides the second axis; applying the profile below must keep that kind.
    page->setDeviceKind(2);
    combo->setCurrentIndex(-1);
    // With no current row, Down selects the first row, and selecting it applies that profile.
    QTest::keyClick(combo, Qt::Key_Down);

    QCOMPARE(applied.count(), 1);
    QCOMPARE(bytesOf(collected(*page)).toHex(' '), saved.toHex(' '));
    // The kind set before the apply still rules: the second axis tab stays hidden.
    QVERIFY(!page->findChild<QTabWidget *>("axis_tab")->isTabVisible(1));

    QTest::mouseClick(page->findChild<QPushButton *>("profile_delete_button"), Qt::LeftButton);

    QVERIFY(!QFile::exists(profilePath("A")));
    QCOMPARE(combo->count(), 0);
    // Save, apply and delete succeed without showing any dialog.
    QCOMPARE(m_dialogs->texts, QStringList());
}

void FullEffectSettingsWidgetTest::saveOverwritesAndKeepsCase()
{
    auto page = showPage();
    auto *combo = page->findChild<QComboBox *>("profile_combo_box");
    page->setSettings(otherEffects());
    typeName("Alpha");
    clickSave();
    page->setSettings(joystickEffects());

    // "alpha" and "Alpha" are separate files; the second save of "Alpha" replaces its old contents
    // (otherEffects) with the joystick record.
    typeName("alpha");
    clickSave();
    typeName("Alpha");
    clickSave();

    QCOMPARE(fileBytes(profilePath("Alpha")), bytesOf(joystickEffects()));
    QCOMPARE(fileBytes(profilePath("alpha")), bytesOf(joystickEffects()));
    // Two items, one for each spelling.
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentText(), QString("Alpha"));
}

void FullEffectSettingsWidgetTest::hostileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("leavesFolder"); // else a file name the folder could hold

    // Rows marked true are refused by save, delete and apply, each with a message. The other rows
    // are plain file names: save refuses them by its name rule, while delete and apply look for a
    // file by that name and find none.
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("dot") << "." << true;
    QTest::newRow("dot dot") << ".." << true;
    QTest::newRow("program configuration") << "../config.ini" << true;
    QTest::newRow("absolute path") << QDir::temp().filePath("config.ini") << true;
    QTest::newRow("sub folder") << "sub/config.ini" << true;
    QTest::newRow("nul") << QString("config.ini") + QChar(0) + "x" << true;
    QTest::newRow("backslash") << "..\\config.ini" << false;
    QTest::newRow("leading dot") << ".config.ini" << false;
    QTest::newRow("newline") << "config\n.ini" << false;
    QTest::newRow("tab only") << "\t" << false;
    QTest::newRow("space only") << " " << false;
    QTest::newRow("spaces around a name") << "  Alpha " << false;
    QTest::newRow("leading space") << " Alpha" << false;
    QTest::newRow("trailing space") << "Alpha " << false;
    QTest::newRow("trailing no-break space") << QString("Alpha") + QChar(0xA0) << false;
}

// Save refuses every name outside the name rule, and delete and apply every name that would leave
// the folder, with a message; nothing outside the folder is touched. A plain name that no file
// carries deletes nothing and cannot be read.
void FullEffectSettingsWidgetTest::hostileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, leavesFolder);
    const QByteArray configuration("[General]\nlanguage=en\n");
    // config.ini sits next to the profile folder, where "../config.ini" would reach, and
    // sub/config.ini inside it, where "sub/config.ini" would reach.
    writeFile("config.ini", configuration);
    QDir().mkpath(profilePath("sub"));
    writeFile(profilePath("sub/config.ini"), bytesOf(joystickEffects()));
    auto page = showPage();
    auto *combo = page->findChild<QComboBox *>("profile_combo_box");
    QSignalSpy applied(page.get(), &FullEffectSettingsWidget::profileApplied);
    page->setSettings(otherEffects());

    // setEditText passes names containing NUL or newline to the page unchanged, which typing could
    // not do.
    combo->setEditText(name);
    clickSave();
    // Save gives exactly one message each time, and its text mentions the name or a dot.
    QCOMPARE(m_dialogs->texts.size(), 1);
    QVERIFY2(m_dialogs->texts.last().contains("name") || m_dialogs->texts.last().contains("dot"),
             qPrintable(m_dialogs->texts.last()));
    combo->setEditText(name);
    QTest::mouseClick(page->findChild<QPushButton *>("profile_delete_button"), Qt::LeftButton);
    // Deleting a plain name that no file carries shows nothing; a name leaving the folder adds a
    // message.
    QCOMPARE(m_dialogs->texts.size(), leavesFolder ? 2 : 1);
    page->applyProfile(name);
    QCOMPARE(m_dialogs->texts.size(), leavesFolder ? 3 : 2);

    QCOMPARE(fileBytes("config.ini"), configuration);
    QCOMPARE(fileBytes(profilePath("sub/config.ini")), bytesOf(joystickEffects()));
    // Only the two planted entries remain in the working directory, so no name created anything
    // beside the profile folder.
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"config.ini", PROFILE_FOLDER}));
    QCOMPARE(QDir(PROFILE_FOLDER).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"sub"}));
    QCOMPARE(applied.count(), 0);
    QCOMPARE(bytesOf(collected(*page)), bytesOf(otherEffects()));
    // Skips the save's message and checks the delete and apply messages: a refusal for names
    // leaving the folder, a read failure for the others.
    for (const QString &text : m_dialogs->texts.mid(1)) {
        const bool explained = leavesFolder ? text.contains("name") || text.contains("dot")
                                            : text.contains("could not be read");
        QVERIFY2(explained, qPrintable(text));
    }
}

void FullEffectSettingsWidgetTest::listedProfileLoadsAndDeletesWhateverItsName_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("leading space") << " Alpha";
    QTest::newRow("trailing space") << "Alpha ";
    QTest::newRow("spaces around") << "  Alpha ";
    QTest::newRow("tab inside") << "Al\tpha";
    QTest::newRow("trailing no-break space") << QString("Alpha") + QChar(0xA0);
    QTest::newRow("newline inside") << "Al\npha";
    QTest::newRow("control character") << QString("Alpha") + QChar(1);
    QTest::newRow("backslash inside") << "Al\\pha";
    QTest::newRow("space only") << " ";
    QTest::newRow("tab only") << "\t";
}

// The name rule is for names typed for a save; a file already in the folder is listed, and its row
// loads and deletes that very file, beside the look-alike "Alpha".
void FullEffectSettingsWidgetTest::listedProfileLoadsAndDeletesWhateverItsName()
{
    QFETCH(QString, name);
    QDir().mkdir(PROFILE_FOLDER);
    // "Alpha" is the look-alike, so loading or deleting the wrong file would show.
    writeFile(profilePath("Alpha"), bytesOf(joystickEffects()));
    writeFile(profilePath(name), bytesOf(otherEffects()));
    auto page = showPage();
    page->setSettings(joystickEffects());
    auto *combo = page->findChild<QComboBox *>("profile_combo_box");
    QSignalSpy applied(page.get(), &FullEffectSettingsWidget::profileApplied);
    // Both files are listed, even though save would refuse the odd name.
    QCOMPARE(combo->count(), 2);

    chooseListedProfile(name);

    QCOMPARE(applied.count(), 1);
    QCOMPARE(bytesOf(collected(*page)).toHex(' '), bytesOf(otherEffects()).toHex(' '));
    // The edit field shows the exact file name, spaces and control characters included.
    QCOMPARE(combo->currentText(), name);

    QTest::mouseClick(page->findChild<QPushButton *>("profile_delete_button"), Qt::LeftButton);

    QCOMPARE(QDir(PROFILE_FOLDER).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"Alpha"}));
    QCOMPARE(fileBytes(profilePath("Alpha")), bytesOf(joystickEffects()));
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->itemText(0), QString("Alpha"));
    QCOMPARE(m_dialogs->texts, QStringList());
}

void FullEffectSettingsWidgetTest::onlyRegularFilesListed()
{
    QDir().mkdir(PROFILE_FOLDER);
    writeFile("outside", bytesOf(otherEffects()));
    writeFile(profilePath("Alpha"), bytesOf(joystickEffects()));
    // Links out of the folder, within it and to a FIFO, a FIFO inside the folder and a sub folder:
    // none of them may be listed.
    QVERIFY(QFile::link(QFileInfo("outside").absoluteFilePath(), profilePath("link out")));
    QVERIFY(QFile::link("Alpha", profilePath("link in")));
    QVERIFY(QFile::link(QFileInfo("outside.fifo").absoluteFilePath(), profilePath("link pipe")));
    FifoWitness outsideFifo("outside.fifo");
    FifoWitness fifo(profilePath("pipe"));
    // Opening a FIFO for reading blocks until a writer appears, so the page must never open one
    // while listing.
    QVERIFY(outsideFifo.created() && fifo.created());
    QDir().mkdir(profilePath("x"));
    QMenu menu;

    auto page = showPage();
    // The menu, attached after the page starts, must also get only the regular file.
    page->setProfilesMenu(&menu);

    auto *combo = page->findChild<QComboBox *>("profile_combo_box");
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->itemText(0), QString("Alpha"));
    QCOMPARE(menu.actions().size(), 1);
    QVERIFY(!outsideFifo.openedForReading() && !fifo.openedForReading());
}

void FullEffectSettingsWidgetTest::nonProfileEntryNeitherReadNorWritten_data()
{
    QTest::addColumn<QString>("entry");

    QTest::newRow("link to a file outside the folder") << "link out";
    QTest::newRow("link to a profile") << "link in";
    QTest::newRow("dangling link") << "dangling";
    QTest::newRow("link to a FIFO outside the folder") << "link pipe";
    QTest::newRow("FIFO") << "pipe";
    QTest::newRow("folder") << "x";
}

// Save, apply and delete under the name of a link, FIFO or folder in the profile folder refuse it
// or leave it be; nothing is opened, so nothing can block.
void FullEffectSettingsWidgetTest::nonProfileEntryNeitherReadNorWritten()
{
    QFETCH(QString, entry);
    QDir().mkdir(PROFILE_FOLDER);
    writeFile("outside", bytesOf(otherEffects()));
    writeFile(profilePath("Alpha"), bytesOf(otherEffects()));
    const QString name = "Bravo";
    const QString path = profilePath(name);
    // Each row puts a different kind of entry at "Bravo"; the dangling link points at "created",
    // which is never made.
    if (entry == "link out")
        QVERIFY(QFile::link(QFileInfo("outside").absoluteFilePath(), path));
    else if (entry == "link in")
        QVERIFY(QFile::link("Alpha", path));
    else if (entry == "dangling")
        QVERIFY(QFile::link(QFileInfo("created").absoluteFilePath(), path));
    else if (entry == "link pipe")
        QVERIFY(QFile::link(QFileInfo("outside.fifo").absoluteFilePath(), path));
    else if (entry == "x")
        QVERIFY(QDir().mkdir(path));
    // The FIFO goes at Bravo only for the pipe row; the other rows still need outside.fifo, which
    // the "link pipe" entry points at.
    FifoWitness fifo(entry == "pipe" ? path : QString("outside.fifo"));
    QVERIFY(fifo.created());
    // Snapshot taken before the page runs, to show that nothing is created beside the profile
    // folder.
    const QStringList workEntries = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QString before = entryAt(path);
    auto page = showPage();
    auto *combo = page->findChild<QComboBox *>("profile_combo_box");
    QSignalSpy applied(page.get(), &FullEffectSettingsWidget::profileApplied);
    page->setSettings(joystickEffects());

    typeName(name);
    clickSave();
    // After the failed save the edit field still holds the typed name.
    const QString nameAfterSave = combo->currentText();
    // Apply must refuse the entry without reading it, so it neither blocks on a FIFO nor follows a
    // link.
    page->applyProfile(name);

    QCOMPARE(fileBytes("outside"), bytesOf(otherEffects()));
    QCOMPARE(fileBytes(profilePath("Alpha")), bytesOf(otherEffects()));
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), workEntries);
    QVERIFY2(!fifo.openedForReading(), "a FIFO was opened");
    QCOMPARE(entryAt(path), before);
    typeName(name);
    QTest::mouseClick(page->findChild<QPushButton *>("profile_delete_button"), Qt::LeftButton);
    // Delete leaves the entry as it was, whether a link, a FIFO or a folder.
    QCOMPARE(entryAt(path), before);
    QCOMPARE(applied.count(), 0);
    QCOMPARE(bytesOf(collected(*page)), bytesOf(joystickEffects()));
    QCOMPARE(nameAfterSave, name);
    // Exactly two messages, one from save and one from apply; delete stays silent.
    QCOMPARE(m_dialogs->texts.size(), 2);
    QVERIFY2(m_dialogs->texts.first().contains("could not be saved"),
             qPrintable(m_dialogs->texts.first()));
    QVERIFY2(m_dialogs->texts.last().contains("not a device effect profile"),
             qPrintable(m_dialogs->texts.last()));
}

void FullEffectSettingsWidgetTest::wrongSizeProfileRefused_data()
{
    QTest::addColumn<QByteArray>("content");

    const QByteArray record = bytesOf(joystickEffects());
    QTest::newRow("empty") << QByteArray();
    // The record is 384 bytes, so this row holds 383 and the next 385.
    QTest::newRow("one byte short") << record.left(383);
    QTest::newRow("one byte long") << record + QByteArray(1, '\0');
    // A file of 1 MiB must be refused for its size like the others.
    QTest::newRow("a profile document") << QByteArray(1 << 20, '{');
}

void FullEffectSettingsWidgetTest::wrongSizeProfileRefused()
{
    QFETCH(QByteArray, content);
    QDir().mkdir(PROFILE_FOLDER);
    writeFile(profilePath("odd"), content);
    auto page = showPage();
    auto *combo = page->findChild<QComboBox *>("profile_combo_box");
    QSignalSpy applied(page.get(), &FullEffectSettingsWidget::profileApplied);
    page->setSettings(otherEffects());

    QCOMPARE(combo->itemText(0), QString("odd"));
    // With no current row, Down picks "odd", the only item, and tries to apply it.
    QTest::keyClick(combo, Qt::Key_Down);

    QCOMPARE(m_dialogs->texts.size(), 1);
    // The message names the size the page expects.
    QVERIFY2(m_dialogs->texts.first().contains("384"), qPrintable(m_dialogs->texts.first()));
    QCOMPARE(applied.count(), 0);
    QCOMPARE(bytesOf(collected(*page)), bytesOf(otherEffects()));
}

void FullEffectSettingsWidgetTest::profileWithOutOfRangeForceApplies_data()
{
    QTest::addColumn<float>("maxForce");
    QTest::addColumn<int>("shown");

    // NaN and large negative values show as 0 and large positive values as 100.
    QTest::newRow("NaN") << NOT_A_NUMBER << 0;
    QTest::newRow("1e10") << 1e10f << 100;
    QTest::newRow("-1e10") << -1e10f << 0;
}

void FullEffectSettingsWidgetTest::profileWithOutOfRangeForceApplies()
{
    QFETCH(float, maxForce);
    QFETCH(int, shown);
    EffectSettingsTypeDef record = joystickEffects();
    record.axis[1].max_force = maxForce;
    QDir().mkdir(PROFILE_FOLDER);
    writeFile(profilePath("edited"), bytesOf(record));
    auto page = showPage();
    QSignalSpy applied(page.get(), &FullEffectSettingsWidget::profileApplied);

    page->applyProfile("edited");

    QCOMPARE(applied.count(), 1);
    // Spin box, slider and collected record all agree on the clamped value.
    QCOMPARE(page->findChild<QSpinBox *>("max_force_axis1")->value(), shown);
    QCOMPARE(page->findChild<QSlider *>("max_force_slider_axis1")->value(), shown);
    QCOMPARE(collected(*page).axis[1].max_force, float(shown));
}

void FullEffectSettingsWidgetTest::typedNamesUsedExactly_data()
{
    QTest::addColumn<QString>("typed");

    QTest::newRow("prefix of a profile") << "Al";
    QTest::newRow("profile in other case") << "alpha";
    QTest::newRow("longer than a profile") << "Alpha2";
}

// Typing near an existing name neither completes to it nor applies it, and saves what was typed.
void FullEffectSettingsWidgetTest::typedNamesUsedExactly()
{
    QFETCH(QString, typed);
    auto page = showPageBesideAlpha();
    QSignalSpy applied(page.get(), &FullEffectSettingsWidget::profileApplied);

    typeName(typed);
    clickSave();

    // The typed name is used as it is: no apply, a file under that exact name, and Alpha
    // untouched.
    QCOMPARE(applied.count(), 0);
    QCOMPARE(fileBytes(profilePath(typed)), bytesOf(joystickEffects()));
    QCOMPARE(fileBytes(profilePath("Alpha")), bytesOf(otherEffects()));

    typeName(typed);
    // Delete removes only the typed name's file and never Alpha's.
    QTest::mouseClick(page->findChild<QPushButton *>("profile_delete_button"), Qt::LeftButton);

    QVERIFY(!QFile::exists(profilePath(typed)));
    QVERIFY(QFile::exists(profilePath("Alpha")));
    QCOMPARE(bytesOf(collected(*page)), bytesOf(joystickEffects()));
    QCOMPARE(m_dialogs->texts, QStringList());
}

void FullEffectSettingsWidgetTest::enterAppliesNoUnknownName_data()
{
    QTest::addColumn<QString>("typed");

    QTest::newRow("unknown name") << "Zulu";
    QTest::newRow("prefix of a profile") << "Al";
    QTest::newRow("profile in other case") << "ALPHA";
    QTest::newRow("profile with trailing space") << "Alpha ";
}

void FullEffectSettingsWidgetTest::enterAppliesNoUnknownName()
{
    QFETCH(QString, typed);
    auto page = showPageBesideAlpha();
    auto *combo = page->findChild<QComboBox *>("profile_combo_box");
    QSignalSpy applied(page.get(), &FullEffectSettingsWidget::profileApplied);

    typeName(typed);
    // Return on a name that is not listed must apply nothing.
    QTest::keyClick(combo, Qt::Key_Return);
    // Moving the focus away afterwards must not apply the name either.
    page->findChild<QPushButton *>("profile_save_button")->setFocus();

    QCOMPARE(applied.count(), 0);
    QCOMPARE(bytesOf(collected(*page)), bytesOf(joystickEffects()));
    // Return also adds no item for the typed text; Alpha stays the only one.
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->currentText(), typed);
    QCOMPARE(m_dialogs->texts, QStringList());
}

void FullEffectSettingsWidgetTest::enterAppliesExactName()
{
    auto page = showPageBesideAlpha();
    auto *combo = page->findChild<QComboBox *>("profile_combo_box");
    QSignalSpy applied(page.get(), &FullEffectSettingsWidget::profileApplied);

    typeName("Alpha");
    QTest::keyClick(combo, Qt::Key_Return);

    QCOMPARE(applied.count(), 1);
    QCOMPARE(bytesOf(collected(*page)), bytesOf(otherEffects()));
    // An exact match applies Alpha and makes its row current.
    QCOMPARE(combo->currentIndex(), 0);
}

void FullEffectSettingsWidgetTest::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<QString>("cause");

    QTest::newRow("read-only folder") << "read-only";
    QTest::newRow("disk full") << "file size limit";
}

void FullEffectSettingsWidgetTest::failedSaveKeepsOldFile()
{
    QFETCH(QString, cause);
    auto page = showPageBesideAlpha();
    auto *combo = page->findChild<QComboBox *>("profile_combo_box");
    typeName("Alpha");

    if (cause == "read-only") {
        // Read and execute only, so no new file can be created in the folder.
        QVERIFY(QFile::setPermissions(PROFILE_FOLDER, QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(profilePath("probe"));
        // A user who can write anyway, such as root, cannot produce this failure, so the row is
        // skipped.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("this user writes into read-only folders");
        }
        clickSave();
    } else {
        // 100 bytes is less than the 384-byte record, so the write fails partway; the limit is
        // lifted when this block ends, before the checks.
        FileSizeLimit limit(100);
        clickSave();
    }

    // The old contents survive the failed save, and the entry list below shows that no partial or
    // temporary file is left.
    QCOMPARE(fileBytes(profilePath("Alpha")), bytesOf(otherEffects()));
    QCOMPARE(m_dialogs->texts.size(), 1);
    QVERIFY2(m_dialogs->texts.first().contains("could not be saved"),
             qPrintable(m_dialogs->texts.first()));
    // No row is selected, but the typed name stays, so the user can try again.
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString("Alpha"));
    QCOMPARE(QDir(PROFILE_FOLDER).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"Alpha"}));
}

void FullEffectSettingsWidgetTest::unusableProfileFolderDisablesProfiles()
{
    // A regular file stands where the folder should be, so profiles cannot be used at all.
    writeFile(PROFILE_FOLDER, QByteArray("not a folder"));
    writeFile("stray", bytesOf(joystickEffects()));
    auto page = showPage();
    QSignalSpy applied(page.get(), &FullEffectSettingsWidget::profileApplied);

    QVERIFY(!page->findChild<QWidget *>("profiles_group_box")->isEnabled());
    QCOMPARE(page->findChild<QComboBox *>("profile_combo_box")->count(), 0);
    // "stray" sits in the working directory and must not be reached by apply, which shows one
    // message.
    page->applyProfile("stray");
    QCOMPARE(applied.count(), 0);
    QCOMPARE(m_dialogs->texts.size(), 1);
}

void FullEffectSettingsWidgetTest::profilesMenu()
{
    QDir().mkdir(PROFILE_FOLDER);
    writeFile(profilePath("Bravo"), bytesOf(otherEffects()));
    writeFile(profilePath("Alpha"), bytesOf(joystickEffects()));
    auto page = showPage();
    QSignalSpy applied(page.get(), &FullEffectSettingsWidget::profileApplied);
    QMenu menu;

    // A second call must replace the menu's entries rather than add to them, leaving two.
    page->setProfilesMenu(&menu);
    page->setProfilesMenu(&menu);

    QCOMPARE(menu.actions().size(), 2);
    // Entries are sorted, so Bravo comes second although it was written first.
    QCOMPARE(menu.actions().at(1)->text(), QString("Bravo"));
    menu.actions().at(1)->trigger();
    QCOMPARE(applied.count(), 1);
    QCOMPARE(bytesOf(collected(*page)), bytesOf(otherEffects()));
}

void FullEffectSettingsWidgetTest::deviceKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("maxForceShown");
    QTest::addColumn<bool>("secondAxisShown");

    QTest::newRow("generic") << 0 << true << true;
    QTest::newRow("joystick") << 1 << true << true;
    // Rudder and collective hide the second axis tab; wheel also hides max force.
    QTest::newRow("rudder") << 2 << true << false;
    QTest::newRow("wheel") << 3 << false << false;
    QTest::newRow("collective") << 4 << true << false;
}

void FullEffectSettingsWidgetTest::deviceKind()
{
    QFETCH(int, kind);
    QFETCH(bool, maxForceShown);
    QFETCH(bool, secondAxisShown);

    FullEffectSettingsWidget page(nullptr);
    page.setDeviceKind(kind);

    for (const char *name : {"max_force_label_axis0", "max_force_slider_axis0", "max_force_axis0",
                             "max_force_label_axis1", "max_force_slider_axis1", "max_force_axis1"})
        QVERIFY2(page.findChild<QWidget *>(name)->isHidden() != maxForceShown, name);
    // Shown for every kind.
    for (const char *name : {"profiles_group_box", "direct_x_group_box", "soft_stop_range_axis1",
                             "static_dampening_axis0", "dynamic_dampening_slider_axis1",
                             "soft_stop_dampening_axis1", "direct_x_periodic_strength"})
        QVERIFY2(!page.findChild<QWidget *>(name)->isHidden(), name);
    QVERIFY(page.findChild<QTabWidget *>("axis_tab")->isTabVisible(0));
    QCOMPARE(page.findChild<QTabWidget *>("axis_tab")->isTabVisible(1), secondAxisShown);
}

void FullEffectSettingsWidgetTest::motionRangeBeyondSlider()
{
    auto page = showPage();
    auto *spin = page->findChild<QSpinBox *>("motion_range_axis0");
    auto *slider = page->findChild<QSlider *>("motion_range_slider_axis0");

    spin->selectAll();
    QTest::keyClicks(spin, "1500");
    // Typing a value past the slider's range widens the slider to that value.
    QCOMPARE(slider->maximum(), 1500);
    QCOMPARE(slider->value(), 1500);
    QCOMPARE(spin->value(), 1500);

    // Setting the kind again applies the joystick limits, which pull the range and the value back
    // to 1080.
    page->setDeviceKind(1);
    QCOMPARE(slider->maximum(), 1080);
    QCOMPARE(slider->value(), 1080);
    QCOMPARE(spin->value(), 1080);
}

void FullEffectSettingsWidgetTest::dampeningBeyondSlider()
{
    auto page = showPage();
    auto *spin = page->findChild<QSpinBox *>("static_dampening_axis1");
    auto *slider = page->findChild<QSlider *>("static_dampening_slider_axis1");
    // The second axis tab is made current so its spin box is visible and can take keys.
    page->findChild<QTabWidget *>("axis_tab")->setCurrentIndex(1);

    spin->selectAll();
    QTest::keyClicks(spin, "500");
    QCOMPARE(spin->value(), 500);
    QCOMPARE(slider->value(), 500);
    // The slider's maximum grows to the typed 500.
    QCOMPARE(slider->maximum(), 500);

    // Home moves the slider to its minimum, and the spin box and the record follow.
    QTest::keyClick(slider, Qt::Key_Home);
    QCOMPARE(spin->value(), 0);
    QCOMPARE(collected(*page).axis[1].static_dampening, uint16_t(0));
}

void FullEffectSettingsWidgetTest::grabFilledFromJoystickRecord()
{
    const QString folder = qEnvironmentVariable("VORKAST_GRAB_DIR");
    // Screenshots are made only when the variable names a folder; otherwise the test is skipped.
    if (folder.isEmpty())
        QSKIP("VORKAST_GRAB_DIR names no folder");
    QDir().mkdir(PROFILE_FOLDER);
    writeFile(profilePath("Cessna light"), bytesOf(otherEffects()));
    writeFile(profilePath("Warbird"), bytesOf(joystickEffects()));
    auto page = showPage(1);
    page->setSettings(joystickEffects());
    // A fixed size keeps the images comparable from one run to the next.
    page->resize(448, 684);

    auto *tabs = page->findChild<QTabWidget *>("axis_tab");
    for (int axis = 0; axis < 2; ++axis) {
        tabs->setCurrentIndex(axis);
        const QString path = QDir(folder).filePath(
            QString("full_effect_settings_widget_joystick_axis%1.png").arg(axis));
        // One PNG per axis tab, each grabbed after that tab is made current.
        QVERIFY(page->grab().save(path));
    }
}

QTEST_MAIN(FullEffectSettingsWidgetTest)
#include "tst_FullEffectSettingsWidget.moc"
