/*
 * Turns the working folder's config.ini into a translation file name in two steps:
 * configuredLanguageCode reads the raw code, and translationFileForLanguage checks it and builds
 * the name, so callers chain them as MainWindow::chooseLanguage does.
 */
#include "InterfaceLanguage.h"

#include "RegularFile.h"

#include <QRegularExpression>
#include <QSettings>

QString configuredLanguageCode(const QString &folder)
{
    const QString path = folder + QStringLiteral("/config.ini");
    // QSettings opens whatever stands there; reading a FIFO would wait for a writer for good.
    if (!isRegularFile(path))
        return QString();
    const QSettings config(path, QSettings::IniFormat);
    return config.value(QStringLiteral("UI/lang"), QString()).toString();
}

QString translationFileForLanguage(const QString &code)
{
    static const QRegularExpression languageCode(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_]+")));
    // For example "de" gives "i18n/hardware_settings_ui_de", while "../x" or "pt-BR" fails the
    // pattern and gives the empty string, which means no translation.
    if (code.isEmpty() || code == QLatin1String("en") || !languageCode.match(code).hasMatch())
        return QString();
    return QStringLiteral("i18n/hardware_settings_ui_") + code;
}
