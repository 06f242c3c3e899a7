#pragma once

// Cuts a fuzz input into packets: each a little-endian u16 length and its bytes; a length
// past the end takes what is left. Each packet is copied into a buffer of its own size, so
// that a read past it is caught.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace FuzzInput {

class PacketStream
{
public:
    PacketStream(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    { }

    bool atEnd() const { return m_at >= m_size; }

    // The next packet; empty at the end.
    std::vector<char> next()
    {
        size_t length = 0;
        if (m_size - m_at >= 2) {
            const size_t declared = size_t(m_data[m_at]) | (size_t(m_data[m_at + 1]) << 8);
            m_at += 2;
            length = declared < m_size - m_at ? declared : m_size - m_at;
        } else {
            m_at = m_size;
        }
        std::vector<char> packet(m_data + m_at, m_data + m_at + length);
        m_at += length;
        return packet;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

} // namespace FuzzInput
