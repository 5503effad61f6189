#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The answer to one HTTP/1.1 GET, taken in piece by piece as it arrives and bounded as a whole:
// status line, header lines, chunk size lines and trailers together within MAX_FRAMING_BYTES, and
// the body within MAX_BODY_BYTES. The body may be delimited by Content-Length, by chunked
// transfer coding or by the end of the connection. Only what fits a plain small answer is
// taken; anything else fails, and nothing more is read after a failure.
class LoopbackHttpAnswer
{
public:
    enum class State
    {
        Reading,
        Complete,
        Failed
    };

    static constexpr qint64 MAX_BODY_BYTES = 64 * 1024;
    static constexpr qint64 MAX_FRAMING_BYTES = 64 * 1024;

    State feed(QByteArrayView bytes);
    // The server ended the connection: a body that runs to the end is complete, anything still
    // being read fails.
    State closed();

    State state() const { return current; }
    // Complete with status 200. An answer with another status is complete once its header ends;
    // its body is not read.
    bool succeeded() const { return current == State::Complete && statusCode == 200; }
    int status() const { return statusCode; }
    const QByteArray &body() const { return content; }

private:
    enum class Part
    {
        StatusLine,
        Headers,
        SizedBody,
        ChunkSize,
        ChunkData,
        ChunkEnd,
        Trailers,
        BodyToClose
    };

    qsizetype takeLine(QByteArrayView bytes);
    qsizetype takeBody(QByteArrayView bytes);
    void handleLine(QByteArrayView line);
    void readStatusLine(QByteArrayView line);
    void readHeaderLine(QByteArrayView line);
    void endHeaders();
    void readChunkSize(QByteArrayView line);
    void fail() { current = State::Failed; }
    void complete() { current = State::Complete; }

    State current = State::Reading;
    Part part = Part::StatusLine;
    QByteArray line;
    qint64 framingBytes = 0;
    int statusCode = 0;
    qint64 contentLength = -1;
    bool chunked = false;
    bool framingHeaderLast = false;
    qint64 bodyLeft = 0;
    QByteArray content;
};
