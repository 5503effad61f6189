#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The once-per-start question to the maker's site whether a newer build is published, and the box
// that announces it.
namespace UpdateCheck {

inline constexpr int TRANSFER_TIMEOUT_MS = 10000;
// A manifest is a few hundred bytes; a longer body is abandoned and the check counts as failed.
inline constexpr qint64 MAX_MANIFEST_BYTES = 64 * 1024;

struct Manifest
{
    double version = 0;
    QStringList whatsNew;
};

// Points the request at the manifest and sends it; the reply aborts itself when its body grows
// past MAX_MANIFEST_BYTES.
QNetworkReply *send(QNetworkAccessManager &manager, QNetworkRequest &request);

// Reads the members the check uses; anything missing or of another type reads as empty or 0.
Manifest readManifest(const QByteArray &body);

// True when the version, truncated to a whole build number, is above ours; a version that is not
// a 32-bit build number is never newer.
bool isNewer(double version);

// "Version <number>", a blank line, then one "- " line per note.
QString detailedText(const Manifest &manifest);

// Handles the finished reply: logs a failure, or shows the box when the manifest names a newer
// build and opens the downloads page when the user asks for it.
void handleReply(QNetworkReply &reply);

} // namespace UpdateCheck
