/*
 * Parses an HTTP/1.x answer incrementally: feed hands each run of bytes either to takeLine, which
 * gathers a line until its newline and passes it to the handler for the current part, or to
 * takeBody, which copies body bytes. Each handler moves part forward (status line, headers, then a
 * sized, chunked or close-delimited body) or ends the answer as complete or failed. Framing bytes
 * and body bytes are counted against separate limits. Once the state has left Reading, feed
 * consumes nothing more and closed changes nothing.
 */
#include "LoopbackHttpAnswer.h"

#include <algorithm>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexDigit(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QByteArrayView trimmedBlanks(QByteArrayView text)
{
    // Only spaces and tabs are trimmed, not CR or other white space.
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// Only name is folded to lower case, so lowerCase must already be lower case: "Content-Length"
// matches "content-length".
bool sameName(QByteArrayView name, QByteArrayView lowerCase)
{
    return name.size() == lowerCase.size() &&
           std::equal(name.begin(), name.end(), lowerCase.begin(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; });
}

// Digits only; anything past the body limit stays past it, so a huge length cannot overflow.
qint64 decimalLength(QByteArrayView text)
{
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), isDigit))
        return -1;
    qint64 value = 0;
    // The value is clamped after each digit, so "99999999999999999999" stays at 65537 instead of
    // overflowing, and endHeaders then fails it as too long.
    for (char c : text)
        value = std::min<qint64>(value * 10 + (c - '0'), LoopbackHttpAnswer::MAX_BODY_BYTES + 1);
    return value;
}

} // namespace

LoopbackHttpAnswer::State LoopbackHttpAnswer::feed(QByteArrayView bytes)
{
    // Each pass consumes one line (or everything up to the end when no newline is there yet) or
    // one run of body; bytes after the answer ends are left unread.
    while (current == State::Reading && !bytes.isEmpty()) {
        const bool lineWise =
            part != Part::SizedBody && part != Part::ChunkData && part != Part::BodyToClose;
        bytes = bytes.sliced(lineWise ? takeLine(bytes) : takeBody(bytes));
    }
    return current;
}

LoopbackHttpAnswer::State LoopbackHttpAnswer::closed()
{
    if (current == State::Reading) {
        if (part == Part::BodyToClose)
            complete();
        else
            fail();
    }
    return current;
}

qsizetype LoopbackHttpAnswer::takeLine(QByteArrayView bytes)
{
    const qsizetype newline = bytes.indexOf('\n');
    const qsizetype taken = newline < 0 ? bytes.size() : newline + 1;
    // Counted before anything is appended, so an endless line without a newline fails once the
    // total passes the limit; newline characters count too.
    framingBytes += taken;
    if (framingBytes > MAX_FRAMING_BYTES) {
        fail();
        return taken;
    }
    line.append(bytes.first(taken));
    if (newline < 0)
        return taken;
    // Drops the LF and an optional CR before it, so lines end with CRLF or a bare LF.
    QByteArrayView complete(line);
    complete.chop(1);
    if (complete.endsWith('\r'))
        complete.chop(1);
    handleLine(complete);
    line.clear();
    return taken;
}

qsizetype LoopbackHttpAnswer::takeBody(QByteArrayView bytes)
{
    // A close-delimited body takes everything offered; a run that would pass the limit fails
    // without being appended.
    if (part == Part::BodyToClose) {
        if (content.size() + bytes.size() > MAX_BODY_BYTES)
            fail();
        else
            content.append(bytes);
        return bytes.size();
    }
    // Never takes more than bodyLeft; what follows a chunk's data goes back to feed and is read as
    // lines, starting with the empty line that ChunkEnd expects.
    const qsizetype taken = qsizetype(std::min<qint64>(bytes.size(), bodyLeft));
    content.append(bytes.first(taken));
    bodyLeft -= taken;
    if (bodyLeft == 0) {
        if (part == Part::SizedBody)
            complete();
        else
            part = Part::ChunkEnd;
    }
    return taken;
}

void LoopbackHttpAnswer::handleLine(QByteArrayView text)
{
    switch (part) {
    case Part::StatusLine:
        readStatusLine(text);
        break;
    case Part::Headers:
        readHeaderLine(text);
        break;
    case Part::ChunkSize:
        readChunkSize(text);
        break;
    case Part::ChunkEnd:
        if (text.isEmpty())
            part = Part::ChunkSize;
        else
            fail();
        break;
    // Trailer lines other than the final empty one are skipped, but still count against the
    // framing limit.
    case Part::Trailers:
        if (text.isEmpty())
            complete();
        break;
    // Body parts never get here, since feed routes them to takeBody.
    default:
        break;
    }
}

