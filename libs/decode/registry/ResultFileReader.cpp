#include "decode/registry/ResultFileReader.h"

#include "data/results/PingResult.h"
#include "decode/files/ChangedWhileRead.h"
#include "decode/files/FileHeaderInfo.h"
#include "decode/files/ICodec.h"
#include "decode/files/LineRecordInfo.h"
#include "decode/registry/CodecFactory.h"
#include "geodesy/GeoTransform.h"
#include "math/Point3D.h"
#include "util/log/ProcessLog.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace Tvl::Decode {

namespace {

constexpr double pointTimeGap = 0.0095;
constexpr int spacingMinPoints = 1;
constexpr int spacingMaxPoints = 4095;
// Held ahead of a record before it is decoded, when streaming: most records fit, and the
// window refills by a whole piece only once less is left.
constexpr qint64 heldAhead = 64 * 1024;
// Points read between two questions to the file system of where it ends now: the zeros after a
// cut decode as points, and a ping of them stays this short.
constexpr qint64 pointsAskedEvery = 64 * 1024;

} // namespace

const char *ResultFileReader::cursor() const
{
    return reinterpret_cast<const char *>(m_file.data());
}

void ResultFileReader::holdAtLeast(qint64 count)
{
    // A read that fails leaves what is held: the codec sees the file end there, as it would a
    // truncated one. A mapped file holds all of it already.
    m_file.fill(count);
    m_largestWindow = std::max(m_largestWindow, available());
}

template <typename Decode>
void ResultFileReader::decodeSized(Decode decode)
{
    holdAtLeast(heldAhead);
    const qint64 needed = decode();
    if (needed > available() && !m_file.holdsEnd()) {
        holdAtLeast(needed);
        decode();
    }
}

template <typename Decode>
int ResultFileReader::decodeRecord(Decode decode)
{
    holdAtLeast(heldAhead);
    int used = decode(cursor(), available());
    while (!m_file.holdsEnd() && (used == 0 || used >= available())) {
        const qint64 held = available();
        holdAtLeast(std::max(2 * held, held + Util::FileWindow::pieceSize));
        if (available() <= held)
            break;
        used = decode(cursor(), available());
    }
    return used;
}

ResultFileReader::ResultFileReader(int fileType, bool keepRecordOffsets)
    : ResultFileReader(fileType, keepRecordOffsets, Math::CRSDef(), false, nullptr)
{ }

ResultFileReader::ResultFileReader(int fileType, bool keepRecordOffsets, const Math::CRSDef &crs,
    bool keepHeights, ICodecOptions *options)
    : m_codec(createCodec(fileType, options))
    , m_keepRecordOffsets(keepRecordOffsets)
{
    if (m_codec && crs.kind != Math::CRSDef::KindNone && m_codec->needsGeoTransform()) {
        m_transform = GDALWrapper::geoTransformVariantFor(crs, !keepHeights);
        if (m_transform)
            m_codec->setGeoTransform(m_transform);
    }
}

ResultFileReader::ResultFileReader(std::unique_ptr<ICodec> codec, bool keepRecordOffsets)
    : m_codec(std::move(codec))
    , m_keepRecordOffsets(keepRecordOffsets)
{ }

ResultFileReader::~ResultFileReader() = default;

bool ResultFileReader::open(const QString &path)
{
    reportDamage();
    // A point held back from an earlier file must not start this file's first ping.
    m_hasPendingPoint = false;
    if (!m_codec)
        return false;
    const int kind = m_codec->contentKind(path);
    m_wholePings = kind == ICodec::WholePings;
    m_pingCounter = 0;
    m_skippedBytes = 0;
    m_damagedStretches = 0;
    m_endedShortAt = -1;
    m_endsBeforePings = -1;
    m_damageReported = false;
    m_largestWindow = 0;
    m_path = path;
    m_fileName = QFileInfo(path).fileName();
    m_readError.clear();
    if (kind == ICodec::PointsByTime || kind == ICodec::PointsByTimeAndSystem)
        m_segmenter.setTimeMode(kind == ICodec::PointsByTimeAndSystem, pointTimeGap);
    else
        m_segmenter.setSpacingMode(spacingMinPoints, spacingMaxPoints);
    // A codec that decodes record by record gets the file a piece at a time through a buffer
    // of the reader's own; the others get it mapped whole, the pages straight from the file
    // cache.
    if (!m_file.open(path, m_codec->decodesRecordByRecord())) {
        close();
        return false;
    }

    FileHeaderInfo header;
    decodeSized([&] {
        m_codec->decodeHeader(header, cursor(), available());
        return qint64(header.headerSize);
    });
    m_systems = header.systems;
    // A file shorter than its header (an interrupted copy) holds none of its pings.
    if (header.headerSize > m_file.size())
        m_endedShortAt = m_file.size();
    const qint64 headerSize = std::clamp<qint64>(header.headerSize, 0, m_file.size());
    m_file.advance(headerSize);

    m_plannedLine = Math::StationedLine();
    LineRecordInfo line;
    decodeSized([&] {
        m_codec->decodeLineRecord(line, cursor(), available());
        return qint64(line.recordLength);
    });
    if (line.valid && line.recordLength > 0) {
        if (line.vertices.count() > 0) {
            m_plannedLine.setLine(line.vertices, 0.0);
            m_plannedLine.setName(line.name.toStdWString());
            m_plannedLine.setNumber(line.lineId);
        }
        m_file.advance(std::min<qint64>(line.recordLength, remaining()));
    }
    if (m_endedShortAt < 0 && remaining() == 0) {
        m_endsBeforePings = offset();
        // Its header counts pings: cut where they begin.
        if (header.pingCount > 0)
            m_endedShortAt = offset();
    }
    return true;
}

