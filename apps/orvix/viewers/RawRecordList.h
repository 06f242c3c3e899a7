#pragma once

#include "viewers/RawRecordEntry.h"

#include "surveyconfig/SurveyConfiguration.h"

#include <QString>

#include <vector>

namespace Tvl::Util {
class IProgress;
}

// Every record of a recorded own file, read into memory with the text the viewer shows for it.
class RawRecordList
{
public:
    static constexpr int FileHeaderType = 1;

    // False, with nothing read, when the file does not open; cancelling keeps what was read.
    bool read(const QString &path, Tvl::Util::IProgress *progress);

    const std::vector<RawRecordEntry> &entries() const { return m_entries; }
    const Tvl::SurveyConfig::SurveyConfiguration &configuration() const { return m_configuration; }
    // Of the last read: names the file and where its records end when it changed while it was
    // read; empty otherwise.
    const QString &readError() const { return m_readError; }

    static QString recordTypeName(int type);

private:
    std::vector<RawRecordEntry> m_entries;
    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    QString m_readError;
};
