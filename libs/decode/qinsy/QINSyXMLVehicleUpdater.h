#pragma once

namespace Tvl::SurveyConfig {
class Vehicle;
} // namespace Tvl::SurveyConfig

namespace Tvl::Decode {

// Brings a vehicle in line with one imported from a QINSy set-up: its names, the signs of its
// motion sensors' C-O corrections and its multibeam receivers' offsets and mountings. The
// imported vehicle is only read.
class QINSyXMLVehicleUpdater
{
public:
    explicit QINSyXMLVehicleUpdater(const SurveyConfig::Vehicle &source);
    virtual ~QINSyXMLVehicleUpdater();

    // Has no failing outcome: what cannot be matched keeps its values.
    bool update(SurveyConfig::Vehicle &target);

private:
    const SurveyConfig::Vehicle *m_source = nullptr;
    SurveyConfig::Vehicle *m_target = nullptr;
};

} // namespace Tvl::Decode
