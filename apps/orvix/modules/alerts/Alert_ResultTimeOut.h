#pragma once

#include "modules/alerts/Alert.h"

#include <map>

// Whether a vehicle's positions and the ping results of its sounding
// systems keep coming.
class Alert_ResultTimeOut : public Alert
{
public:
    static constexpr int32_t Type = 4;

    Alert_ResultTimeOut();

    Alert_Ptr clone() const override;
    AlertItemList selectableItems(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) const override;
    bool processData(const Tvl::Data::IData &item, const Formatter_Ptr &formatter) override;
    Tvl::OrvixShared::AlertStatusEntry update(double now) override;
    void configure(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, bool applyDefaults) override;

private:
    struct SoundingSystem
    {
        QString name;
        double lastResultTime = 0.0;
    };

    int32_t m_vehicleId = 0;
    bool m_positionOk = true;
    QString m_positionStatus;
    double m_lastPositionTime = 0.0;
    std::map<int32_t, SoundingSystem> m_soundingSystems; // by system id
};
