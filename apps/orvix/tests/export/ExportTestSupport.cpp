/*
 * Gives the export tests their raw input files, their UTC times and an exporter that logs the
 * calls it receives. The log belongs to the test and is held by reference, so it must outlive the
 * exporter, and the test can still read it once the job is done.
 */
#include "ExportTestSupport.h"

#include "decode/files/ConfigurationBlock.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/TvlFileHeader.h"

#include <QDateTime>
#include <QIODevice>
#include <QTimeZone>

namespace ExportTest {

bool writeRawFile(const QString &path, double firstTime,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration,
    const std::vector<RecordedPacket> &packets)
{
    QByteArray xml;
    if (!configuration.saveToByteArray(xml))
        return false;
    Tvl::Decode::FileWriterTvl writer;
    if (!writer.openFile(path, true))
        return false;
    // The compressed configuration goes in as a data record ahead of the packets, under id -1
    // rather than a device id. A result of zero or less counts as failure here and for each packet
    // below.
    if (writer.writeDataRecord(-1, 0, firstTime, Tvl::Decode::compressConfigurationBlock(xml)) <= 0)
        return false;
    for (const RecordedPacket &p : packets)
        if (writer.writeRawPacket(p.deviceId, p.messageId, p.decoderKind, p.time, 10.0, p.bytes) <= 0)
            return false;
    Tvl::Decode::TvlFileHeader header;
    header.formatVersion = 1;
    header.firstTime = firstTime;
    // The header is written after the records and before close(), because the writer needs the
    // file still open.
    writer.writeHeader(header);
    writer.close();
    return true;
}

double utc(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    const QDateTime time(QDate(year, month, day), QTime(hour, minute, second, millisecond), Qt::UTC);
    // The division is done in double to keep the milliseconds: 1500 ms becomes 1.5 s.
    return static_cast<double>(time.toMSecsSinceEpoch()) / 1000.0;
}

void RecordingExporter::prepare(
    const Tvl::SurveyConfig::SurveyConfiguration &, const GenericExport::ExportSettings &)
{
    ++m_log.prepareCount;
    m_log.calls << QStringLiteral("prepare");
}

void RecordingExporter::beginFile(
    QIODevice *, const QString &, const Tvl::SurveyConfig::SurveyConfiguration &, int fileIndex)
{
    m_log.currentFile = fileIndex;
    m_log.beginIndexes.push_back(fileIndex);
    m_log.calls << QStringLiteral("begin%1").arg(fileIndex);
}

bool RecordingExporter::writeRawPacket(QIODevice *output, const GenericExport::ExportPacket &packet)
{
    // The count goes up before the write, so a packet whose write fails is counted as well.
    ++m_log.packets;
    return GenericExport::writeAll(output, packet.payload, packet.payloadLength);
}

void RecordingExporter::endFile(QIODevice *, const QString &, int fileIndex)
{
    m_log.endIndexes.push_back(fileIndex);
    m_log.calls << QStringLiteral("end%1").arg(fileIndex);
}

void RecordingExporter::finish()
{
    ++m_log.finishCount;
    m_log.calls << QStringLiteral("finish");
}

} // namespace ExportTest
