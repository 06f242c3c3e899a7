/*
 * Turns parameter ids and group types into text and tells which parameters belong in a preset.
 * Parameter names and units come from one table searched by id, group type names from a switch; a
 * number unknown to either gives an empty string. TpuPresets.cpp builds column headers and section
 * lines from these texts, so they are part of the preset file format as well as display text.
 */
#include "surveyconfig/settings/TpuVocabulary.h"

namespace Tvl::SurveyConfig {

namespace {

// The pointers refer to string literals, which live as long as the program. The texts are
// converted as Latin-1, so they must hold no other encoding.
struct ParameterText
{
    int32_t id;
    const char *name;
    const char *unit;
};

// Names and units as the editor shows them.
const ParameterText parameterTexts[] = {
    { 0, "???", "???" },
    { TpuBeamWidthAcross, "Beam Width port-starboard", "deg" },
    { TpuBeamWidthAlong, "Beam Width fore-aft", "deg" },
    { TpuRangeSamplingResolution, "Range Sampling Resolution", "m" },
    { TpuPhaseSamplingResolution, "Phase Sampling Resolution", "m" },
    { TpuBeamSteeringStart, "Start of electronic beam steering\n(0 for flat transducers)", "deg" },
    { TpuPulseWidth, "Pulse Width", "ms" },
    { TpuTimeLag, "Time Lag", "s" },
    { TpuSvpAccuracy, "Sound Velocity Profile Accuracy", "m/s" },
    { TpuSurfaceSvAccuracy, "Surface Sound Velocity Probe Accuracy", "m/s" },
    { TpuOffsetAccuracy, "Location (Offset) Accuracy", "m" },
    { TpuPositionAccuracyXY, "Position Accuracy X/Y", "m" },
    { TpuPositionAccuracyZ, "Position Accuracy Z", "m" },
    { TpuPositionTimeLag, "Position Time Lag", "s" },
    { TpuPitchAccuracy, "Pitch Accuracy", "deg" },
    { TpuRollAccuracy, "Roll Accuracy", "deg" },
    { TpuHeadingAccuracy, "Heading Accuracy", "deg" },
    { TpuHeaveAccuracyFixed, "Heave Accuracy Fixed", "m" },
    { TpuHeaveAccuracyPercentage, "Heave Accuracy Percentage", "%" },
    { TpuPitchOffsetAccuracy, "Pitch Offset Accuracy", "deg" },
    { TpuRollOffsetAccuracy, "Roll Offset Accuracy", "deg" },
    { TpuHeadingOffsetAccuracy, "Heading Offset Accuracy", "deg" },
    { TpuUsblAccuracyXY, "Position Accuracy X/Y", "m" },
    { TpuUsblAccuracyZ, "Position Accuracy Z", "m" },
};

const ParameterText *findParameter(int32_t id)
{
    for (const ParameterText &p : parameterTexts) {
        if (p.id == id)
            return &p;
    }
    return nullptr;
}

} // namespace

QString tpuParameterToString(int32_t id)
{
    const ParameterText *p = findParameter(id);
    return p == nullptr ? QString() : QString::fromLatin1(p->name);
}

QString tpuParameterUnit(int32_t id)
{
    const ParameterText *p = findParameter(id);
    return p == nullptr ? QString() : QString::fromLatin1(p->unit);
}

QString tpuGroupTypeToString(int32_t type)
{
    // Changing a word here changes the section names of preset files, and sectionType no longer
    // recognises the sections of files already written.
    switch (type) {
    case TpuGroupUnknown:
        return QStringLiteral("Unknown");
    case TpuGroupPositioning:
        return QStringLiteral("Positioning");
    case TpuGroupMotionSensors:
        return QStringLiteral("MotionSensors");
    case TpuGroupMultibeam:
        return QStringLiteral("Multibeam");
    case TpuGroupSingleBeam:
        return QStringLiteral("SingleBeam");
    case TpuGroupOperational:
        return QStringLiteral("Operational");
    default:
        return QString();
    }
}

bool isPresetParameter(int32_t id)
{
    // Works by exclusion: any number not listed, even one without a table row, counts as a preset
    // parameter. A new installation parameter therefore has to be added to this list.
    switch (id) {
    case 0:
    case TpuSvpAccuracy:
    case TpuSurfaceSvAccuracy:
    case TpuOffsetAccuracy:
    case TpuPitchOffsetAccuracy:
    case TpuRollOffsetAccuracy:
    case TpuHeadingOffsetAccuracy:
        return false;
    default:
        return true;
    }
}

} // namespace Tvl::SurveyConfig
