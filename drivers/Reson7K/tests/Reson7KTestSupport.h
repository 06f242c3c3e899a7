#pragma once

#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Reson7KTestSupport {

inline const QString driverKey = QStringLiteral("OrvixDrv_ResonSeabat7K.dll");

// The driver as the host loads it from the program folder; null when missing.
inline Tvl::OrvixShared::DriverInterface *driver()
{
    static Tvl::OrvixShared::DriverPlugin plugin(
        driverKey, Tvl::OrvixShared::DriverFolder::programFolder());
    return plugin.driverInterface();
}

inline quint16 u16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

inline quint32 u32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Little-endian writer for test records.
class LeBytes
{
public:
    explicit LeBytes(int size)
        : m_bytes(static_cast<std::size_t>(size), '\0')
    { }
    template <typename T> LeBytes &put(int at, T value)
    {
        char raw[sizeof(T)];
        qToLittleEndian(value, raw);
        std::copy(raw, raw + sizeof(T), m_bytes.begin() + at);
        return *this;
    }
    QByteArray bytes() const { return QByteArray(m_bytes.data(), int(m_bytes.size())); }

private:
    std::vector<char> m_bytes;
};

} // namespace Reson7KTestSupport
