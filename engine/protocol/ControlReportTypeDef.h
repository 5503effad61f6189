#pragma once

#include "DeviceProtocol.h"
#include "DirectControlTypeDef.h"
#include "DirectXOverrideTypeDef.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The output report REPORT_ID_CONTROL: report id, command, then the command's payload. Payload
// bytes the command does not fill stay zero.
struct ControlReportTypeDef
{
    static constexpr std::size_t REPORT_ID_OFFSET = 0;
    static constexpr std::size_t COMMAND_OFFSET = 1;
    static constexpr std::size_t PAYLOAD_OFFSET = 2;
    static constexpr std::size_t PAYLOAD_SIZE = REPORT_PACKET_SIZE - PAYLOAD_OFFSET;

    uint8_t report_id = REPORT_ID_CONTROL;
    uint8_t command = 0;
    std::array<uint8_t, PAYLOAD_SIZE> payload{};

    static ControlReportTypeDef directControl(const DirectControlTypeDef &record);
    static ControlReportTypeDef directXOverride(const DirectXOverrideTypeDef &record);

    // The payload read as either command's record, whatever `command` says.
    DirectControlTypeDef directControlPayload() const;
    DirectXOverrideTypeDef directXOverridePayload() const;

    // The 65-byte buffer handed to the device: the packet, then a zero byte 64.
    ReportBuffer encode() const;
    // Reads a buffer as sent; bytes missing from a short buffer read as zero.
    static ControlReportTypeDef decode(const uint8_t *data, std::size_t length);
};
