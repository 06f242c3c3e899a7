#pragma once

#include "decode/files/IRawDataReader.h"
#include "decode/reson/Reson7kConfiguration.h"
#include "util/MappedFile.h"

#include <memory>
#include <vector>

namespace Tvl::Decode {

class DecodeResonSeabat7K;

// 7k record files replayed as raw data: the records are indexed at open, sorted by their
// time and handed to the 7k decoder in that order; the configuration comes from the
// installation and settings records.
class RawReaderResonSeabat7K : public IRawDataReader
{
public:
    RawReaderResonSeabat7K();
    ~RawReaderResonSeabat7K() override;
    RawReaderResonSeabat7K(const RawReaderResonSeabat7K &) = delete;
    RawReaderResonSeabat7K &operator=(const RawReaderResonSeabat7K &) = delete;

    bool formatFlag(int count) const override;
    int formatCapabilities() const override;
    int formatNumber() const override;
    // Starts from empty records each time; false when no record frame is found.
    bool open(const QString &path) override;
    QString readError() const override { return m_readError; }
    bool isOpen() const override;
    void close() override;
    // The configuration comes from the file's installation records, not from the devices seen.
    bool limitsConfigurationToSeenDevices() const override;
    void readConfiguration(SurveyConfig::SurveyConfiguration_Ptr &configuration,
        const std::set<int> *slotIds) override;
    void rewind() override;
    void readNext(RawReadResult &result) override;
    int progressPercent() const override;
    RawReadSummary readSummary() const override;

    const Reson7k::InstallationRecords &records() const { return m_records; }

    struct IndexEntry
    {
        qint64 offset = 0;
        quint32 size = 0;
        quint32 type = 0;
        double time = 0.0;
    };

private:
    void buildIndex();
    void takeInstallationRecord(const char *frame, quint32 size, quint32 type);

    Util::MappedFile m_file;
    QString m_path;
    QString m_readError;
    std::unique_ptr<DecodeResonSeabat7K> m_decoder;
    Reson7k::InstallationRecords m_records;
    std::vector<IndexEntry> m_index;
    size_t m_readIndex = 0;
    RawReadSummary m_summary;
};

} // namespace Tvl::Decode
