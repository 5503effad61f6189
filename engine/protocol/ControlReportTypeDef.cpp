/*
 * Builds and parses the control output report. The two factories set the command and encode a
 * record into the zeroed payload, and the payload accessors decode it back. encode and decode move
 * the whole report to and from the 65-byte device buffer. The static asserts tie the offsets to
 * the packet and buffer sizes.
 */
#include "ControlReportTypeDef.h"

#include <algorithm>

// The payload must end exactly at the end of the packet, leaving only the trailing zero byte of
// the buffer.
static_assert(ControlReportTypeDef::PAYLOAD_OFFSET + ControlReportTypeDef::PAYLOAD_SIZE ==
              REPORT_PACKET_SIZE);
static_assert(REPORT_PACKET_SIZE + 1 == REPORT_BUFFER_SIZE);
// Each record must fit the payload, since its encode call is given the payload size.
static_assert(DirectControlTypeDef::SIZE <= ControlReportTypeDef::PAYLOAD_SIZE);
static_assert(DirectXOverrideTypeDef::SIZE <= ControlReportTypeDef::PAYLOAD_SIZE);

ControlReportTypeDef ControlReportTypeDef::directControl(const DirectControlTypeDef &record)
{
    ControlReportTypeDef report;
    report.command = CONTROL_DIRECT_CONTROL;
    record.encode(report.payload.data(), report.payload.size());
    return report;
}

ControlReportTypeDef ControlReportTypeDef::directXOverride(const DirectXOverrideTypeDef &record)
{
    ControlReportTypeDef report;
    report.command = CONTROL_DIRECTX_OVERRIDE;
    record.encode(report.payload.data(), report.payload.size());
    return report;
}

DirectControlTypeDef ControlReportTypeDef::directControlPayload() const
{
    return DirectControlTypeDef::decode(payload.data(), payload.size());
}

DirectXOverrideTypeDef ControlReportTypeDef::directXOverridePayload() const
{
    return DirectXOverrideTypeDef::decode(payload.data(), payload.size());
}

ReportBuffer ControlReportTypeDef::encode() const
{
    // Value-initialized, so byte 64 stays zero.
    ReportBuffer buffer{};
    buffer[REPORT_ID_OFFSET] = report_id;
    buffer[COMMAND_OFFSET] = command;
    std::copy(payload.begin(), payload.end(), buffer.begin() + PAYLOAD_OFFSET);
    return buffer;
}

ControlReportTypeDef ControlReportTypeDef::decode(const uint8_t *data, std::size_t length)
{
    ControlReportTypeDef report;
    // A null or short buffer yields zeros instead of reads past its end; e.g. a length of 10 fills
    // payload bytes 0..7 and zeros the rest.
    const auto byteAt = [&](std::size_t offset) -> uint8_t {
        return data && offset < length ? data[offset] : 0;
    };
    report.report_id = byteAt(REPORT_ID_OFFSET);
    report.command = byteAt(COMMAND_OFFSET);
    for (std::size_t i = 0; i < PAYLOAD_SIZE; ++i)
        report.payload[i] = byteAt(PAYLOAD_OFFSET + i);
    return report;
}
