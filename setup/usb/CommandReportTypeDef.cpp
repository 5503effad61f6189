/*
 * Fills the bus buffer for one command packet: report id, command, the little-endian data offset
 * and remaining count, then the 58 data bytes ending at byte 64.
 */
#include "CommandReportTypeDef.h"

#include "LittleEndianWriter.h"

#include <algorithm>

namespace {

constexpr std::size_t REPORT_ID = 0;
constexpr std::size_t COMMAND = 1;
constexpr std::size_t DATA_OFFSET = 2;
constexpr std::size_t DATA_REMAINING = 4;
constexpr std::size_t DATA = 6;

static_assert(DATA + CHUNK_DATA_SIZE == CommandReportTypeDef::SIZE);

} // namespace

ReportBuffer CommandReportTypeDef::encode() const
{
    ReportBuffer bytes{};
    // The writer covers only the packet, so the buffer's remaining bytes keep their zero.
    LittleEndianWriter out(bytes.data(), CommandReportTypeDef::SIZE);
    out.u8(REPORT_ID, report_id);
    out.u8(COMMAND, command);
    out.u16(DATA_OFFSET, data_offset);
    out.u16(DATA_REMAINING, data_remaining);
    std::copy(data.begin(), data.end(), bytes.begin() + DATA);
    return bytes;
}
