/*
 * Joins the site base, from the environment or the default, with the downloads page path.
 */
#include "DownloadsPage.h"

#include <QtGlobal>

QUrl downloadsPageUrl()
{
    QString site =
        qEnvironmentVariable("VORKAST_MAKER_SITE", QStringLiteral("https://vorkast.example"));
    // Trims every trailing slash, so "base//" still gives one slash before the path.
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return QUrl(site + QStringLiteral("/docs/en/downloads.html"));
}
