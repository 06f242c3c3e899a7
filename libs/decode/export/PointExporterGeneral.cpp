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
#include "util/WorkerBoss.h"

#include <QCoreApplication>
#include <QThread>

namespace Tvl::Decode {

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
    m_file.setFileName(path);
    if (mode == ModeUpdate) {
        m_codec = createCodec(m_codecType, m_options.get());
        if (!m_codec || !m_file.exists() || !m_file.open(QIODevice::ReadWrite)) {
            close(CloseReopen);
            return false;
        }
        const int size = m_codec->headerSize(true);
        if (size > 0) {
            const QByteArray header = m_file.read(size);
            if (header.size() != size) {
                close(CloseReopen);
                return false;
            }
            FileHeaderInfo info;
            m_codec->decodeHeader(info, header.constData(), header.size());
        }
        return true;
    }
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !writeHeader()) {
        close(CloseReopen);
        return false;
    }
    return true;
}

bool PointExporterGeneral::writeHeader()
{
    std::unique_ptr<ICodec> codec = createCodec(m_codecType, m_options.get());
    if (!codec || codec->headerSize(false) <= 0)
        return true;
    QByteArray header;
    if (!codec->writeFileHeader(header) || header.isEmpty())
        return true;
    return m_file.seek(0) && m_file.write(header) == header.size();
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
        if (!bytes.isEmpty() && m_file.write(bytes) != bytes.size())
            m_writeFailed = true;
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

bool PointExporterGeneral::updatePing(const Data::PingResult &ping)
{
    if (!isOpen() || m_mode != ModeUpdate || !m_codec || ping.recordLength <= 0)
        return false;
    if (!m_file.seek(ping.recordPosition))
        return false;
    const QByteArray record = m_file.read(ping.recordLength);
    if (record.size() != ping.recordLength)
        return false;
    Data::PingResult decoded;
    if (m_codec->decodePing(decoded, record.constData(), record.size()) <= 0
        || decoded.beams.size() < ping.beams.size())
        return false;
    if (ping.flags & Data::PingResult::FlagApplyCorrections) {
        decoded.verticalCorrection = ping.verticalCorrection;
        decoded.flags |= Data::PingResult::FlagApplyCorrections;
    }
    for (const Data::PingBeam &point : ping.beams) {
        if (point.beamNumber < 1 || size_t(point.beamNumber) > decoded.beams.size())
            continue;
        Data::PingBeam &beam = decoded.beams[size_t(point.beamNumber - 1)];
        beam.flags = point.flags;
        if (point.flags & Data::PingResult::BeamFlagApplyCorrection)
            beam.verticalCorrection = point.verticalCorrection;
    }
    // A codec that patches finds the record in the bytes; the others replace them.
    QByteArray encoded = record;
    m_codec->encodePing(encoded, decoded, ICodec::AcceptedBeams | ICodec::RejectedBeams);
    // Other bytes of the file must keep their places.
    if (encoded.size() != record.size())
        return false;
    return m_file.seek(ping.recordPosition) && m_file.write(encoded) == encoded.size();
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
        ok = writeHeader() && !m_writeFailed;
    }
    if (m_file.isOpen()) {
        if (!m_file.flush())
            ok = false;
        m_file.close();
    }
    m_codec.reset();
    m_bounds = Math::Rect2D();
    m_pointTotal = 0;
    m_firstPingTime = 0.0;
    return ok;
}

} // namespace Tvl::Decode
