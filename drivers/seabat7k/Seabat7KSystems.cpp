#include "drivers/seabat7k/Seabat7KSystems.h"

#include "acquisition/packetizers/PacketizerSeabat7K.h"
#include "decode/decoders/DecodeResonSeabat7K.h"

using Tvl::OrvixShared::DriverSystemDef;

namespace Seabat7KSystems {

namespace {

// Angle unit group.
constexpr qint32 unitAngle = 300;
constexpr qint32 obsDeltaHeading = 48;
constexpr qint32 obsDeltaPitch = 46;

} // namespace

QList<DriverSystemDef> systems(const QString &prefix, const QString &multibeamName)
{
    DriverSystemDef position;
    position.name = prefix + QStringLiteral("-Pos");
    position.systemKind = 1;

    DriverSystemDef multibeam;
    multibeam.name = multibeamName;
    multibeam.systemKind = 4;
    multibeam.primary = true;

    DriverSystemDef motion;
    motion.name = prefix + QStringLiteral("-MRU");
    motion.systemKind = 2;
    motion.flags = 0x02;
    // The 7k records that carry each kind of motion.
    motion.setChannels(false, { 1012, 1013, 1016 },
        { QStringLiteral("Pitch/Roll/Heave"), QStringLiteral("Gyro"), QStringLiteral("Attitude") });

    DriverSystemDef panTilt;
    panTilt.name = QStringLiteral("Pan-Tilt");
    panTilt.systemKind = 3;
    panTilt.observations.append({ QStringLiteral("Pan"), 1, obsDeltaHeading, unitAngle });
    panTilt.observations.append({ QStringLiteral("Draft"), 2, obsDeltaPitch, unitAngle });

    return { position, multibeam, motion, panTilt };
}

Tvl::OrvixShared::DriverRuntime decoding()
{
    Tvl::OrvixShared::DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::Decode::PacketizerSeabat7K>();
    runtime.decoder = std::make_shared<Tvl::Decode::DecodeResonSeabat7K>(false, false, true);
    return runtime;
}

} // namespace Seabat7KSystems
