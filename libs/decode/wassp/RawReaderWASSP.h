#pragma once

#include "decode/files/IRawDataReader.h"
#include "decode/wassp/WASSPPacketDecoder.h"
#include "decode/wassp/WASSPPacketFile.h"

#include <QByteArray>

namespace Tvl::Decode {

// WASSP recordings replayed as raw data: every packet is a record, raw bathymetry and raw
// sensor packets carry items, and the configuration comes from the sonar's embedded sensor
// set-up.
class RawReaderWASSP : public IRawDataReader
{
public:
    RawReaderWASSP();
    ~RawReaderWASSP() override;
    RawReaderWASSP(const RawReaderWASSP &) = delete;
    RawReaderWASSP &operator=(const RawReaderWASSP &) = delete;

    bool formatFlag(int count) const override;
    int formatCapabilities() const override;
    // True when the sensor set-up, a dated sensor update and a PPS status were found.
    bool open(const QString &path) override;
    QString readError() const override { return m_readError; }
    bool isOpen() const override;
    void close() override;
    bool limitsConfigurationToSeenDevices() const override;
    void readConfiguration(SurveyConfig::SurveyConfiguration_Ptr &configuration,
        const std::set<int> *slotIds) override;
    void rewind() override;
    void readNext(RawReadResult &result) override;
    int progressPercent() const override;
    RawReadSummary readSummary() const override;

    const QByteArray &sensorConfiguration() const { return m_configuration; }
    double referenceTime() const { return m_decoder.referenceTime(); }

private:
    bool scanHeader();
    void keepConfiguration(const char *packet, quint32 length);
    void keepPayload(QByteArray &copy, const char *packet, quint32 length, qint64 end,
        bool (*usable)(const QByteArray &));

    WASSPPacketFile m_file;
    QString m_readError;
    QByteArray m_configuration;
    QByteArray m_sensorUpdate;
    QByteArray m_ppsStatus;
    WASSPPacketDecoder m_decoder;
    RawReadSummary m_summary;
};

} // namespace Tvl::Decode
