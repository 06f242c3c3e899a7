#include "decode/las/LasReader.h"

#include "data/results/PingResult.h"
#include "decode/files/ChangedWhileRead.h"
#include "decode/las/LasFilePointSource.h"
#include "decode/las/LaszipPointSource.h"

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <climits>

namespace Tvl::Decode {

namespace {

// LAS 1.4 has the longest public header block.
constexpr qint64 headerReadSize = 375;
constexpr double pointTimeGap = 0.0095;
constexpr int spacingMinPoints = 31;
constexpr int spacingMaxPoints = 4095;

} // namespace

LasReader::LasReader() = default;

LasReader::~LasReader()
{
    close();
}

bool LasReader::open(const QString &path)
{
    close();
    m_error.clear();
    m_path = path;
    m_readError.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.read(headerReadSize);
    file.close();
    LasHeader header;
    if (!header.read(bytes.constData(), bytes.size(), m_error))
        return false;

    std::unique_ptr<ILasPointSource> source;
    if (header.compressed || path.endsWith(QLatin1String(".laz"), Qt::CaseInsensitive))
        source = std::make_unique<LaszipPointSource>();
    else
        source = std::make_unique<LasFilePointSource>();
    if (!source->open(path, header, m_error))
        return false;

    m_source = std::move(source);
    m_header = header;
    m_hasColour = lasHasColour(header.pointFormat);
    if (header.usesGpsTimeSegmenting())
        m_segmenter.setTimeMode(false, pointTimeGap);
    else
        m_segmenter.setSpacingMode(spacingMinPoints, spacingMaxPoints);
    m_pointIndex = 0;
    m_pointTotal = header.pointCount;
    m_pingCounter = 0;
    return true;
}

void LasReader::close()
{
    if (m_source)
        m_source->close();
    m_source.reset();
    // A point held back must not start the first ping of the next file.
    m_hasPendingPoint = false;
}

bool LasReader::isOpen() const
{
    return m_source != nullptr;
}

void LasReader::convert(const LasPoint &point, Data::PingBeam &beam) const
{
    beam = Data::PingBeam();
    beam.easting = point.x * m_header.scale[0] + m_header.offset[0];
    beam.northing = point.y * m_header.scale[1] + m_header.offset[1];
    beam.height = point.z * m_header.scale[2] + m_header.offset[2];
    beam.intensity = float(point.intensity);
    beam.time = lasGpsTimeToUnixSeconds(point.gpsTime);
    beam.value32 = qint32(((point.red >> 8) << 16) | ((point.green >> 8) << 8) | (point.blue >> 8));
    beam.classification = point.classification;
    beam.flags = point.withheld ? 0x03 : 0x00;
}

bool LasReader::readNextPing(Data::PingResult &ping)
{
    if (!m_source || (m_pointIndex >= m_pointTotal && !m_hasPendingPoint))
        return false;
    ping.clear();
    if (m_hasPendingPoint) {
        ping.beams.push_back(m_pendingPoint);
        m_segmenter.start(m_pendingPoint);
        m_hasPendingPoint = false;
    }

    const qint32 recordLength = m_header.pointRecordLength;
    LasPoint point;
    Data::PingBeam beam;
    while (m_pointIndex < m_pointTotal && m_source->readPoint(m_pointIndex, point)) {
        convert(point, beam);
        beam.recordPosition = qint64(m_pointIndex);
        beam.recordLength = recordLength;
        ++m_pointIndex;
        if (m_segmenter.isNewPing(beam)) {
            m_pendingPoint = beam;
            m_hasPendingPoint = true;
            break;
        }
        ping.beams.push_back(beam);
    }
    // Points left unread that the mapped file lost ended the reading. The zeros after a cut
    // inside a page read as points without a fault: they are none.
    if (!m_hasPendingPoint && m_readError.isEmpty()) {
        const bool lost = m_pointIndex < m_pointTotal && m_source->lostAt() >= 0;
        const qint64 cut = lost || m_pointIndex >= m_pointTotal ? m_source->cutAt() : -1;
        const qint64 start = qint64(m_header.pointDataOffset);
        const qint64 length = std::max<qint64>(1, m_header.pointRecordLength);
        quint64 first = m_pointIndex;
        if (cut >= 0)
            first = std::min(first, quint64(std::max<qint64>(0, cut - start) / length));
        if (lost || first < m_pointIndex) {
            ping.beams.erase(std::remove_if(ping.beams.begin(), ping.beams.end(),
                                 [first](const Data::PingBeam &b) {
                                     return quint64(b.recordPosition) >= first;
                                 }),
                ping.beams.end());
            m_readError
                = changedWhileRead(m_path, start + qint64(first) * length, QStringLiteral("pings"));
        }
    }
    if (ping.beams.empty())
        return false;

    // The first point's number locates the ping, also in the project's copy of it.
    ping.recordPosition = ping.storedRecordPosition = ping.beams.front().recordPosition;
    ping.pingNumber = ++m_pingCounter;
    ping.recordLength = qint32(std::min<qint64>(qint64(ping.beams.size()) * recordLength, INT_MAX));
    ping.time = ping.beams.front().time;
    if (m_pingCounter % 1000 == 0)
        qDebug("Read already %d pings\n", m_pingCounter);
    for (size_t i = 0; i < ping.beams.size(); ++i)
        ping.beams[i].beamNumber = qint32(i + 1);
    ping.flags |= 0x20 | 0x400;
    if (m_hasColour)
        ping.flags |= 0x200;
    ping.updateBeamsFromHeader();
    ping.deriveReferenceFromBeams();
    ping.updateBeamsFromHeader();
    return true;
}

int LasReader::progressPercent() const
{
    if (m_pointTotal == 0)
        return 0;
    return int(m_pointIndex * 100 / m_pointTotal);
}

} // namespace Tvl::Decode