void ResultFileReader::close()
{
    reportDamage();
    m_file.close();
    m_hasPendingPoint = false;
}

bool ResultFileReader::isOpen() const
{
    return m_file.isOpen();
}

bool ResultFileReader::readNextPing(Data::PingResult &ping)
{
    const bool read = readNext(ping);
    if (!read) {
        // The codec may have ended the reading on the zeros after a cut or where a mapped file
        // lost its pages, before a record was asked about, or the reading ended at a cut.
        m_file.endNow();
        const qint64 cut = m_file.cutAt();
        if (cut >= 0)
            notReadFrom(std::min(offset(), cut));
        reportDamage();
    }
    return read;
}

void ResultFileReader::reportDamage()
{
    if (m_damagedStretches == 0 || m_damageReported)
        return;
    m_damageReported = true;
    Util::ProcessLog::error(
        QStringLiteral("%1: %2 damaged bytes skipped in %3 place(s); reading went on at the "
                       "next whole record")
            .arg(m_fileName)
            .arg(m_skippedBytes)
            .arg(m_damagedStretches));
}

bool ResultFileReader::readNext(Data::PingResult &ping)
{
    // The point held back at the end of a point file still makes the last ping.
    const bool pointLeft = !m_wholePings && m_hasPendingPoint;
    if (!isOpen() || (m_file.atEnd() && !pointLeft))
        return false;
    ping.recordLength = 0;
    ping.storedRecordLength = 0;

    bool read = false;
    if (m_wholePings) {
        const auto decode = [this, &ping](const char *data, qint64 size) {
            return m_codec->decodePing(ping, data, size);
        };
        int used = decodeRecord(decode);
        // Zeros where the mapped file lost its pages are no damage of the file's own: the
        // reading ends there.
        if (used < 0 && intact(std::min<qint64>(-qint64(used), remaining())))
            ++m_damagedStretches;
        while (used < 0) {
            // Skipping may reach the end; the codec never sees a negative size.
            const qint64 skip = std::min<qint64>(-qint64(used), remaining());
            if (!intact(skip))
                return false;
            m_file.advance(skip);
            m_skippedBytes += skip;
            if (m_file.atEnd())
                return false;
            used = decodeRecord(decode);
        }
        // A record of a mapped file that lost its pages meanwhile ends the reading before it.
        if (!intact(used))
            return false;
        if ((used == 0 || used == remaining()) && m_file.holdsEnd()
            && m_codec->recordRunsPast(cursor(), remaining()))
            m_endedShortAt = offset();
        ping.recordPosition = offset();
        ping.recordLength = used;
        ping.updateBeamsFromHeader();
        m_file.advance(std::min<qint64>(used, remaining()));
        read = used != 0;
    } else {
        read = readPointsAsPing(ping);
    }
    if (read && m_keepRecordOffsets) {
        ping.storedRecordPosition = ping.recordPosition;
        ping.storedRecordLength = ping.recordLength;
    }
    return read;
}

bool ResultFileReader::intact(qint64 count)
{
    if (m_file.intact(count))
        return true;
    notReadFrom(offset());
    return false;
}

void ResultFileReader::notReadFrom(qint64 at)
{
    if (m_readError.isEmpty())
        m_readError = changedWhileRead(m_path, at, QStringLiteral("pings"));
}

qint32 ResultFileReader::systemIdFromName(const QString &name)
{
    const QString simple = name.simplified();
    const int bracket = simple.indexOf(QLatin1Char('['));
    if (bracket >= 0 && bracket < simple.size() - 1)
        return simple.at(bracket + 1).unicode();
    const qint64 hash = static_cast<qint32>(qHash(simple, 0));
    return static_cast<qint32>(std::min<qint64>(std::llabs(hash), INT_MAX));
}

int ResultFileReader::headNumberFromSystemId(qint32 systemId, int current)
{
    switch (systemId) {
    case 'A':
    case 'H':
        return 1;
    case 'B':
    case 'L':
        return 2;
    case 0:
        return current;
    default:
        return systemId % 32;
    }
}

