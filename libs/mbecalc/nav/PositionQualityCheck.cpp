#include "mbecalc/nav/PositionQualityCheck.h"

#include "mbecalc/nav/PositionRecord.h"
#include "surveyconfig/settings/PosQualitySettings.h"

#include <algorithm>

namespace Tvl::MbeCalc {

PositionQualityCheck::PositionQualityCheck(const SurveyConfig::PosQualitySettings &settings)
    : m_enabled(settings.OverallEnabled)
    , m_checkErrorXY(settings.CheckErrorXY)
    , m_maxErrorXY(settings.MaxErrorXY)
    , m_checkErrorZ(settings.CheckErrorZ)
    , m_maxErrorZ(settings.MaxErrorZ)
    , m_checkQi(settings.CheckQI)
    , m_qiSet(settings.QISet)
{ }

std::uint16_t PositionQualityCheck::positionFlags(
    bool hasErrors, double errorX, double errorY, double errorZ, std::int32_t mode) const
{
    std::uint16_t flags = 0;
    if (!m_enabled)
        return flags;
    if (hasErrors && m_checkErrorXY && m_maxErrorXY < std::max(errorX, errorY))
        flags |= PositionRecord::HorizontalErrorTooLarge;
    if (hasErrors && m_checkErrorZ && m_maxErrorZ < errorZ)
        flags |= PositionRecord::VerticalErrorTooLarge;
    if (m_checkQi && m_qiSet.count(mode) == 0)
        flags |= PositionRecord::QualityIndicatorRejected;
    return flags;
}

std::uint16_t PositionQualityCheck::usblFlags(double error, std::uint32_t status) const
{
    std::uint16_t flags = 0;
    if (!m_enabled)
        return flags;
    if (m_checkErrorXY && m_maxErrorXY < error)
        flags |= PositionRecord::HorizontalErrorTooLarge;
    if (m_checkErrorZ && m_maxErrorZ < error)
        flags |= PositionRecord::VerticalErrorTooLarge;
    if (m_checkQi && (status & 0x3u) != 0)
        flags |= PositionRecord::QualityIndicatorRejected;
    return flags;
}

} // namespace Tvl::MbeCalc
