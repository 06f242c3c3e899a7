#pragma once

#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"

#include <QByteArray>
#include <QtEndian>

namespace SeptentrioTestSupport {

inline const QString driverKey = QStringLiteral("OrvixDrv_Septentrio.dll");

// The driver as the host loads it from the program folder; null when missing.
inline Tvl::OrvixShared::DriverInterface *driver()
{
    static Tvl::OrvixShared::DriverPlugin plugin(
        driverKey, Tvl::OrvixShared::DriverFolder::programFolder());
    return plugin.driverInterface();
}

// CRC-16 with polynomial 0x1021 and initial value 0 (CCITT, as the receiver's
// maker publishes it for SBF), bit by bit.
inline quint16 crc16Ccitt(const QByteArray &bytes)
{
    quint16 crc = 0;
    for (const char c : bytes) {
        crc ^= static_cast<quint16>(static_cast<quint8>(c) << 8);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x8000) ? static_cast<quint16>((crc << 1) ^ 0x1021)
                                 : static_cast<quint16>(crc << 1);
        }
    }
    return crc;
}

// An SBF block: "$@", CRC over ID..end, ID with revision, length; the body
// starts at byte 8 and is padded to a multiple of four.
class SbfBlock
{
public:
    SbfBlock(quint16 number, quint16 revision, int length)
        : m_bytes(length, '\0')
    {
        m_bytes[0] = '$';
        m_bytes[1] = '@';
        put<quint16>(4, static_cast<quint16>(number | (revision << 13)));
        put<quint16>(6, static_cast<quint16>(length));
    }
    template <typename T> SbfBlock &put(int at, T value)
    {
        qToLittleEndian(value, m_bytes.data() + at);
        return *this;
    }
    QByteArray bytes() const
    {
        QByteArray block = m_bytes;
        const quint16 crc = crc16Ccitt(block.mid(4));
        qToLittleEndian(crc, block.data() + 2);
        return block;
    }

private:
    QByteArray m_bytes;
};

} // namespace SeptentrioTestSupport
