#include "detection/DetectionSettings.h"

#include <QSettings>

namespace Tvl::Gantrel {

void DetectionSettings::reset()
{
    *this = DetectionSettings();
}

void DetectionSettings::load(const QSettings &s)
{
    if (!s.contains(QStringLiteral("m_bVoxellateSurvey")))
        return;
    // A key missing from a saved record reads as empty, not as its default.
    surveyFile = s.value(QStringLiteral("m_sSurveyFile")).toString();
    templateFile = s.value(QStringLiteral("m_sTemplateFile")).toString();
    gridSurvey = s.value(QStringLiteral("m_bVoxellateSurvey")).toBool();
    surveyCellSize = s.value(QStringLiteral("m_dVoxelSizeSurvey")).toDouble();
    gridTemplate = s.value(QStringLiteral("m_bVoxellateTemplate")).toBool();
    gridInterval = s.value(QStringLiteral("m_dVoxelSizeTemplate")).toDouble();
    clipHeightOn = s.value(QStringLiteral("m_bClipHeight")).toBool();
    clipHeight = s.value(QStringLiteral("m_dClipHeight")).toDouble();
    filterDistance = s.value(QStringLiteral("m_dFilterDist")).toDouble();
    icpMethod = s.value(QStringLiteral("ICPMethod")).toBool();
    facets = s.value(QStringLiteral("Facets")).toStringList();
    fixedRoll = s.value(QStringLiteral("m_bFixedRoll")).toBool();
    fixedPitch = s.value(QStringLiteral("m_bFixedPitch")).toBool();
    fixedHeading = s.value(QStringLiteral("m_bFixedHeading")).toBool();
    transform.load(s);
}

void DetectionSettings::save(QSettings &s) const
{
    s.setValue(QStringLiteral("m_sSurveyFile"), surveyFile);
    s.setValue(QStringLiteral("m_sTemplateFile"), templateFile);
    s.setValue(QStringLiteral("m_bVoxellateSurvey"), gridSurvey);
    s.setValue(QStringLiteral("m_dVoxelSizeSurvey"), surveyCellSize);
    s.setValue(QStringLiteral("m_bVoxellateTemplate"), gridTemplate);
    s.setValue(QStringLiteral("m_dVoxelSizeTemplate"), gridInterval);
    s.setValue(QStringLiteral("m_bClipHeight"), clipHeightOn);
    s.setValue(QStringLiteral("m_dClipHeight"), clipHeight);
    s.setValue(QStringLiteral("m_dFilterDist"), filterDistance);
    s.setValue(QStringLiteral("ICPMethod"), icpMethod);
    s.setValue(QStringLiteral("Facets"), facets);
    s.setValue(QStringLiteral("m_bFixedRoll"), fixedRoll);
    s.setValue(QStringLiteral("m_bFixedPitch"), fixedPitch);
    s.setValue(QStringLiteral("m_bFixedHeading"), fixedHeading);
    transform.save(s);
}

} // namespace Tvl::Gantrel
