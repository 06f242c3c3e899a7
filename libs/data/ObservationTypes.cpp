/*
 * Translates observation types and unit codes between numbers and texts through two constant
 * tables. Both directions scan the same table from the top, so a row serves writing and reading
 * alike and the order of rows carries no meaning. A number without a row becomes a placeholder
 * text, and a text without a row becomes 0. The two predicates at the end work on the numbers
 * alone and never consult the tables.
 */
#include "data/ObservationTypes.h"

namespace Tvl::SurveyConfig {

namespace {

struct CodeText
{
    int32_t code;
    const char *text;
};

const CodeText obsTypeTexts[] = {
    { 0, "Unknown" },
    { 1, "Pitch" },
    { 2, "Roll" },
    { 3, "Heading" },
    { 4, "Heave" },
    { 5, "SoundVelocity" },
    { 6, "Draft" },
    { 7, "Tide" },
    { 8, "SbeDepth" },
    { 9, "SbeUsedDraft" },
    { 10, "SbeUsedSV" },
    { 11, "SbeIntensity" },
    { 12, "SbeTrace" },
    { 13, "PositionX" },
    { 14, "PositionY" },
    { 15, "PositionZ" },
    { 16, "PositionMode" },
    { 17, "PositionXError" },
    { 18, "PositionYError" },
    { 19, "PositionZError" },
    { 20, "MbeBathymetry" },
    { 21, "LogControlFileName" },
    { 22, "LogControlRecStatus" },
    { 23, "Generic1" },
    { 24, "FixNumber" },
    { 25, "PingNumber" },
    { 26, "Range" },
    { 27, "PitchError" },
    { 28, "RollError" },
    { 29, "HeaveError" },
    { 30, "HeadingError" },
    { 31, "TimeSecSinceStart" },
    { 32, "TimeInfo" },
    { 33, "UsblStbd" },
    { 34, "UsblFwd" },
    { 35, "UsblDwn" },
    { 36, "UsblError" },
    { 37, "UsblStatus" },
    { 39, "Generic2" },
    { 40, "Generic3" },
    { 41, "Generic4" },
    { 42, "Generic5" },
    { 43, "DelayedHeave" },
    { 44, "RealTimeHeave" },
    { 45, "DelayedHeaveLatency" },
    { 46, "DeltaPitch" },
    { 47, "DeltaRoll" },
    { 48, "DeltaHeading" },
    { 49, "Generic6" },
    { 50, "Generic7" },
    { 51, "Generic8" },
    { 52, "Generic9" },
    { 53, "Generic10" },
    { 54, "Generic11" },
    { 55, "Generic12" },
    { 56, "Generic13" },
    { 57, "Generic14" },
    { 58, "Generic15" },
    { 59, "Generic16" },
    { 60, "Generic17" },
    { 61, "Generic18" },
    { 62, "Generic19" },
    { 63, "Generic20" },
    { 64, "UsblRefBearing" },
    { 65, "MbeBackscatter" },
    { 66, "PositionDiffAge" },
    { 1207, "Targets" },
};

// "Unknown" is written for code 0 but, like any other text, reads as 0.
const CodeText unitCodeTexts[] = {
    { 0, "Unknown" },
    { 100, "Meters" },
    { 101, "USSurveyFeet" },
    { 102, "InternationalFeet" },
    { 104, "NauticalMiles" },
    { 105, "Kilometers" },
    { 200, "MetersPerSecond" },
    { 300, "Degrees" },
    { 301, "Radians" },
    { 400, "TSeconds" },
    { 401, "TSec1970" },
};

// N is deduced from the array, so a table can grow without a separate count to maintain. Null
// tells the caller that no row has the code.
template <size_t N> const char *textOf(const CodeText (&table)[N], int32_t code)
{
    for (const CodeText &entry : table) {
        if (entry.code == code)
            return entry.text;
    }
    return nullptr;
}

// The comparison is exact and case-sensitive: "Pitch" finds code 1, while "pitch" gives null. The
// returned pointer refers to the static table and stays valid.
template <size_t N> const CodeText *entryOf(const CodeText (&table)[N], const QString &text)
{
    for (const CodeText &entry : table) {
        if (text == QLatin1String(entry.text))
            return &entry;
    }
    return nullptr;
}

const QString unknownText = QStringLiteral("???");

} // namespace

QString obsTypeToString(int32_t obsType)
{
    const char *text = textOf(obsTypeTexts, obsType);
    return text ? QString::fromLatin1(text) : unknownText;
}

// The result 0 is ambiguous without ok: "Unknown" gives 0 with true, a foreign text gives 0 with
// false.
int32_t obsTypeFromString(const QString &text, bool *ok)
{
    const CodeText *entry = entryOf(obsTypeTexts, text);
    int32_t type = entry ? entry->code : ObsUnknown;
    bool found = entry != nullptr;
    // This alias works for reading only: "Generic" gives 23, which is written back as "Generic1".
    if (!found && text == QLatin1String("Generic")) {
        type = ObsGeneric1;
        found = true;
    }
    if (ok)
        *ok = found;
    return type;
}

QString unitCodeToString(int32_t unitCode)
{
    const char *text = textOf(unitCodeTexts, unitCode);
    return text ? QString::fromLatin1(text) : unknownText;
}

// There is no success flag here, so "Unknown" and a foreign text cannot be told apart.
int32_t unitCodeFromString(const QString &text)
{
    const CodeText *entry = entryOf(unitCodeTexts, text);
    return entry ? entry->code : 0;
}

bool isDepthType(int32_t obsType)
{
    return obsType == ObsSbeDepth || obsType == ObsMbeBathymetry || obsType == ObsLaser;
}

bool isGeneric(int32_t obsType)
{
    // The numbers are not contiguous: 23, then 39 to 42, then 49 to 63. Codes 24 to 38 and 43 to
    // 48 lie between them and belong to other types, so a single range test would be wrong.
    return obsType == ObsGeneric1 || (obsType >= ObsGeneric2 && obsType <= ObsGeneric5)
        || (obsType >= ObsGeneric6 && obsType <= ObsGeneric20);
}

} // namespace Tvl::SurveyConfig
