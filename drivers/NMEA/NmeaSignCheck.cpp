#include "NmeaSignCheck.h"

#include "decode/parsers/NMEAParser.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMotion.h"

NmeaSignCheck NmeaSignCheck::forDevice(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, int32_t deviceId)
{
    using Tvl::SurveyConfig::SystemMotion;

    NmeaSignCheck check;
    for (int32_t systemId : configuration.getSystemIdsByDevice(deviceId)) {
        const auto *motion = dynamic_cast<const SystemMotion *>(configuration.getSystem(systemId));
        if (!motion
            || !(motion->isPitchEnabled() || motion->isRollEnabled() || motion->isHeaveEnabled()))
            continue;
        check.m_found = true;
        check.m_systemName = motion->getName();
        check.m_pitchUnitScale = motion->hasPitchUnitScale();
        check.m_rollUnitScale = motion->hasRollUnitScale();
        check.m_heaveUnitScale = motion->hasHeaveUnitScale();
        break;
    }
    return check;
}

QStringList NmeaSignCheck::mismatches(int32_t sentenceId) const
{
    QStringList lines;
    if (sentenceId == 0 || !m_found)
        return lines;

    bool pitchBowUp = true;
    bool rollStarboardDown = true;
    bool heaveUp = true;
    Tvl::Decode::NMEAParser::motionSignConvention(
        sentenceId, pitchBowUp, rollStarboardDown, heaveUp);
    if (m_pitchUnitScale != pitchBowUp)
        lines.append(tr("Check System Pitch Sign!\n"));
    if (m_rollUnitScale != rollStarboardDown)
        lines.append(tr("Check System Roll Sign!\n"));
    if (m_heaveUnitScale != heaveUp)
        lines.append(tr("Check System Heave Sign!\n"));
    return lines;
}

QString NmeaSignCheck::warningText(int32_t sentenceId) const
{
    const QStringList lines = mismatches(sentenceId);
    if (lines.isEmpty())
        return QString();
    return tr("Please check the signs of the motion system! The format has a different "
              "convention then currently is selected.")
        + QStringLiteral("\n\n") + lines.join(QString());
}
