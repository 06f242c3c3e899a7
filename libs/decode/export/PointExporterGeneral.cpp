#include "decode/export/PointExporterGeneral.h"

#include "data/results/PingResult.h"
#include "decode/export/FormatPlannedLineTask.h"
#include "decode/export/FormatTask.h"
#include "decode/files/FileHeaderInfo.h"
#include "decode/files/FileTypes.h"
#include "decode/files/ICodec.h"
#include "decode/files/ICodecOptions.h"
#include "decode/formats/FormatDef.h"
#include "decode/registry/CodecFactory.h"
#include "util/FileReplacement.h"
#include "util/WorkerBoss.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace Tvl::Decode {

namespace {

// The record's beams by number, in the order the points come: a file written without some
// beams (rejected ones, or those outside an area) has gaps in its numbers, so a number is
// no position; where the numbers repeat per head, the head tells them apart.
class BeamsByNumber
{
public:
    // byHead where the record keeps its beams' heads.
    BeamsByNumber(Data::PingResult &ping, bool byHead)
        : m_beams(ping.beams)
        , m_byHead(byHead)
    { }

    // Looked for from the last match on: the beams are mostly in the record's order.
    Data::PingBeam *find(const Data::PingBeam &point)
    {
        const size_t n = m_beams.size();
        for (size_t k = 0; k < n; ++k) {
            const size_t i = (m_next + k) % n;
            if (m_beams[i].beamNumber == point.beamNumber
                && (!m_byHead || m_beams[i].headNumber == point.headNumber)) {
                m_next = i + 1;
                return &m_beams[i];
            }
        }
        return nullptr;
    }

private:
    std::vector<Data::PingBeam> &m_beams;
    bool m_byHead;
    size_t m_next = 0;
};

} // namespace

PointExporterGeneral::PointExporterGeneral(int codecType, const ICodecOptions *options)
    : m_codecType(codecType)
    , m_options(options != nullptr ? options->clone() : nullptr)
    , m_boss(std::make_unique<Util::WorkerBoss>())
{ }

PointExporterGeneral::~PointExporterGeneral()
{
    close(CloseReopen);
    m_boss->cancelAll();
}

bool PointExporterGeneral::setGeoTransform(const Math::IGeoTransform_Ptr &transform)
{
    const auto *format = dynamic_cast<const Fmt::FormatDef *>(m_options.get());
    if (m_codecType != FileType::UserAscii || format == nullptr || !format->usesWgs84Option())
        return false;
    m_context = transform;
    return true;
}

QString PointExporterGeneral::defaultSuffix() const
{
    if (m_codecType == FileType::UserAscii) {
        if (const auto *format = dynamic_cast<const Fmt::FormatDef *>(m_options.get()))
            return format->DefaultExtension;
    }
    return fileTypeExtension(m_codecType);
}

void PointExporterGeneral::setSourceFile(int /*fileId*/, const ExportSourceFile &source)
{
    if (!isOpen())
        return;
    m_source = source;
    queue(std::make_shared<FormatPlannedLineTask>(
        m_source.plannedLine, m_codecType, m_options.get()));
}

bool PointExporterGeneral::open(const QString &path, int mode, int selection, bool /*single*/)
{
    close(CloseReopen);
    m_mode = mode;
    m_selection = selection;
    m_writeFailed = false;
    m_error.clear();
    m_notes.clear();
    m_file.setFileName(path);
    if (mode == ModeUpdate) {
        m_codec = createCodec(m_codecType, m_options.get());
        // Each record goes to the file in one write, as a later read of it sees it whole.
        if (!m_codec || !m_file.exists()
            || !m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
            close(CloseReopen);
            return false;
        }
        // As much of the start as the codec reads a file's header from, also where a file
        // need not have one: a FAU file settles its byte order from its first 768 bytes.
        const int size = std::max(m_codec->headerSize(true), m_codec->headerSize(false));
        if (size > 0) {
            const QByteArray header = m_file.read(size);
            if (header.size() < m_codec->headerSize(true)) {
                close(CloseReopen);
                return false;
            }
            FileHeaderInfo info;
            m_codec->decodeHeader(info, header.constData(), header.size());
        }
        return true;
    }
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !writeHeader(false)) {
        noteWriteFailure();
        close(CloseReopen);
        return false;
    }
    return true;
}