// "HTTP/1.x 200 OK": the reason phrase may be empty or missing.
void LoopbackHttpAnswer::readStatusLine(QByteArrayView text)
{
    // "HTTP/1.1 200" is exactly 12 characters: the minor version digit at 7, a space at 8, three
    // status digits at 9 to 11, and anything longer must continue with a space.
    if (text.size() < 12 || !text.startsWith("HTTP/1.") || !isDigit(text[7]) || text[8] != ' ' ||
        !std::all_of(text.begin() + 9, text.begin() + 12, isDigit) ||
        (text.size() > 12 && text[12] != ' ')) {
        fail();
        return;
    }
    // "HTTP/1.1 204 No Content" gives 2*100 + 0*10 + 4 = 204; the header state is reset because an
    // interim answer's headers may have come before.
    statusCode = (text[9] - '0') * 100 + (text[10] - '0') * 10 + (text[11] - '0');
    contentLength = -1;
    chunked = false;
    framingHeaderLast = false;
    part = Part::Headers;
}

void LoopbackHttpAnswer::readHeaderLine(QByteArrayView text)
{
    if (text.isEmpty()) {
        endHeaders();
        return;
    }
    // A folded continuation line: harmless unless it would extend how the body is delimited.
    if (isBlank(text.front())) {
        if (framingHeaderLast)
            fail();
        return;
    }
    const qsizetype colon = text.indexOf(':');
    // An empty name (colon first) or a blank just before the colon fails.
    if (colon <= 0 || isBlank(text[colon - 1])) {
        fail();
        return;
    }
    const QByteArrayView name = text.first(colon);
    const QByteArrayView value = trimmedBlanks(text.sliced(colon + 1));
    framingHeaderLast = false;
    if (sameName(name, "content-length")) {
        const qint64 length = decimalLength(value);
        // A repeated Content-Length is accepted only with the same value as the first.
        if (length < 0 || (contentLength >= 0 && length != contentLength))
            fail();
        contentLength = length;
        framingHeaderLast = true;
    } else if (sameName(name, "transfer-encoding")) {
        // Nothing but the chunked coding was asked for, and it may be applied only once.
        if (chunked || !sameName(value, "chunked"))
            fail();
        chunked = true;
        framingHeaderLast = true;
    }
}

void LoopbackHttpAnswer::endHeaders()
{
    // An interim answer (100 Continue and the like) precedes the real one.
    if (statusCode >= 100 && statusCode < 200 && statusCode != 101) {
        part = Part::StatusLine;
        return;
    }
    if (statusCode != 200) {
        complete();
        return;
    }
    // Chunked coding takes precedence when Content-Length is also present.
    if (chunked) {
        part = Part::ChunkSize;
    } else if (contentLength > MAX_BODY_BYTES) {
        fail();
    } else if (contentLength >= 0) {
        bodyLeft = contentLength;
        part = Part::SizedBody;
        // A Content-Length of 0 completes here, since no body bytes will arrive to complete it in
        // takeBody.
        if (bodyLeft == 0)
            complete();
    } else {
        part = Part::BodyToClose;
    }
}

// Hexadecimal size, then optional extensions after ";", which are not needed here.
void LoopbackHttpAnswer::readChunkSize(QByteArrayView text)
{
    qint64 size = 0;
    qsizetype digits = 0;
    for (; digits < text.size() && hexDigit(text[digits]) >= 0; ++digits) {
        size = size * 16 + hexDigit(text[digits]);
        // Checked at every digit, so a long run of hex digits cannot overflow; with 65000 bytes
        // already collected, a chunk of "400" (1024) gives 66024 and fails.
        if (content.size() + size > MAX_BODY_BYTES) {
            fail();
            return;
        }
    }
    const QByteArrayView rest = trimmedBlanks(text.sliced(digits));
    // "1a;name=x" is accepted as 26 bytes, while "1a x" or a line with no hex digit fails.
    if (digits == 0 || (!rest.isEmpty() && rest.front() != ';')) {
        fail();
        return;
    }
    // The zero-size chunk ends the data; trailers follow until an empty line completes the answer.
    if (size == 0) {
        part = Part::Trailers;
        return;
    }
    bodyLeft = size;
    part = Part::ChunkData;
}
