#pragma once

#include "decode/files/IRawDataReader.h"

#include <QByteArray>
#include <QDate>
#include <QFile>

#include <memory>

namespace Tvl::Decode::Xtf {

class XTFDecoder;

// XTF files replayed as raw data: packets are read in file order and decoded one by one by
// one decoder from the start (open or rewind) to the end; the configuration comes from the
// file header and its channel records.
class ReaderXTF : public IRawDataReader
{
public:
    ReaderXTF();
    ~ReaderXTF() override;
    ReaderXTF(const ReaderXTF &) = delete;
    ReaderXTF &operator=(const ReaderXTF &) = delete;

    bool formatFlag(int count) const override;
    int formatCapabilities() const override;
    bool open(const QString &path) override;
    bool isOpen() const override;
    void close() override;
    bool limitsConfigurationToSeenDevices() const override;
    void readConfiguration(SurveyConfig::SurveyConfiguration_Ptr &configuration,
        const std::set<int> *slotIds) override;
    void rewind() override;
    void readNext(RawReadResult &result) override;
    int progressPercent() const override;
    RawReadSummary readSummary() const override;

    QDate fileDate() const { return m_fileDate; }
    bool isLaser() const { return m_laser; }
    qint64 dataStart() const;

private:
    // The packet at the file position into m_packet; false at the end of the data.
    bool readPacket();

    std::unique_ptr<QFile> m_file;
    std::unique_ptr<XTFDecoder> m_decoder;
    QByteArray m_header;
    QByteArray m_packet;
    qint64 m_packetOffset = 0;
    int m_sonarType = 0;
    QDate m_fileDate;
    bool m_laser = false;
    RawReadSummary m_summary;
};

} // namespace Tvl::Decode::Xtf
