#pragma once

#include "decode/pds/ReaderBase.h"

#include <QString>

#include <memory>
#include <vector>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
class Vehicle;
} // namespace Tvl::SurveyConfig

namespace Tvl::Decode::PDS {

// A survey configuration from a PDS file's devices: their offsets, corrections and
// attributes, and the sound-velocity profile of its INI records. Every system carries the
// slot id of its device.
class ConfigReader
{
public:
    ConfigReader(Platform::IPdsKit &kit, quint64 fileHandle, const std::vector<DataSource> &sources,
        const QString &vehicleName);
    virtual ~ConfigReader();

    // With prepare, the configuration is also prepared for use (see prepare).
    void read(std::shared_ptr<SurveyConfig::SurveyConfiguration> &configuration, bool prepare);
    // Prepared after loading, without the offset locations no system uses.
    static void prepare(SurveyConfig::SurveyConfiguration &configuration);

private:
    struct Attributes;

    Attributes attributesOf(const DataSource &source) const;
    void addPositioning(SurveyConfig::Vehicle &vehicle, const DataSource &source) const;
    void addMotion(SurveyConfig::Vehicle &vehicle, const DataSource &source) const;
    void addMultibeams(SurveyConfig::Vehicle &vehicle) const;
    void addLaser(SurveyConfig::Vehicle &vehicle, const DataSource &source) const;
    void addSoundVelocity(SurveyConfig::SurveyConfiguration &configuration) const;

    Platform::IPdsKit &m_kit;
    quint64 m_file = 0;
    const std::vector<DataSource> &m_sources;
    QString m_vehicleName;
};

} // namespace Tvl::Decode::PDS
