/*
 * Runs the once-per-start update check. createRequest builds a size- and time-bounded GET of the
 * manifest. handleReply takes the finished result: it logs a transfer failure, or parses the JSON
 * manifest and compares its version with the build number. Only for a newer build does it open a
 * modal box, which shows the version and notes as already-expanded detail text widened to the
 * longest line. If the user picks the download button, the downloads page opens.
 */
#include "UpdateCheck.h"

#include "BuildNumber.h"
#include "MakerSite.h"

#include <QDebug>
#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMessageBox>
#include <QMetaEnum>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <cmath>
#include <limits>

namespace UpdateCheck {

namespace {

const char *const DOWNLOAD_TEXT = "Download and update";

QString errorName(QNetworkReply::NetworkError error)
{
    // Gives the enum's key name, such as TimeoutError, rather than its number.
    return QString::fromLatin1(
        QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

// "error" and the failure's name, then the transport's own words when it has any.
void logFailure(const BoundedHttpGet::Result &reply)
{
    // QDebug writes its line when this object is destroyed, so the optional detail lands on the
    // same line; noquote keeps the strings from being printed in quotes.
    QDebug line = qDebug().noquote();
    line << "error" << errorName(reply.error);
    if (!reply.detail.isEmpty())
        line << QStringLiteral("(%1)").arg(reply.detail);
}

QString boxTitle()
{
    return QStringLiteral("Vorkast Wayfarer (%1)").arg(BUILD_NUMBER);
}

// The detail text area shows every line unwrapped, 300 pixels high.
void fitDetails(QMessageBox &box)
{
    // The text area exists only once detailed text has been set; without it the box keeps its own
    // sizing.
    auto *details = box.findChild<QTextEdit *>();
    if (!details)
        return;
    details->setLineWrapMode(QTextEdit::NoWrap);
    const QTextDocument *document = details->document();
    // The width is the longest line plus the document margin and room for the vertical scroll bar,
    // so no line needs horizontal scrolling. For example, an ideal width of 400, a margin of 4 and
    // a 17-pixel bar give 421.
    const double width =
        document->idealWidth() + document->documentMargin() + details->verticalScrollBar()->width();
    details->parentWidget()->setFixedWidth(int(width));
    details->setFixedHeight(300);
}

// The box's own show-details button is its first action button: the box adds it with the
// detailed text, before ours.
void expandDetails(QMessageBox &box)
{
    for (QAbstractButton *button : box.buttons()) {
        if (box.buttonRole(button) == QMessageBox::ActionRole) {
            // Clicking it before exec makes the box open with its details already shown.
            button->click();
            return;
        }
    }
}

bool userWantsDownload(const Manifest &manifest)
{
    QMessageBox box;
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(boxTitle());
    box.setTextFormat(Qt::MarkdownText);
    box.setText(QStringLiteral("**New version of Vorkast Wayfarer is available!**"));
    box.setDetailedText(detailedText(manifest));
    box.setStandardButtons(QMessageBox::Cancel);
    // This pointer identifies the choice after exec; Cancel or closing the box leaves
    // clickedButton different from it, so nothing is downloaded.
    QPushButton *download = box.addButton(DOWNLOAD_TEXT, QMessageBox::ActionRole);
    box.setSizeGripEnabled(true);
    // These run after setDetailedText and the buttons, because both depend on the text area and
    // the show-details button that the detailed text creates.
    fitDetails(box);
    expandDetails(box);
    download->setFocus();
    box.exec();
    return box.clickedButton() == download;
}

} // namespace

BoundedHttpGet *createRequest(QObject *parent)
{
    BoundedHttpGet::Limits limits;
    limits.deadlineMs = TRANSFER_TIMEOUT_MS;
    limits.maxHeaderBytes = MAX_HEADER_BYTES;
    limits.maxBodyBytes = MAX_MANIFEST_BYTES;
    limits.maxRedirects = MAX_REDIRECTS;
    // The request is only built here; the caller starts it and routes its result to handleReply.
    return new BoundedHttpGet(MakerSite::manifestUrl(), limits, parent);
}

Manifest readManifest(const QByteArray &body)
{
    // Each step tolerates bad input: invalid JSON gives an empty document, and a missing or
    // non-object member gives an empty object. A garbled body therefore yields version 0 and no
    // notes.
    const QJsonObject entry = QJsonDocument::fromJson(body).object().value("wayfarer").toObject();
    Manifest manifest;
    manifest.version = entry.value("version").toDouble();
    for (const QJsonValue &note : entry.value("whats_new").toArray())
        manifest.whatsNew << note.toString();
    return manifest;
}

bool isNewer(double version)
{
    // Truncation goes toward zero, so 240720.9 becomes 240720. The test is written negated so that
    // NaN, for which every comparison is false, is refused along with infinities and out-of-range
    // values, before the int conversion that would otherwise be undefined.
    const double build = std::trunc(version);
    if (!(build >= std::numeric_limits<int32_t>::min() &&
          build <= std::numeric_limits<int32_t>::max()))
        return false;
    return int32_t(build) > BUILD_NUMBER;
}

QString detailedText(const Manifest &manifest)
{
    // Fixed notation with the fewest digits that read back exactly: 1000000, 240720.5.
    QString text = QStringLiteral("Version %1\n\n")
                       .arg(QString::number(manifest.version, 'f', QLocale::FloatingPointShortest));
    // An empty notes list leaves only the version line and the blank line.
    for (const QString &note : manifest.whatsNew)
        text += QStringLiteral("- %1\n").arg(note);
    return text;
}

void handleReply(const BoundedHttpGet::Result &reply)
{
    // Only a transfer error is logged; a successful reply with an unusable body goes on to parsing
    // and ends silently at the version test.
    if (reply.error != QNetworkReply::NoError) {
        logFailure(reply);
        return;
    }
    const Manifest manifest = readManifest(reply.body);
    if (!isNewer(manifest.version))
        return;
    // Blocks in the modal box until the user answers.
    if (userWantsDownload(manifest))
        QDesktopServices::openUrl(MakerSite::downloadsUrl());
}

} // namespace UpdateCheck
