#include "drivers/LeicaLMCDredging/OrvixDrv_LeicaLMCDredging.h"

#include "drivers/profile/DriverParts.h"

#include "acquisition/packetizers/PacketizerNMEA.h"
#include "decode/decoders/DecoderLeicaLMCDredging.h"

using Tvl::OrvixShared::DriverSystemDef;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef positions;
    positions.systemKind = 1;
    positions.name = QStringLiteral("Pos");
    positions.setChannels(false, { 100, 101, 102, 103, 104, 105, 106, 107 },
        { QStringLiteral("Primary GPS WGS LLH"), QStringLiteral("Primary GPS Grid"),
            QStringLiteral("Secundary GPS WGS LLH"), QStringLiteral("Secundary GPS Grid"),
            QStringLiteral("Primary PRISM WGS LLH"), QStringLiteral("Primary PRISM Grid"),
            QStringLiteral("Secundary PRISM WGS LLH"), QStringLiteral("Secundary PRISM Grid") });

    DriverSystemDef attitude;
    attitude.systemKind = 2;
    attitude.name = QStringLiteral("MachinePRH");
    attitude.flags = 2;
    attitude.primary = true;

    DriverSystemDef bucket;
    bucket.systemKind = 7;
    bucket.name = QStringLiteral("Bucket");

    DriverSystemDef numbers;
    numbers.systemKind = 3;
    numbers.name = QStringLiteral("Bucket Numbers");
    numbers.setChannels(false, { 300 }, { QStringLiteral("Bucket Numbers") });
    numbers.observations = { { QStringLiteral("Bucket Number"), 0, 23, 0 },
        { QStringLiteral("Tip Number"), 0, 39, 0 } };

    DriverSystemDef angles;
    angles.systemKind = 3;
    angles.name = QStringLiteral("Angles");
    angles.setChannels(false, { 301, 302, 303 },
        { QStringLiteral("Boom1 Angle"), QStringLiteral("Boom2 Angle"),
            QStringLiteral("Stick Angle") });
    angles.observations = { { QStringLiteral("DeltaPitch"), 0, 46, 300 } };

    DriverSystemDef bucketAngles;
    bucketAngles.systemKind = 3;
    bucketAngles.name = QStringLiteral("Bucket Angles");
    bucketAngles.setChannels(false, { 304 }, { QStringLiteral("Bucket Angles") });
    bucketAngles.observations = { { QStringLiteral("Bucket Delta Pitch"), 0, 46, 300 },
        { QStringLiteral("Bucket Delta Roll"), 0, 47, 300 },
        { QStringLiteral("Bucket Delta Heading"), 0, 48, 300 } };
    return { positions, attitude, bucket, numbers, angles, bucketAngles };
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDrv_LeicaLMCDredging";
    p.name = QT_TRANSLATE_NOOP("OrvixDrv_LeicaLMCDredging", "Leica Machine Control Dredging");
    p.description = QT_TRANSLATE_NOOP("OrvixDrv_LeicaLMCDredging",
        "This driver reads various data from the Leica Machine Control Computer.");
    p.timeTagMethod = 1;
    p.useCheckSum = 2;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    p.port.networkPorts = { 7022 };
    p.deviceType = 52;
    p.systems = &systems;
    // Sentences that begin with their start marker.
    p.runtime = &DriverParts::decoding<Tvl::IO::PacketizerNMEA, Tvl::Decode::DecoderLeicaLMCDredging, false>;
    return p;
}

} // namespace

OrvixDrv_LeicaLMCDredging::OrvixDrv_LeicaLMCDredging()
    : ProfiledDriver(profile())
{ }
