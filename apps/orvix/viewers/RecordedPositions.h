#pragma once

#include "viewers/PositionStatistics.h"

#include "data/IRawData.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QString>

#include <vector>

namespace Tvl::Util {
class IProgress;
}

// The positions a raw file recorded for its configured positioning systems, within the
// logging window of a split file.
class RecordedPositions
{
public:
    // False, changing nothing, when the file does not open; cancelling keeps what was read.
    bool read(const QString &path, Tvl::Util::IProgress *progress);

    const Tvl::SurveyConfig::SurveyConfiguration &configuration() const { return m_configuration; }
    const std::vector<Tvl::Data::IRawData_Ptr> &positions() const { return m_positions; }
    // Of the last read: names the file and where its records end when it changed while it was
    // read; empty otherwise.
    const QString &readError() const { return m_readError; }

    // The positions of one system, in file order, with the project CRS positions.
    PositionSample sampleOf(int systemId) const;

private:
    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    std::vector<Tvl::Data::IRawData_Ptr> m_positions;
    QString m_readError;
};
