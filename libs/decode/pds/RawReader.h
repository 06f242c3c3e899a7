#pragma once

#include "decode/files/IRawDataReader.h"
#include "decode/pds/ReaderBase.h"

namespace Tvl::Decode::PDS {

class BlockIO;

// PDS files replayed as raw data: the blocks of the position, heading, attitude, motion,
// multibeam and laser devices become items, device after device.
class RawReader : public IRawDataReader, public ReaderBase
{
public:
    // The system's kit; without it every open fails.
    RawReader();
    explicit RawReader(std::unique_ptr<Platform::IPdsKit> kit);
    ~RawReader() override;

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

protected:
    std::vector<quint16> dataKinds() const override;

private:
    Data::IData_Ptr position(BlockIO &block, double time) const;
    Data::IData_Ptr motion(BlockIO &block, double time) const;
    Data::IData_Ptr multibeam(BlockIO &block, double time) const;
    Data::IData_Ptr laser(BlockIO &block, double time) const;

    RawReadSummary m_summary;
};

} // namespace Tvl::Decode::PDS
