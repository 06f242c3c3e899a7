#pragma once

#include "decode/files/IRawDataReader.h"
#include "decode/hsx/HSXLineFile.h"

namespace Tvl::Decode::Hsx {

// HYPACK HSX files replayed as raw data. The survey file of the same name with extension
// "RAW", when present, supplies the positions: it is read to its end first, and the main
// file's own positions are then left out.
class ReaderHSX : public IRawDataReader
{
public:
    ReaderHSX();
    ~ReaderHSX() override;
    ReaderHSX(const ReaderHSX &) = delete;
    ReaderHSX &operator=(const ReaderHSX &) = delete;

    bool formatFlag(int count) const override;
    int formatCapabilities() const override;
    // Drops a companion left from an earlier file.
    bool open(const QString &path) override;
    QString readError() const override
    {
        return m_main.readError().isEmpty() ? m_companion.readError() : m_main.readError();
    }
    bool isOpen() const override;
    void close() override;
    bool limitsConfigurationToSeenDevices() const override;
    void readConfiguration(SurveyConfig::SurveyConfiguration_Ptr &configuration,
        const std::set<int> *slotIds) override;
    void rewind() override;
    void readNext(RawReadResult &result) override;
    int progressPercent() const override;
    RawReadSummary readSummary() const override;

    bool hasCompanion() const { return m_companion.isOpen(); }

private:
    void readGroup(HSXLineFile &file, RawReadResult &result);

    HSXLineFile m_main;
    HSXLineFile m_companion;
    QDate m_mainDate;
    QDate m_companionDate;
    int m_headCount = 0;
    RawReadSummary m_summary;
};

} // namespace Tvl::Decode::Hsx
