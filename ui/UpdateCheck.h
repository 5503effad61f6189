#pragma once

#include "BoundedHttpGet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The once-per-start question to the maker's site whether a newer build is published, and the box
// that announces it.
namespace UpdateCheck {

// The whole check, redirects included, ends by then.
inline constexpr int TRANSFER_TIMEOUT_MS = 10000;
// A manifest is a few hundred bytes; a longer body is abandoned and the check counts as failed.
inline constexpr qint64 MAX_MANIFEST_BYTES = 64 * 1024;
// The status lines and headers of all responses together.
inline constexpr qint64 MAX_HEADER_BYTES = 256 * 1024;
inline constexpr long MAX_REDIRECTS = 50;

struct Manifest
{
    double version = 0;
    QStringList whatsNew;
};

// The GET of the manifest within the bounds above, not yet started.
BoundedHttpGet *createRequest(QObject *parent);

// Reads the members the check uses; anything missing or of another type reads as empty or 0.
Manifest readManifest(const QByteArray &body);

// True when the version, truncated to a whole build number, is above ours; a version that is not
// a 32-bit build number is never newer.
bool isNewer(double version);

// "Version <number>", a blank line, then one "- " line per note.
QString detailedText(const Manifest &manifest);

// Handles the finished request: logs a failure, or shows the box when the manifest names a newer
// build and opens the downloads page when the user asks for it.
void handleReply(const BoundedHttpGet::Result &reply);

} // namespace UpdateCheck
