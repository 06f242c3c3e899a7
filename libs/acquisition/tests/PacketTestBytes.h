#pragma once

#include "acquisition/packetizers/DataMessage.h"

#include <initializer_list>
#include <string>
#include <vector>

// Byte strings for the packetizer tests.
namespace PacketTestBytes {

inline Tvl::IO::ByteVector bytes(const std::string &text)
{
    return Tvl::IO::ByteVector(text.begin(), text.end());
}

inline Tvl::IO::ByteVector bytes(std::initializer_list<int> values)
{
    Tvl::IO::ByteVector result;
    for (const int v : values) {
        result.push_back(static_cast<uint8_t>(v));
    }
    return result;
}

inline Tvl::IO::ByteVector concat(std::initializer_list<Tvl::IO::ByteVector> parts)
{
    Tvl::IO::ByteVector result;
    for (const auto &part : parts) {
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

inline Tvl::IO::ByteVector filled(std::size_t count, uint8_t value)
{
    return Tvl::IO::ByteVector(count, value);
}

inline std::string text(const Tvl::IO::ByteVector &data)
{
    return std::string(data.begin(), data.end());
}

inline std::vector<Tvl::IO::ByteVector> packetBytes(
    const std::vector<Tvl::IO::DataMessage_Ptr> &packets)
{
    std::vector<Tvl::IO::ByteVector> result;
    for (const auto &p : packets) {
        result.push_back(p->bytes);
    }
    return result;
}

} // namespace PacketTestBytes
