#include "LoopbackHttpAnswer.h"

#include <cstdint>
#include <cstdlib>

namespace {

LoopbackHttpAnswer readInPieces(QByteArrayView wire, qsizetype piece, bool serverCloses)
{
    LoopbackHttpAnswer answer;
    for (qsizetype at = 0; at < wire.size(); at += piece)
        answer.feed(wire.sliced(at, std::min(piece, wire.size() - at)));
    if (serverCloses)
        answer.closed();
    return answer;
}

} // namespace

// Any answer stays within its limits, and reads the same however it is cut into pieces. The
// first byte chooses the pieces and whether the server closes at the end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype piece = data[0] % 16 + 1;
    const bool serverCloses = data[0] & 0x80;
    const QByteArrayView wire(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const LoopbackHttpAnswer whole = readInPieces(wire, wire.size() + 1, serverCloses);
    const LoopbackHttpAnswer pieces = readInPieces(wire, piece, serverCloses);
    if (whole.body().size() > LoopbackHttpAnswer::MAX_BODY_BYTES ||
        (whole.succeeded() && whole.status() != 200))
        std::abort();
    if (whole.state() != pieces.state() || whole.status() != pieces.status() ||
        whole.body() != pieces.body())
        std::abort();
    return 0;
}
