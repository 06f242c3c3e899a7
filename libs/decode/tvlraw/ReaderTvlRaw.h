#pragma once

#include "decode/files/CodecTvlResult.h"
#include "decode/files/IRawDataReader.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/files/TvlRecords.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/MappingGuard.h"

#include <QByteArray>
#include <QFile>

#include <map>
#include <memory>
#include <set>

namespace Tvl::SurveyConfig::Devices {
class IDecoder;
} // namespace Tvl::SurveyConfig::Devices

namespace Tvl::Decode {

// Reads an own raw file record by record and replays it: every recorded packet is decoded
// again by its device's decoder, configured from the survey configuration stored in the
// file (or given by the caller).
class ReaderTvlRaw : public IRawDataReader
{
public:
    // The frame values of the record read last.
    struct CurrentRecord
    {
        int deviceId = 0;
        double packetTime = 0.0;
        qint64 length = 0;
        int recordType = 0;
        int headerSize = 0;
        int messageId = 0;
        int decoderKind = 0;
        bool waiting = false; // the file has state records and logging had not started
        bool afterStop = false; // the file has state records and logging had stopped
    };

    // Files up to this size are read whole, larger ones mapped.
    static constexpr qint64 mapThreshold = 128LL * 1024 * 1024;

    ReaderTvlRaw();
    ~ReaderTvlRaw() override;

    ReaderTvlRaw(const ReaderTvlRaw &) = delete;
    ReaderTvlRaw &operator=(const ReaderTvlRaw &) = delete;

    bool formatFlag(int count) const override;
    int formatCapabilities() const override;
    int formatNumber() const override;
    // True when the header is readable; a file with a bad header stays open.
    bool open(const QString &path) override;
    bool isOpen() const override;
    void close() override;
    bool limitsConfigurationToSeenDevices() const override;
    void readConfiguration(SurveyConfig::SurveyConfiguration_Ptr &configuration,
        const std::set<int> *slotIds) override;
    bool extraFlag() const override;
    bool setConfiguration(const SurveyConfig::SurveyConfiguration &configuration) override;
    void plannedLine(PlannedLine &line) override;
    void rewind() override;
    void readNext(RawReadResult &result) override;
    int progressPercent() const override;
    RawReadSummary readSummary() const override;
    QString readError() const override { return m_readError; }

    // The decoder of the device, created on its first packet of a non-zero kind and kept;
    // null for a packet of kind 0 before that, and for a kind the registry does not know.
    SurveyConfig::Devices::IDecoder *decoderForDevice(int deviceId, int decoderKind);

    const TvlFileHeader &header() const { return m_header; }
    const SurveyConfig::SurveyConfiguration &configuration() const { return m_configuration; }
    const CurrentRecord &currentRecord() const { return m_current; }
    // A copy of the record read last, while keepRecordBytes is set.
    const QByteArray &recordBytes() const { return m_recordBytes; }

    // Set by the creator before reading.
    bool decodeAll = true; // also the packets recorded before logging started and after it stopped
    bool keepRecordBytes = false;
    bool decodePackets = true;
    std::set<int> deviceFilter; // empty: every device

private:
    qint64 size() const { return m_end - m_begin; }
    qint64 remaining() const { return m_end - m_cursor; }
    // From the start, where the file's own bytes end now: size() while all are, else the first
    // byte lost or cut off. Asks the file system, so ask after reading.
    qint64 endNow() const;
    void skipHeader();
    void readRawPacket(
        const char *record, const TvlRecordFrame &frame, bool complete, RawReadResult &result);
    void alignItemTimes(int deviceId, double timeTag, RawReadResult &result) const;

    QFile m_file;
    QString m_readError;
    QByteArray m_bytes; // the file read whole, below the map threshold
    uchar *m_map = nullptr;
    Util::MappingGuard m_guard;
    const char *m_begin = nullptr;
    const char *m_end = nullptr;
    const char *m_cursor = nullptr;

    TvlFileHeader m_header;
    SurveyConfig::SurveyConfiguration m_configuration;
    std::map<int, std::unique_ptr<SurveyConfig::Devices::IDecoder>> m_decoders;
    CodecTvlResult m_codec;
    CurrentRecord m_current;
    // Raw packets handed to their decoders, by decoder kind.
    RawReadSummary m_summary;
    bool m_started = false;
    bool m_stopped = false;
    QByteArray m_recordBytes;
};

} // namespace Tvl::Decode