bool ResultFileReader::readPointsAsPing(Data::PingResult &ping)
{
    ping.clear();
    if (m_hasPendingPoint) {
        ping.beams.push_back(m_pendingPoint);
        m_segmenter.start(m_pendingPoint);
        m_hasPendingPoint = false;
    }

    Data::PingBeam point;
    const auto decode = [this, &point](const char *data, qint64 size) {
        point = Data::PingBeam();
        m_systemName.clear();
        return m_codec->decodePoint(point, m_systemName, offset(), data, size);
    };
    int used = decodeRecord(decode);
    qint64 askAt = offset() + pointsAskedEvery;
    while (used > 0) {
        if (offset() + used > askAt) {
            if (!m_file.intact(used))
                break;
            askAt = offset() + pointsAskedEvery;
        }
        point.recordPosition = offset();
        point.recordLength = used;
        if (!m_systemName.isEmpty()) {
            int id = systemIdByName(m_systemName);
            if (id == -1) {
                id = systemIdFromName(m_systemName);
                m_systems.addSystemInfo(id, m_systemName, 0);
            }
            point.systemId = id;
            // Where the codec gives no head number, the id stands for it.
            if (!m_codec->hasSystemHeads())
                point.headNumber = quint8(headNumberFromSystemId(id, point.headNumber));
        }
        m_file.advance(std::min<qint64>(used, remaining()));
        if (m_segmenter.isNewPing(point)) {
            m_pendingPoint = point;
            m_hasPendingPoint = true;
            break;
        }
        ping.beams.push_back(point);
        if (m_file.atEnd())
            break;
        used = decodeRecord(decode);
    }
    dropPointsPastEnd(ping);

    if (ping.beams.empty())
        return false;
    const Data::PingBeam &first = ping.beams.front();
    const Data::PingBeam &last = ping.beams.back();
    ping.time = first.time;
    ping.systemId = first.systemId;
    ping.pingNumber = ++m_pingCounter;
    ping.recordPosition = first.recordPosition;
    ping.recordLength = static_cast<qint32>(
        std::min<qint64>(last.recordPosition + last.recordLength - first.recordPosition, INT_MAX));
    if (m_pingCounter % 1000 == 0)
        qDebug("Read already %d pings\n", m_pingCounter);
    m_codec->markPingContent(ping);
    for (size_t i = 0; i < ping.beams.size(); ++i)
        ping.beams[i].beamNumber = static_cast<qint32>(i + 1);
    ping.updateBeamsFromHeader();
    ping.deriveReferenceFromBeams();
    ping.updateBeamsFromHeader();
    return true;
}

void ResultFileReader::dropPointsPastEnd(Data::PingResult &ping)
{
    // Asked once all of the ping's points were read: each read before is the file's when it
    // ends by where the file ends now.
    const qint64 end = m_file.endNow();
    const auto past = [end](const Data::PingBeam &point) {
        return point.recordPosition + point.recordLength > end;
    };
    if (m_hasPendingPoint && past(m_pendingPoint)) {
        m_hasPendingPoint = false;
        notReadFrom(m_pendingPoint.recordPosition);
    }
    const auto first = std::find_if(ping.beams.begin(), ping.beams.end(), past);
    if (first != ping.beams.end()) {
        notReadFrom(first->recordPosition);
        ping.beams.erase(first, ping.beams.end());
    }
}

int ResultFileReader::progressPercent() const
{
    if (!isOpen() || m_file.size() <= 0)
        return 0;
    return static_cast<int>(offset() * 100 / m_file.size());
}

bool ResultFileReader::hasGeographicPositions() const
{
    return m_codec && m_codec->needsGeoTransform();
}

bool ResultFileReader::firstPosition(double &latitude, double &longitude)
{
    latitude = 0.0;
    longitude = 0.0;
    if (!hasGeographicPositions() || !isOpen())
        return false;
    Data::PingResult ping;
    if (!readNextPing(ping) || ping.beams.empty())
        return false;
    const Data::PingBeam &beam = ping.beams.front();
    Math::Point3D point(beam.easting, beam.northing, beam.height);
    if (m_transform && !m_transform->inverseTransform(point))
        return false;
    longitude = point.x;
    latitude = point.y;
    return true;
}

TvlHeaderSystems ResultFileReader::systems() const
{
    return m_systems;
}

bool ResultFileReader::plannedLine(Math::StationedLine &line) const
{
    line = m_plannedLine;
    return !line.segments().empty();
}

int ResultFileReader::systemIdByName(const QString &name) const
{
    for (const auto &entry : m_systems.entries()) {
        if (entry.second.name == name)
            return entry.first;
    }
    return -1;
}

} // namespace Tvl::Decode
