#pragma once

#include <QVariantMap>
#include <QtGlobal>

namespace Tvl::Decode {

// Decode options a sonar device keeps in its settings map: which of the sonar's own NMEA
// sentences is the position, whether its own time is used, whether the multibeam point
// lists are taken and whether the sonar's internal motion sensor is used.
struct SonarDecodeOptions
{
    qint32 posNmeaId = 0;
    bool usePosNmeaTimeTag = true;
    bool useMbeBathy = true;
    bool useInternalMru = false;

    SonarDecodeOptions() = default;
    explicit SonarDecodeOptions(const QVariantMap &settings);

    // The defaults unless the map holds "PosNmeaID"; then every key is read, a missing one
    // as 0 or false.
    void fromSettings(const QVariantMap &settings);
    void toSettings(QVariantMap &settings) const;
};

} // namespace Tvl::Decode
