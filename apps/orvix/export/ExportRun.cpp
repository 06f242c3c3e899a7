/*
 * Drives an export from the input files to the result handed back to the caller. runExport() sorts
 * the inputs, reads each one record by record, turns raw packets and results into an ExportPacket
 * and offers it to the job's exporter, which decides what reaches the output. The job is the
 * shared state: it holds the settings, the open output and the error list that every step adds to.
 * The exporter sees a fixed order of calls: prepare() once, beginFile(), the write calls and
 * endFile() per file with an open output, then finish(). A local checker watches the output for
 * write failures beside this flow.
 */
#include "export/ExportRun.h"

#include "export/ExportJob.h"
#include "export/ExportPacket.h"
#include "export/IExporter.h"

#include "data/IRawData.h"
#include "data/RawDataRouting.h"
#include "decode/files/RawReadResult.h"
#include "decode/files/TvlRecords.h"
#include "decode/registry/FileUtilities.h"
#include "decode/tvlraw/ReaderTvlRaw.h"
#include "grid/replay/ResultReplaySource.h"
#include "util/IProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace GenericExport {

namespace {

constexpr double resultWindowSeconds = 20.0;

// Reports a failed write once per output file: a full disk must not pass for success.
class WriteCheck
{
public:
    WriteCheck(ExportJob &job)
        : m_job(job)
    { }

    // Called whenever a new output file has been opened, so that a failure in the previous file
    // does not silence one in the next.
    void reset() { m_reported = false; }

    // Looks at the device and not at the exporter's return values, because a false from
    // writeRawPacket() can also mean that the packet's device is not selected.
    void check()
    {
        const QFile *output = m_job.output();
        if (output != nullptr && output->error() != QFileDevice::NoError)
            report();
    }

    // Buffered data may reach the disk only on closing, so a write can first fail here. The name
    // is taken before closing because output() may no longer give the file afterwards.
    void close()
    {
        if (m_job.output() == nullptr)
            return;
        check();
        const QString name = QFileInfo(m_job.output()->fileName()).fileName();
        // closeOutput() stands first so that the file is closed even when a failure was already
        // reported; with the operands swapped it would be skipped then.
        if (!m_job.closeOutput() && !m_reported) {
            m_job.addError(failedText(name));
            m_reported = true;
        }
    }

private:
    static QString failedText(const QString &name)
    {
        return QStringLiteral("Failed to write output file '%1'").arg(name);
    }

    // Needs an open output, which check() has tested.
    void report()
    {
        if (m_reported)
            return;
        m_job.addError(failedText(QFileInfo(m_job.output()->fileName()).fileName()));
        m_reported = true;
    }

    ExportJob &m_job;
    bool m_reported = false;
};

// Keeps itemSystems as long as items, so one index serves both. An entry stays 0 for an item that
// is not raw data or that the routing gives no system; otherwise getSourceId() is read after
// assignSystem() has run.
void assignSystems(ExportPacket &packet, const Tvl::Data::RawDataRouting &routing)
{
    packet.itemSystems.assign(packet.items.size(), 0);
    for (std::size_t i = 0; i < packet.items.size(); ++i) {
        auto raw = std::dynamic_pointer_cast<Tvl::Data::IRawData>(packet.items[i]);
        if (raw != nullptr && raw->assignSystem(routing) != 0)
            packet.itemSystems[i] = raw->getSourceId();
    }
}

// Gives 0.0 when there are no items, which runExport() takes as no time known. Items at 10.0 and
// 12.5 with a null between them give 12.5.
double latestItemTime(const ExportPacket &packet)
{
    double latest = 0.0;
    for (const Tvl::Data::IData_Ptr &item : packet.items)
        if (item != nullptr)
            latest = std::max(latest, item->getTime());
    return latest;
}

} // namespace

// Only the last suffix is replaced: "/data/a.b.raw" gives "/data/a.b.tvlres". A relative path
// comes back absolute.
QString resultFileName(const QString &rawFilePath)
{
    const QFileInfo info(rawFilePath);
    return info.absolutePath() + "/" + info.completeBaseName() + ".tvlres";
}

