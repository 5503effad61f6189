#include "InterfaceLanguage.h"

#include <QRegularExpression>
#include <QSettings>

QString configuredLanguageCode(const QString &folder)
{
    const QSettings config(folder + QStringLiteral("/config.ini"), QSettings::IniFormat);
    return config.value(QStringLiteral("UI/lang"), QString()).toString();
}

QString translationFileForLanguage(const QString &code)
{
    static const QRegularExpression languageCode(QStringLiteral("^[A-Za-z_]+$"));
    if (code.isEmpty() || code == QLatin1String("en") || !languageCode.match(code).hasMatch())
        return QString();
    return QStringLiteral("i18n/hardware_settings_ui_") + code;
}
