/*
 * Converts the pings of one QPD input into a result file whose header summarises them. writeHeader
 * creates the file with a provisional header; convertPings appends one record per ping while it
 * gathers counts, times and system ids; finish goes back and writes the header with those totals.
 * m_buffer is reused for each encoded block, and m_writeFailed keeps a write error until
 * writeHeader starts anew. open must come first and close last, since finish still asks the kit
 * for its systems.
 */
#include "QpdConverter.h"

#include "decode/files/TvlResultRecords.h"
#include "platform/qpd_sdk/QpdRecords.h"

namespace Tvl::Kestrow {

QpdConverter::QpdConverter(std::string inputPath, std::string outputPath,
    std::unique_ptr<Platform::IQpdFileCollection> kit, std::FILE *progress)
    : m_kit(std::move(kit))
    , m_inputPath(std::move(inputPath))
    , m_outputPath(std::move(outputPath))
    , m_progress(progress)
{
    resetHeader();
}

// Closes a file left open by an early exit; once finish has run, m_output is null and nothing is
// written again.
QpdConverter::~QpdConverter()
{
    finish();
}

void QpdConverter::resetHeader()
{
    m_header.reset();
    m_header.value79 = qpdDataOrigin;
}

bool QpdConverter::open()
{
    return m_kit->open({ m_inputPath }, 0, true) != 0;
}

quint64 QpdConverter::pointCount() const
{
    return m_kit->pointCount();
}

QString QpdConverter::kitError() const
{
    return m_kit->errorString();
}

// The failure flag stays set, so after one short write later calls return false too, even if their
// own bytes were written.
bool QpdConverter::writeBuffer()
{
    const size_t size = static_cast<size_t>(m_buffer.size());
    if (std::fwrite(m_buffer.constData(), 1, size, m_output) != size)
        m_writeFailed = true;
    return !m_writeFailed;
}

bool QpdConverter::writeHeader()
{
    finish();
    m_writeFailed = false;
    m_output = std::fopen(m_outputPath.c_str(), "wb");
    if (m_output == nullptr)
        return false;
    Decode::TvlFileHeader::encode(Decode::TvlFileKind::Result, m_buffer, m_header);
    // The result is not returned: a failure here stays in the flag and stops convertPings at its
    // first ping.
    writeBuffer();
    return true;
}

// Values above mjdEpochOffset are moved down by it; others, the offset itself included, are taken
// as they are.
double QpdConverter::pingTime(double kitSeconds)
{
    return kitSeconds > mjdEpochOffset ? kitSeconds - mjdEpochOffset : kitSeconds;
}

int QpdConverter::systemKind(int kitType)
{
    switch (kitType) {
    case 1:
        return 5; // single-beam
    case 2:
        return 4; // multibeam
    case 10:
        return 6;
    default:
        return 0;
    }
}

// Writes into a ping that convertPings reuses, which is why the intensity flag is cleared as well
// as set.
void QpdConverter::fillPing(const Platform::QpdPing &source, Data::PingResult &ping)
{
    ping.systemId = source.systemId;
    ping.time = pingTime(source.seconds);
    ping.pingNumber = source.id;
    ping.tdEasting = source.xyzValidated[0];
    ping.tdNorthing = source.xyzValidated[1];
    ping.tdHeight = source.xyzValidated[2];
    const int count = source.footprintCount();
    ping.beams.resize(static_cast<size_t>(count));
    bool anyIntensity = false;
    for (int i = 0; i < count; ++i) {
        Platform::QpdFootprint footprint;
        source.getFootprint(i, footprint);
        Data::PingBeam &beam = ping.beams[static_cast<size_t>(i)];
        beam.beamNumber = i + 1;
        beam.intensity = footprint.intensity;
        // Rejected, and rejected in the source data; corrections never apply.
        beam.flags = (footprint.flags & 0xFFFu) != 0 ? 3 : 0;
        beam.easting = footprint.x;
        beam.northing = footprint.y;
        beam.height = footprint.z;
        beam.verticalCorrection = 0.0f;
        anyIntensity = anyIntensity || footprint.intensity != 0.0f;
    }
    if (anyIntensity)
        ping.flags |= Decode::tvlPingIntensityFlag;
    else
        ping.flags &= static_cast<quint16>(~Decode::tvlPingIntensityFlag);
}

bool QpdConverter::convertPings()
{
    Platform::QpdPing source;
    Data::PingResult ping;
    m_systemIds.clear();
    const quint64 points = pointCount();
    const auto iterator = m_kit->makePingIterator();
    // Differs from any percentage, so a first value of 0 is printed as well.
    qint64 lastPercent = -1;
    while (iterator->readNext(source)) {
        fillPing(source, ping);
        m_systemIds.insert(source.systemId);
        m_codec.encodePing(
            m_buffer, ping, Decode::ICodec::AcceptedBeams | Decode::ICodec::RejectedBeams);
        if (m_output == nullptr || !writeBuffer()) {
            m_writeFailed = true;
            return false; // the file is dropped: going on only fills the disk further
        }
        m_header.soundingCount = static_cast<qint64>(
            static_cast<quint64>(m_header.soundingCount) + static_cast<quint64>(source.footprintCount()));
        m_header.recordCount = static_cast<qint64>(static_cast<quint64>(m_header.recordCount) + 1);

        // Both times at 0 stand for no ping counted yet. Times of 50, 40 and 60 give the range 50
        // to 50, then 40 to 50, then 40 to 60.
        if (m_header.firstTime == 0.0 && m_header.lastTime == 0.0) {
            m_header.firstTime = ping.time;
            m_header.lastTime = ping.time;
        } else if (m_header.firstTime > ping.time) {
            m_header.firstTime = ping.time;
        } else if (m_header.lastTime < ping.time) {
            m_header.lastTime = ping.time;
        }

        if (points > 0) {
            // Progress sets footprints against the kit's point count: 50 of 200 prints "25,", and
            // nothing more until the whole percent changes.
            const quint64 percent = (static_cast<quint64>(m_header.soundingCount) * 100u) / points;
            if (static_cast<qint64>(percent) != lastPercent && m_progress != nullptr) {
                std::fprintf(m_progress, "%llu,", static_cast<unsigned long long>(percent));
                std::fflush(m_progress);
            }
            lastPercent = static_cast<qint64>(percent);
        }
    }
    return true;
}

bool QpdConverter::finish()
{
    if (m_output == nullptr)
        return !m_writeFailed;
    m_header.systems.clear();
    for (const Platform::QpdSystem &system : m_kit->systems()) {
        // Systems for which convertPings read no ping are left out of the header.
        if (m_systemIds.count(system.id) == 0)
            continue;
        // Each byte of the kit's name becomes one character; the header stores 8-bit names.
        QString name;
        // The cast keeps bytes above 127 from being sign-extended: 0xE4 becomes U+00E4, not
        // U+FFE4.
        for (const char c : system.name)
            name.append(QChar(static_cast<uchar>(c)));
        m_header.systems.addSystemInfo(system.id, name, systemKind(system.type));
    }
    if (std::fseek(m_output, 0, SEEK_SET) != 0)
        m_writeFailed = true;
    else {
        // The final header goes over the provisional one, so it must encode to the same length, or
        // it would run into the first ping.
        Decode::TvlFileHeader::encode(Decode::TvlFileKind::Result, m_buffer, m_header);
        writeBuffer();
    }
    // fclose writes out what is still buffered, so a full disk may show only here.
    if (std::fclose(m_output) != 0)
        m_writeFailed = true;
    m_output = nullptr;
    resetHeader();
    return !m_writeFailed;
}

void QpdConverter::close()
{
    m_kit->close();
}

} // namespace Tvl::Kestrow
