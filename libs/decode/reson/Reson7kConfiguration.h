#pragma once

#include "surveyconfig/SurveyConfiguration.h"

#include <QByteArray>
#include <QtGlobal>

#include <map>
#include <set>
#include <utility>

namespace Tvl::Decode::Reson7k {

// What a 7k file says about its installation, gathered by the reader's index scan.
struct InstallationRecords
{
    std::set<int> recordTypes;
    // (device identifier, system enumerator) of the sonar settings records.
    std::set<std::pair<quint32, quint16>> sonarDevices;
    QByteArray installation; // installation parameters header; empty when none was read
    std::map<quint16, QByteArray> remoteSettings; // first remote control settings header each

    void clear();
    bool holds(int recordType) const { return recordTypes.count(recordType) != 0; }
};

// One vessel with positioning, motion and one multibeam per sonar device.
SurveyConfig::SurveyConfiguration_Ptr buildConfiguration(const InstallationRecords &records);

} // namespace Tvl::Decode::Reson7k
