#pragma once

#include "DeviceProtocol.h"

#include <array>
#include <cstddef>
#include <cstdint>

constexpr uint8_t COMMAND_REBOOT = 0x01;
constexpr uint8_t COMMAND_SAVE_SETTINGS = 0x02;
constexpr uint8_t COMMAND_SWITCH_TO_DFU = 0x03;
constexpr uint8_t COMMAND_WRITE_HARDWARE_SETTINGS = 0x11;
constexpr uint8_t COMMAND_WRITE_EFFECT_SETTINGS = 0x12;

constexpr std::size_t CHUNK_DATA_SIZE = 58;
constexpr uint16_t CHUNK_END_MARKER = 0xFFFF;

// The 64-byte command packet of feature report 0x20: a plain command, or one chunk of a block
// write of a settings record.
struct CommandReportTypeDef
{
    static constexpr std::size_t SIZE = REPORT_PACKET_SIZE;

    uint8_t report_id = REPORT_ID_COMMAND;
    uint8_t command = 0;
    uint16_t data_offset = 0;
    uint16_t data_remaining = 0;
    std::array<uint8_t, CHUNK_DATA_SIZE> data{};

    // The buffer sent on the bus: the packet followed by a zero byte.
    ReportBuffer encode() const;
};
