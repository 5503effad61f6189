/*
 * Builds the maker site's addresses from one environment setting, which is read again on every
 * call. Each address keeps only the setting's scheme, host and port, and sets its own path.
 */
#include "MakerSite.h"

#include <QtGlobal>

namespace MakerSite {

namespace {

QUrl siteAddress(const QString &path)
{
    QUrl url = baseUrl();
    url.setPath(path);
    return url;
}

} // namespace

QUrl baseUrl()
{
    const QUrl setting(qEnvironmentVariable(BASE_URL_VARIABLE).trimmed(), QUrl::StrictMode);
    const QString scheme = setting.scheme().toLower();
    if (!setting.isValid() || setting.host().isEmpty() || (scheme != "http" && scheme != "https"))
        return QUrl(PLACEHOLDER_BASE_URL);
    QUrl base;
    base.setScheme(scheme);
    base.setHost(setting.host());
    // A setting without a port gives -1, which keeps the scheme's default port.
    base.setPort(setting.port());
    return base;
}

QUrl manifestUrl()
{
    return siteAddress(MANIFEST_PATH);
}

QUrl downloadsUrl()
{
    return siteAddress(DOWNLOADS_PATH);
}

} // namespace MakerSite