bool PointExporterGeneral::writeHeader(bool rewrite)
{
    std::unique_ptr<ICodec> codec = createCodec(m_codecType, m_options.get());
    // Text formats size their header lines only when asked with the header flag.
    if (!codec || std::max(codec->headerSize(true), codec->headerSize(false)) <= 0)
        return true;
    QByteArray header;
    if (!codec->writeFileHeader(header, m_file.fileName(), m_pointTotal, m_bounds, m_firstPingTime)
        || header.isEmpty())
        return true;
    // A new file is at its start already. A device that cannot seek keeps the header it was
    // given there.
    if (rewrite) {
        if (m_file.isSequential())
            return true;
        if (!m_file.seek(0))
            return false;
    }
    return m_file.write(header) == header.size();
}

bool PointExporterGeneral::isOpen() const
{
    return m_file.isOpen();
}

void PointExporterGeneral::queue(std::shared_ptr<Util::TaskBase> task)
{
    m_boss->addTask(task, true);
}

void PointExporterGeneral::collectFinished(bool flushAll)
{
    for (std::shared_ptr<Util::TaskBase> &task : m_boss->takeFinishedResults())
        m_waiting.push_back(std::move(task));
    if (!flushAll && m_waiting.size() <= size_t(WriteBatch))
        return;
    for (const std::shared_ptr<Util::TaskBase> &task : m_waiting) {
        const QByteArray &bytes = static_cast<const FormatTaskBase &>(*task).output();
        errno = 0;
        if (!bytes.isEmpty() && m_file.write(bytes) != bytes.size())
            noteWriteFailure();
    }
    m_waiting.clear();
}

bool PointExporterGeneral::writePing(const Data::PingResult &ping)
{
    if (!isOpen() || m_mode != ModeCreate)
        return false;
    auto task = std::make_shared<FormatTask>(ping, m_codecType, m_options.get(),
        (m_selection & SelectAccepted) != 0, (m_selection & SelectRejected) != 0);
    task->setSharedContext(m_context);
    task->setPlannedLine(m_source.plannedLine);
    queue(task);
    for (;;) {
        collectFinished(false);
        if (m_boss->unfinishedCount() <= MaxTasksInFlight)
            break;
        QCoreApplication::processEvents();
        QThread::yieldCurrentThread();
    }
    for (const Data::PingBeam &beam : ping.beams) {
        if (!isSelectedPoint(beam.flags, m_selection))
            continue;
        ++m_pointTotal;
        if (m_pointTotal == 1)
            m_bounds.set(beam.easting, beam.northing, beam.easting, beam.northing);
        else
            m_bounds.extendTo(beam.easting, beam.northing);
    }
    if (m_firstPingTime == 0.0)
        m_firstPingTime = ping.time;
    return !m_writeFailed;
}

QByteArray PointExporterGeneral::updatedRecord(
    const Data::PingResult &ping, const QByteArray &record, std::vector<int> &leftAsTheyWere)
{
    if (!isOpen() || m_mode != ModeUpdate || !m_codec || ping.recordLength <= 0)
        return {};
    if (record.isEmpty() || record.size() != ping.recordLength)
        return {};
    Data::PingResult decoded;
    if (m_codec->decodePing(decoded, record.constData(), record.size()) <= 0
        || decoded.beams.size() < ping.beams.size())
        return {};
    // A correction set, changed or switched off (an undo, a reset) takes the ping's value; one
    // that stays off keeps what the file holds.
    constexpr quint16 pingCorrection = Data::PingResult::FlagApplyCorrections;
    if ((ping.flags | decoded.flags) & pingCorrection) {
        decoded.verticalCorrection = ping.verticalCorrection;
        decoded.flags = quint16((decoded.flags & ~pingCorrection) | (ping.flags & pingCorrection));
    }
    BeamsByNumber beams(decoded, m_codec->hasSystemHeads());
    for (const Data::PingBeam &point : ping.beams) {
        Data::PingBeam *found = beams.find(point);
        // A point the record does not hold cannot take its edit.
        if (found == nullptr)
            return {};
        Data::PingBeam &beam = *found;
        if ((point.flags | beam.flags) & Data::PingResult::BeamFlagApplyCorrection)
            beam.verticalCorrection = point.verticalCorrection;
        beam.flags = point.flags;
    }
    // Codecs that can patch the record keep its blocks and every byte that was not edited.
    QByteArray encoded = record;
    if (!m_codec->patchPing(encoded, decoded, leftAsTheyWere))
        return {};
    // Other bytes of the file must keep their places.
    if (encoded.size() != record.size())
        return {};
    return encoded;
}

