#include "decode/pds/ResultReader.h"

#include "data/results/PingResult.h"
#include "decode/pds/BlockIO.h"
#include "platform/pds/IPdsKit.h"
#include "platform/pds/PdsKitLibrary.h"

#include <cmath>

namespace Tvl::Decode::PDS {

namespace {

constexpr quint16 kindResults = 1011;
constexpr int linkedMultibeam = 9;
constexpr quint16 pingFlagsPds = 0x08;
constexpr quint16 pingFlagIntensity = 0x20;
constexpr quint32 rejectBit = 0x10000;
constexpr quint8 beamRejected = 0x03;
constexpr quint8 beamOwnCorrection = 0x10;
constexpr double degreesToRadians = M_PI / 180.0;

} // namespace

ResultReader::ResultReader()
    : ResultReader(std::make_unique<Platform::PdsKitLibrary>())
{ }

ResultReader::ResultReader(std::unique_ptr<Platform::IPdsKit> kit)
    : ReaderBase(std::move(kit))
{ }

ResultReader::~ResultReader() = default;

std::vector<quint16> ResultReader::dataKinds() const
{
    return { kindResults };
}

bool ResultReader::open(const QString &path)
{
    return openFile(path);
}

void ResultReader::close()
{
    closeFile();
}

int ResultReader::formatNumber() const
{
    return 1;
}

bool ResultReader::isOpen() const
{
    return hasFile() && !dataSources().empty();
}

int ResultReader::progressPercent() const
{
    return blocksPercent();
}

bool ResultReader::hasGeographicPositions() const
{
    return false;
}

bool ResultReader::firstPosition(double &, double &)
{
    return false;
}

TvlHeaderSystems ResultReader::systems() const
{
    TvlHeaderSystems systems;
    for (const auto &[id, multibeam] : m_seenSystems)
        systems.addSystemInfo(id, multibeam ? QStringLiteral("Multibeam") : QStringLiteral("Laser"),
            multibeam ? 4 : 6);
    return systems;
}

bool ResultReader::readNextPing(Data::PingResult &ping)
{
    if (!isOpen())
        return false;
    double time = 0.0;
    DataSource *source = nextBlock(time);
    if (!source)
        return false;
    BlockIO block(*kit(), source->dataHandle);

    ping.time = time;
    ping.pingNumber = ++m_pingCount;
    ping.tdEasting = block.getDouble(505);
    ping.tdNorthing = block.getDouble(506);
    ping.tdHeight = block.getDouble(507);
    ping.heading = block.getDouble(101);
    ping.pitch = block.getDouble(102);
    ping.roll = block.getDouble(103);
    ping.heave = block.getDouble(104);
    ping.flags = pingFlagsPds;
    // The block's place in its source is every beam's record key.
    ping.recordPosition = source->blocksRead;
    ping.recordLength = 0;

    int kind = 0;
    int device = 0;
    const int link
        = kit()->getLinkedInfo(source->dataHandle, QStringLiteral("MbeamDataId"), kind, device);
    int systemId = 0;
    bool multibeam = false;
    if (link == 1 && kind == linkedMultibeam) {
        systemId = 900 + device;
        multibeam = true;
    } else if (link != 0) {
        systemId = kind * 100 + device;
    } else {
        systemId = 8400 + source->deviceNumber;
    }
    m_seenSystems.insert({ systemId, multibeam });
    ping.systemId = systemId;

    const auto quality = block.getUIntArray(606);
    const qint64 n = quality.values ? quality.count : 0;
    ping.beams.assign(size_t(n), Data::PingBeam());
    if (n > 0) {
        const quint32 pingFlags = block.getUInt(607);
        const double correction = block.getDouble(684);
        const double scale = block.getDouble(522);
        const auto across = block.getFloatArray(603);
        const auto along = block.getFloatArray(604);
        const auto vertical = block.getFloatArray(605);
        const auto intensities = block.getFloatArray(618);
        const auto counts = block.getUShortArray(608);
        const bool useFloats = intensities.holdsAtLeast(n);
        const bool useCounts = !useFloats && counts.holdsAtLeast(n);
        if (useFloats || useCounts)
            ping.flags = pingFlagIntensity;
        const bool placed
            = across.holdsAtLeast(n) && along.holdsAtLeast(n) && vertical.holdsAtLeast(n);
        const double a = (correction + ping.heading) * degreesToRadians;
        for (qint64 i = 0; placed && i < n; ++i) {
            Data::PingBeam &beam = ping.beams[size_t(i)];
            const double d = across.values[i] * scale;
            const double e = along.values[i] * scale;
            beam.easting = ping.tdEasting + d * std::cos(a) + e * std::sin(a);
            beam.northing = ping.tdNorthing + e * std::cos(a) - d * std::sin(a);
            beam.height = ping.tdHeight + vertical.values[i];
            const quint32 word = quality.values[i];
            const bool rejected
                = (pingFlags & rejectBit) != 0 || (qint32(word) >= 256) || (word & rejectBit) != 0;
            beam.flags = rejected ? beamRejected : 0;
            beam.flags &= quint8(~beamOwnCorrection);
            beam.verticalCorrection = 0.0f;
            if (useFloats)
                beam.intensity = intensities.values[i];
            else if (useCounts)
                beam.intensity = counts.values[i];
            beam.time = time;
            beam.beamNumber = int(i + 1);
            beam.headNumber = multibeam ? 0 : 1;
        }
    }
    ping.updateBeamsFromHeader();
    blockDone(*source);
    return true;
}

} // namespace Tvl::Decode::PDS
