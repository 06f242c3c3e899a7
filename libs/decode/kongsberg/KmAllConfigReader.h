#pragma once

#include "decode/kongsberg/InstallationInfo.h"

#include <QString>

#include <map>
#include <memory>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
class Vehicle;
using SurveyConfiguration_Ptr = std::shared_ptr<SurveyConfiguration>;
} // namespace Tvl::SurveyConfig

namespace Tvl::Decode::KongsbergEM {

// One piece of a KMALL installation text: a word, a key and value, or a named group.
struct InstallationEntry
{
    enum Kind : int
    {
        Word = 1,
        KeyValue = 2,
        Group = 3
    };

    int kind = Word;
    QString name;
    std::map<QString, QString> values;

    // "U" = "NOT_SET" alone marks an entry the sonar left unset.
    bool isSet() const;
};

// Builds a survey configuration from the installation text of a KMALL file: vessel,
// antennas, multibeam heads, motion sensors and the recorded profile.
class KmAllConfigReader
{
public:
    explicit KmAllConfigReader(const InstallationInfo &installation);
    virtual ~KmAllConfigReader();

    SurveyConfig::SurveyConfiguration_Ptr buildConfiguration() const;
    double waterLineZ() const;
    // The key's value as a number; 0 when entry or key is missing or not a number.
    double value(const QString &name, const QString &key) const;
    // The value under the entry's own name; empty when absent.
    QString text(const QString &name) const;
    bool hasEntry(const QString &name) const;
    const std::map<QString, InstallationEntry> &entries() const { return m_entries; }

    QString vesselName() const;

private:
    void addPositioning(SurveyConfig::Vehicle &vehicle) const;
    void addMultibeam(SurveyConfig::Vehicle &vehicle) const;
    void addMotion(SurveyConfig::Vehicle &vehicle) const;

    std::map<QString, InstallationEntry> m_entries;
    const InstallationInfo &m_installation;
};

} // namespace Tvl::Decode::KongsbergEM
