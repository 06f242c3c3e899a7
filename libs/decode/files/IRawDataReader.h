#pragma once

#include "decode/files/PlannedLine.h"
#include "decode/files/RawReadResult.h"
#include "decode/files/RawReadSummary.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <set>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
using SurveyConfiguration_Ptr = std::shared_ptr<SurveyConfiguration>;
} // namespace Tvl::SurveyConfig

namespace Tvl::Decode {

// A raw file whose records are decoded into data items, with the survey configuration
// stored in or built from it.
class IRawDataReader
{
public:
    virtual ~IRawDataReader();

    virtual bool formatFlag(int count) const = 0;
    virtual int formatCapabilities() const;
    virtual int formatNumber() const;
    // Closes a file that is open first.
    virtual bool open(const QString &path) = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    virtual bool limitsConfigurationToSeenDevices() const;
    // With slot ids, only the systems on those slots.
    virtual void readConfiguration(
        SurveyConfig::SurveyConfiguration_Ptr &configuration, const std::set<int> *slotIds)
        = 0;
    virtual bool extraFlag() const;
    virtual bool setConfiguration(const SurveyConfig::SurveyConfiguration &configuration);
    virtual void plannedLine(PlannedLine &line);
    virtual void rewind() = 0;
    virtual void readNext(RawReadResult &result) = 0;
    virtual int progressPercent() const = 0;
    // The records read and skipped since the file was opened or rewound; empty for a reader
    // that does not count them.
    virtual RawReadSummary readSummary() const;
    // For the user, why the reading ended before the file's end (another program cut the file
    // shorter while it was read, or its disk went away); empty when nothing ended it early.
    virtual QString readError() const;
    // Both for the user: the summary's line of what could not be decoded (named by fileName),
    // then readError; each only when not empty.
    QStringList readWarnings(const QString &fileName) const;

protected:
    IRawDataReader() = default;
    IRawDataReader(const IRawDataReader &) = default;
    IRawDataReader &operator=(const IRawDataReader &) = default;
};

} // namespace Tvl::Decode
