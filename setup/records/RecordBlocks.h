#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

// The settings records nest fixed-size axis blocks; these place and read one block at an offset.
namespace RecordBlocks {

template <typename Block, std::size_t N>
void place(std::array<uint8_t, N> &record, std::size_t offset, const Block &block)
{
    static_assert(Block::SIZE <= N);
    const auto bytes = block.encode();
    std::copy(bytes.begin(), bytes.end(), record.begin() + std::min(offset, N - Block::SIZE));
}

// Bytes missing from a short record read as zero, as in every decoder.
template <typename Block> Block read(const uint8_t *data, std::size_t length, std::size_t offset)
{
    if (!data || offset >= length)
        return Block::decode(nullptr, 0);
    return Block::decode(data + offset, length - offset);
}

} // namespace RecordBlocks
