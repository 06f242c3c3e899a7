#pragma once

#include <cstdint>
#include <set>

namespace Tvl::SurveyConfig {
class PosQualitySettings;
}

namespace Tvl::MbeCalc {

// The quality bits of a position record (PositionRecord::qualityFlags) from
// a vehicle's position quality settings. A default check flags nothing.
class PositionQualityCheck
{
public:
    PositionQualityCheck() = default;
    explicit PositionQualityCheck(const SurveyConfig::PosQualitySettings &settings);

    // Errors as delivered by the sensor; mode is its quality indicator.
    std::uint16_t positionFlags(
        bool hasErrors, double errorX, double errorY, double errorZ, std::int32_t mode) const;
    // Status bits 0 and 1 of a USBL fix mark bad quality.
    std::uint16_t usblFlags(double error, std::uint32_t status) const;

private:
    bool m_enabled = false;
    bool m_checkErrorXY = false;
    double m_maxErrorXY = 0.0;
    bool m_checkErrorZ = false;
    double m_maxErrorZ = 0.0;
    bool m_checkQi = false;
    std::set<std::int32_t> m_qiSet;
};

} // namespace Tvl::MbeCalc
