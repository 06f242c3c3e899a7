#include "drivers/seabat7k/Seabat7KControl.h"

#include <vector>

namespace Tvl::Decode {

namespace {

constexpr int networkFrameLength = 36;
// Network frame, data record frame and remote-control header up to the count
// of record ids, plus the checksum field.
constexpr int fixedRequestLength = 132;
constexpr quint16 protocolVersion = 5;
constexpr quint16 recordHeaderOffset = 60;
constexpr quint32 syncPattern = 0x0000FFFF;
constexpr quint32 remoteControlRecord = 7500;
constexpr quint32 subscribeToRecords = 1051;

// Little-endian, as every 7k field.
template <typename T> void put(std::vector<char> &bytes, int at, T value)
{
    for (std::size_t k = 0; k < sizeof(T); ++k) {
        bytes[static_cast<std::size_t>(at) + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
    }
}

} // namespace

Seabat7KControl::Seabat7KControl() = default;

Seabat7KControl::~Seabat7KControl() = default;

void Seabat7KControl::setup(const QVariantMap &detailedSettings,
    const SurveyConfig::Devices::sPortProperties &,
    const SurveyConfig::DeviceDecodeSetup &decodeSetup)
{
    m_settings = Seabat7KSettings::fromMap(detailedSettings, decodeSetup);
}

QByteArray Seabat7KControl::connectionChanged(qint32 state)
{
    if (state != 0) {
        return {};
    }
    ++m_transmissionCounter;
    return subscriptionRequest(m_settings, m_transmissionCounter);
}

QByteArray Seabat7KControl::subscriptionRequest(
    const Seabat7KSettings &settings, quint16 transmissionId)
{
    const QList<qint32> records = settings.allRecords();
    const int length = fixedRequestLength + 4 * records.size();
    const auto recordSize = static_cast<quint32>(length - networkFrameLength);
    std::vector<char> bytes(static_cast<std::size_t>(length), '\0');

    // Network frame.
    put<quint16>(bytes, 0, protocolVersion);
    put<quint16>(bytes, 2, networkFrameLength);
    put<quint32>(bytes, 4, 1);
    put<quint16>(bytes, 8, 1);
    put<quint16>(bytes, 10, transmissionId);
    put<quint32>(bytes, 12, static_cast<quint32>(length));
    put<quint32>(bytes, 16, recordSize);
    // Data record frame; time stamp, flags (no checksum) and the rest stay 0.
    put<quint16>(bytes, 36, protocolVersion);
    put<quint16>(bytes, 38, recordHeaderOffset);
    put<quint32>(bytes, 40, syncPattern);
    put<quint32>(bytes, 44, recordSize);
    put<quint16>(bytes, 66, 1);
    put<quint32>(bytes, 68, remoteControlRecord);
    put<quint32>(bytes, 72, static_cast<quint32>(settings.deviceId));
    put<quint16>(bytes, 78, static_cast<quint16>(settings.systemEnumerator & 0xFFFF));
    // Remote-control record.
    put<quint32>(bytes, 100, subscribeToRecords);
    put<quint32>(bytes, 124, static_cast<quint32>(records.size()));
    for (int i = 0; i < records.size(); ++i) {
        put<quint32>(bytes, 128 + 4 * i, static_cast<quint32>(records[i]));
    }
    return QByteArray(bytes.data(), length);
}

} // namespace Tvl::Decode