ExportResult runExport(ExportJob &job, Tvl::Util::IProgress *progress)
{
    ExportResult result;
    IExporter *exporter = job.exporter();
    if (exporter == nullptr) {
        // Reporting nothing here would read as a successful export of nothing.
        result.errors << QStringLiteral("Unknown export format");
        return result;
    }
    ExportSettings &settings = job.settings();

    const QStringList sorted = Tvl::Decode::sortFilesByStartTime(settings.InputFiles);
    // A different count means the sort lost or added files, so the given order is kept: three
    // inputs that come back as two are still exported as three. The sorted order is stored in the
    // job's own settings.
    if (sorted.size() == settings.InputFiles.size())
        settings.InputFiles = sorted;
    else
        job.addError(QStringLiteral("Sorting the files went wrong, check tvl raw files"));

    // Settled before prepare() runs, so an exporter that finds out only in prepare() that it needs
    // results must already answer true to wantsDecodedItems().
    const bool decode = exporter->wantsDecodedItems() || exporter->needsResults();
    Tvl::Grid::ResultReplaySource results(
        Tvl::Grid::ResultReplaySource::ModeTimeSynchronised, resultWindowSeconds);
    WriteCheck writeCheck(job);

    const int fileCount = static_cast<int>(settings.InputFiles.size());
    bool anyOpened = false;
    int fileStep = 0;
    qint64 exported = 0;
    bool cancelled = false;
    for (int fileIndex = 0; fileIndex < fileCount && !cancelled; ++fileIndex) {
        const QString input = settings.InputFiles.at(fileIndex);
        Tvl::Decode::ReaderTvlRaw reader;
        reader.decodeAll = settings.IncludeRunInOut;
        // The payload handed to the exporter is cut from these bytes.
        reader.keepRecordBytes = true;
        reader.decodePackets = decode;
        if (!reader.open(input)) {
            job.addError(QStringLiteral("Failed to open ") + QFileInfo(input).fileName());
            // One unreadable file does not end the export. It leaves anyOpened as it is, so the
            // next file that opens still counts as the first.
            continue;
        }
        const Tvl::SurveyConfig::SurveyConfiguration &configuration = reader.configuration();
        const Tvl::Data::RawDataRouting routing = configuration.getRawDataKindsBySystem();
        const bool first = !anyOpened;
        anyOpened = true;
        // The exporter is prepared once, with the configuration of the first file that opens;
        // beginFile() receives the configuration of each file.
        if (first)
            exporter->prepare(configuration, settings);

        if (exporter->needsResults()) {
            const QString resultPath = resultFileName(input);
            if (!results.open(configuration, resultPath))
                job.addError(QStringLiteral("Failed to find the result file ")
                    + QFileInfo(resultPath).fileName());
        }

        if (settings.ExportToSingleFile) {
            // A single output is opened once, and later inputs are added to it. If that opening
            // fails it is not tried again for the next input.
            if (first && job.openOutputFile(settings.ExportPath))
                writeCheck.reset();
        } else if (job.openOutputFile(job.outputFileName(input))) {
            writeCheck.reset();
        }

        QIODevice *output = job.output();
        // Without an output no records are read, but the steps after this block still collect the
        // errors and close the reader.
        if (output != nullptr) {
            exporter->beginFile(output, input, configuration, fileIndex);
            Tvl::Decode::RawReadResult record;
            for (;;) {
                reader.readNext(record);
                if (record.status != Tvl::Decode::RawReadResult::StatusRecord)
                    break;
                const auto &current = reader.currentRecord();
                const QByteArray &bytes = reader.recordBytes();
                // The size test ensures at least one payload byte. A record of 120 bytes with a
                // header of 20 gives a payload of 100 bytes starting at offset 20.
                const bool rawPacket = record.recordType == Tvl::Decode::TvlRecordType::RawPacket
                    && !bytes.isEmpty() && current.headerSize > 0
                    && bytes.size() > current.headerSize;
                if (rawPacket || record.resultItem != nullptr) {
                    ExportPacket packet;
                    packet.deviceId = current.deviceId;
                    packet.decoderKind = current.decoderKind;
                    packet.messageType = current.messageId;
                    packet.time = current.packetTime;
                    // The items are moved, so record.items must not be used again until readNext()
                    // has filled the record anew.
                    packet.items = std::move(record.items);
                    packet.resultItem = record.resultItem;
                    if (rawPacket) {
                        // Points into the record's bytes without copying them, so an exporter must
                        // not keep it beyond the call.
                        packet.payload = bytes.constData() + current.headerSize;
                        packet.payloadLength = bytes.size() - current.headerSize;
                    }
                    if (decode)
                        assignSystems(packet, routing);
                    // The length is 0 for a record that carries only a result, which keeps it away
                    // from writeRawPacket().
                    if (packet.payloadLength > 0 && exporter->writeRawPacket(output, packet))
                        ++exported;
                    if (exporter->needsResults()) {
                        if (packet.resultItem != nullptr
                            && exporter->writeResult(output, packet.resultItem))
                            ++exported;
                        // The newest item time of the packet sets how far the recorded results are
                        // drawn in, so they are written after the packet that reached their time.
                        // A packet without timed items draws none.
                        const double upTo = latestItemTime(packet);
                        if (upTo != 0.0 && results.isOpen())
                            for (const Tvl::Data::IData_Ptr &item : results.resultsUpTo(upTo))
                                if (exporter->writeResult(output, item))
                                    ++exported;
                    }
                    writeCheck.check();
                }
                if (progress != nullptr) {
                    // Each file has an equal share: with three files, the second one half read
                    // gives (100 + 50) / 3 = 50.
                    const int percent = (fileStep * 100 + reader.progressPercent()) / fileCount;
                    if (progress->setProgress(percent)) {
                        // The break leaves only the record loop; this flag ends the file loop and
                        // skips the remaining results, while endFile() and the closing steps still
                        // run.
                        cancelled = true;
                        break;
                    }
                }
            }
            // Results recorded after the file's last raw packet belong to its export too.
            if (!cancelled && exporter->needsResults() && results.isOpen())
                for (const Tvl::Data::IData_Ptr &item :
                    results.resultsUpTo(std::numeric_limits<double>::max()))
                    if (exporter->writeResult(output, item))
                        ++exported;
            exporter->endFile(output, input, fileIndex);
            writeCheck.check();
            if (!settings.ExportToSingleFile)
                writeCheck.close();
        }
        if (!results.readError().isEmpty())
            job.addError(results.readError());
        results.close();
        // Only decoded packets are counted: a raw copy has nothing to report. A file cut while
        // it was read was exported up to the cut, and is named.
        for (const QString &warning : reader.readWarnings(QFileInfo(input).fileName()))
            job.addError(warning);
        reader.close();
        // Capped at the last file's share, so the step alone cannot bring the percentage to 100.
        fileStep = std::min(fileStep + 1, fileCount - 1);
    }
    if (settings.ExportToSingleFile)
        writeCheck.close();
    // By now the output is closed in both modes, so an exporter has to write its last data in
    // endFile().
    exporter->finish();

    result.exportedRecords = exported;
    // Copied last, because closing the output above can still add an error.
    result.errors = job.errors();
    result.cancelled = cancelled;
    return result;
}

} // namespace GenericExport
