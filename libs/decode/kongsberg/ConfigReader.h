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

// Builds a survey configuration from the installation parameters an EM series file
// recorded: the vessel, its antennas, the multibeam heads, motion sensors, the heading
// gyro and the recorded sound-velocity profile. Slot ids match those the raw readers
// give their items.
class ConfigReader
{
public:
    static constexpr int positionSlotBase = 100000;
    static constexpr int motionSlotBase = 200000;
    static constexpr int headingSlot = 200003;
    static constexpr int manufacturer = 2000;

    explicit ConfigReader(const InstallationInfo &installation);
    virtual ~ConfigReader();

    SurveyConfig::SurveyConfiguration_Ptr buildConfiguration() const;
    double waterLineZ() const;

    // 0 when the key is absent or its value is not a number.
    double parameterValue(const QString &key) const;
    double parameterValue(QChar prefix, const QString &suffix) const;
    bool hasParameter(const QString &key) const;

    QString vesselName() const;
    int transducerConfiguration() const;
    static QString emModelName(int model, int configuration);
    static int modelCode(int model, int configuration);

private:
    void addPositioning(SurveyConfig::Vehicle &vehicle) const;
    void addMultibeam(SurveyConfig::Vehicle &vehicle) const;
    void addMotion(SurveyConfig::Vehicle &vehicle) const;
    void addGyro(SurveyConfig::Vehicle &vehicle) const;

    std::map<QString, QString> m_parameters;
    const InstallationInfo &m_installation;
};

} // namespace Tvl::Decode::KongsbergEM
