/*
 * Tests the profile folder class on its own, with no page in front of it. Each test gets a fresh
 * temporary folder holding the profile folder and its sub folder, and every check builds a new
 * folder object over that path. One data-driven test feeds names that would reach outside the
 * folder or name nothing. It plants a stored record where such a name would land and expects load,
 * save and remove to refuse the name while the record, the caller's settings and the whole tree
 * stay as they were. The other test feeds odd but plain names and expects each to behave as an
 * ordinary file of the folder.
 */
#include "DeviceProfileFolder.h"
#include "EffectSettingsTypeDef.h"

#include "ProfileFileBytes.h"
#include "SettingsPageRows.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Name of the profile folder below each test's temporary root.
const QString PROFILE_FOLDER = QStringLiteral("device_effects_profiles");

// Record planted on disk; it differs from pageEffects in the inversion and the first axis, so a
// load or save that went through shows in the compared bytes.
EffectSettingsTypeDef storedEffects()
{
    EffectSettingsTypeDef s;
    s.invert_constant_force = 1;
    s.direct_x_spring_strength = 70;
    s.axis[0] = {90, 50, 10, 20, 30, 40, 12.0f, 45};
    s.axis[1] = {85, 55, 12, 25, 35, 36, 14.0f, 15};
    return s;
}

EffectSettingsTypeDef pageEffects()
{
    EffectSettingsTypeDef s;
    s.invert_constant_force = -1;
    s.direct_x_periodic_strength = 30;
    s.axis[0] = {40, 5, 3, 1, 2, 900, 3.0f, 4};
    return s;
}

} // namespace

class tst_DeviceProfileFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void namesLeavingTheFolderRefused_data();
    void namesLeavingTheFolderRefused();
    void oddPlainNamesAreProfiles_data();
    void oddPlainNamesAreProfiles();

private:
    QString inRoot(const QString &path) const { return m_root->filePath(path); }
    QStringList entriesBelowRoot() const;
    // A new folder object is built on every call, so each check starts from the path alone.
    DeviceProfileFolder folder() const { return DeviceProfileFolder(QDir(inRoot(PROFILE_FOLDER))); }

    // Recreated in init and dropped in cleanup, which deletes the temporary folder with everything
    // a test left in it.
    std::unique_ptr<QTemporaryDir> m_root;
};

void tst_DeviceProfileFolder::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    // mkpath makes the profile folder and its sub folder in one call; the sub folder gives the
    // "sub folder" row a real place to plant its record.
    QVERIFY(QDir(m_root->path()).mkpath(PROFILE_FOLDER + QStringLiteral("/sub")));
}

void tst_DeviceProfileFolder::cleanup()
{
    m_root.reset();
}

// Every entry below the temporary folder, hidden ones included, by path.
QStringList tst_DeviceProfileFolder::entriesBelowRoot() const
{
    const QDir root(m_root->path());
    QStringList entries;
    // Hidden and System are included so dot files, links and FIFOs count as well.
    QDirIterator it(root.path(),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << root.relativeFilePath(it.next());
    // Sorting makes the before and after lists comparable whatever order the iterator walks in.
    entries.sort();
    return entries;
}

void tst_DeviceProfileFolder::namesLeavingTheFolderRefused_data()
{
    QTest::addColumn<QString>("name");   // a leading "<root>" stands for the temporary folder
    QTest::addColumn<QString>("target"); // a profile it would reach, below the temporary folder

    // Each row pairs a refused name with the place it would reach, where the test plants a record
    // to prove that place untouched; the empty, dot and dot dot rows have no such place.
    QTest::newRow("parent folder") << "../outside"
                                   << "outside";
    QTest::newRow("sub folder") << "sub/inside" << PROFILE_FOLDER + "/sub/inside";
    QTest::newRow("absolute path") << "<root>/outside"
                                   << "outside";
    // The record sits under the text before the NUL, where a name cut short at the NUL would land.
    QTest::newRow("NUL cuts the name short")
        << QString("inside") + QChar(0) + "x" << PROFILE_FOLDER + "/inside";
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("dot") << "." << QString();
    QTest::newRow("dot dot") << ".." << QString();
}

// Whatever its caller checked, the folder itself refuses a name that is not a plain file name.
void tst_DeviceProfileFolder::namesLeavingTheFolderRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, target);
    // The temporary path is only known at run time, so the absolute-path row is completed here.
    name.replace(QLatin1String("<root>"), m_root->path());
    const QByteArray stored = bytesOf(storedEffects());
    if (!target.isEmpty())
        writeFile(inRoot(target), stored);
    // Taken after the record is planted, so the snapshot includes it.
    const QStringList entriesBefore = entriesBelowRoot();
    // The static check must refuse the name as well, so a caller that asks first agrees with load,
    // save and remove.
    QVERIFY(!DeviceProfileFolder::isPlainFileName(name));

    EffectSettingsTypeDef settings = pageEffects();
    QString error;
    QCOMPARE(folder().load(name, &settings, &error), DeviceProfileFolder::Outcome::NotAPlainName);
    // A refused load must leave the caller's record exactly as it was passed in.
    QCOMPARE(bytesOf(settings), bytesOf(pageEffects()));
    QCOMPARE(folder().save(name, pageEffects(), &error),
             DeviceProfileFolder::Outcome::NotAPlainName);
    // remove reports no outcome; its effect is judged by the tree comparison below.
    folder().remove(name);

    if (!target.isEmpty())
        QCOMPARE(fileBytes(inRoot(target)), stored);
    // Comparing the whole tree catches a file made or deleted anywhere below the root, not only at
    // target.
    QCOMPARE(entriesBelowRoot(), entriesBefore);
}

void tst_DeviceProfileFolder::oddPlainNamesAreProfiles_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("leading space") << " Alpha";
    QTest::newRow("trailing no-break space") << QString("Alpha") + QChar(0xA0);
    QTest::newRow("tab inside") << "Al\tpha";
    // This name must stay one file inside the folder; the backslash is not treated as a separator.
    QTest::newRow("backslash inside") << "..\\outside";
    QTest::newRow("leading dot") << ".Alpha";
}

// Names the page would not take for a save are still files of the folder: saved, read and
// removed there and nowhere else.
void tst_DeviceProfileFolder::oddPlainNamesAreProfiles()
{
    QFETCH(QString, name);
    QVERIFY(DeviceProfileFolder::isPlainFileName(name));
    QString error;

    QCOMPARE(folder().save(name, storedEffects(), &error), DeviceProfileFolder::Outcome::Done);
    // The file carries the exact name and holds nothing but the encoded record.
    QCOMPARE(fileBytes(inRoot(PROFILE_FOLDER + QLatin1Char('/') + name)), bytesOf(storedEffects()));
    EffectSettingsTypeDef settings = pageEffects();
    QCOMPARE(folder().load(name, &settings, &error), DeviceProfileFolder::Outcome::Done);
    QCOMPARE(bytesOf(settings), bytesOf(storedEffects()));
    folder().remove(name);

    // After remove only the folder and its sub folder remain, so save left no side or temporary
    // file behind.
    QCOMPARE(entriesBelowRoot(), QStringList({PROFILE_FOLDER, PROFILE_FOLDER + "/sub"}));
}

QTEST_GUILESS_MAIN(tst_DeviceProfileFolder)
#include "tst_DeviceProfileFolder.moc"