QByteArray PointExporterGeneral::updatedRecordOf(const Data::PingResult &ping)
{
    return updatedRecordFrom(ping, recordOf(ping));
}

QByteArray PointExporterGeneral::updatedRecordFrom(
    const Data::PingResult &ping, const QByteArray &record)
{
    std::vector<int> leftAsTheyWere;
    const QByteArray updated = updatedRecord(ping, record, leftAsTheyWere);
    if (!updated.isEmpty())
        noteLeftAsTheyWere(ping, leftAsTheyWere);
    return updated;
}

bool PointExporterGeneral::writeRecord(const Data::PingResult &ping, const QByteArray &record)
{
    return isOpen() && m_mode == ModeUpdate && record.size() == ping.recordLength
        && m_file.seek(ping.recordPosition) && m_file.write(record) == record.size();
}

int PointExporterGeneral::heightUnitsPerMetre(const Data::PingResult &)
{
    // FAU keeps depths in whole centimetres.
    return m_codecType == FileType::Fau ? 100 : 0;
}

bool PointExporterGeneral::updatePing(const Data::PingResult &ping)
{
    std::vector<int> leftAsTheyWere;
    const QByteArray encoded = updatedRecord(ping, recordOf(ping), leftAsTheyWere);
    if (encoded.isEmpty() || !writeRecord(ping, encoded))
        return false;
    noteLeftAsTheyWere(ping, leftAsTheyWere);
    return true;
}

void PointExporterGeneral::noteLeftAsTheyWere(
    const Data::PingResult &ping, const std::vector<int> &beamNumbers)
{
    for (const int number : beamNumbers) {
        const auto point = std::find_if(ping.beams.begin(), ping.beams.end(),
            [number](const Data::PingBeam &beam) { return beam.beamNumber == number; });
        const bool accepted
            = point != ping.beams.end() && (point->flags & Data::PingResult::BeamFlagRejected) == 0;
        m_notes << QStringLiteral("Ping %1, sounding %2: %3 in the project, but the file holds "
                                  "no depth for it; left as it was")
                       .arg(ping.pingNumber)
                       .arg(number)
                       .arg(accepted ? QStringLiteral("accepted") : QStringLiteral("moved in height"));
    }
}

QByteArray PointExporterGeneral::recordOf(const Data::PingResult &ping)
{
    if (!isOpen() || m_mode != ModeUpdate || ping.recordLength <= 0
        || !m_file.seek(ping.recordPosition))
        return {};
    const QByteArray record = m_file.read(ping.recordLength);
    return record.size() == ping.recordLength ? record : QByteArray();
}

QStringList PointExporterGeneral::takeUpdateNotes()
{
    return std::exchange(m_notes, QStringList());
}

bool PointExporterGeneral::close(int reason)
{
    bool ok = true;
    if (m_file.isOpen() && m_mode == ModeCreate) {
        if (reason == CloseCancelled) {
            m_boss->cancelAll();
            m_waiting.clear();
        } else {
            while (m_boss->hasUnfinished()) {
                collectFinished(false);
                QCoreApplication::processEvents();
                QThread::yieldCurrentThread();
            }
            collectFinished(true);
        }
        errno = 0;
        if (!writeHeader(true))
            noteWriteFailure();
        ok = !m_writeFailed;
    }
    if (m_file.isOpen()) {
        errno = 0;
        if (!m_file.flush()) {
            noteWriteFailure();
            ok = false;
        }
        m_file.close();
    }
    m_codec.reset();
    m_bounds = Math::Rect2D();
    m_pointTotal = 0;
    m_firstPingTime = 0.0;
    return ok;
}

QString PointExporterGeneral::errorText() const
{
    return m_error;
}

void PointExporterGeneral::noteWriteFailure()
{
    // After a write the disk cut short (a quota, a disk that filled) Qt gives no reason ("Unknown
    // error"); the system's answer to the rest of it is still in errno.
    const int code = errno;
    // The first failure says why; what follows it is its consequence.
    if (!m_writeFailed || m_error.isEmpty()) {
        m_error = Util::writeFailureReason(m_file, code);
    }
    m_writeFailed = true;
}

} // namespace Tvl::Decode
