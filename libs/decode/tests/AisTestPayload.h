#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <string>

// Builds AIS payloads field by field (most significant bit first) and armours them, so that
// tests can state each field's value instead of a hand-armoured string.
namespace AisTestPayload {

class Builder
{
public:
    explicit Builder(int bitCount)
        : m_bits(static_cast<size_t>(bitCount), '0')
    { }

    // The low n bits of value at the bit offset; negative values as two's complement.
    Builder &field(int offset, int n, qint64 value)
    {
        for (int i = 0; i < n; ++i)
            m_bits[static_cast<size_t>(offset + i)] = ((value >> (n - 1 - i)) & 1) ? '1' : '0';
        return *this;
    }

    // count six-bit characters; missing ones are "@" (code 0).
    Builder &text(int offset, int count, const QString &value)
    {
        for (int i = 0; i < count; ++i) {
            const int c = i < value.size() ? value.at(i).unicode() : '@';
            field(offset + 6 * i, 6, c >= 64 ? c - 64 : c);
        }
        return *this;
    }

    // Six bits per character: 0..39 as '0'..'W', 40..63 as '`'..'w'; short tails padded.
    QByteArray armoured() const
    {
        QByteArray out;
        for (size_t at = 0; at < m_bits.size(); at += 6) {
            int value = 0;
            for (size_t i = 0; i < 6; ++i)
                value = value * 2 + (at + i < m_bits.size() && m_bits[at + i] == '1' ? 1 : 0);
            out.append(static_cast<char>(value < 40 ? value + 48 : value + 56));
        }
        return out;
    }

private:
    std::string m_bits;
};

// A single-fragment sentence of the formatter ("VDM" or "VDO") without checksum.
inline QByteArray sentence(const Builder &payload, const char *formatter = "VDM")
{
    return QByteArray("!AI") + formatter + ",1,1,,A," + payload.armoured() + ",0";
}

} // namespace AisTestPayload
