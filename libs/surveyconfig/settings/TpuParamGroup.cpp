/*
 * Builds, edits and serialises a group of uncertainty parameters kept in a map by parameter id.
 * createDefault decides which parameters a group type has; setParameter and applyPreset then
 * change only those present, while insertParameter and fromText can add new ones. toText and
 * fromText form a pair around a flat key=value text in which each parameter takes three items, so
 * a change to the key names must be made in both.
 */
#include "surveyconfig/settings/TpuParamGroup.h"

#include "surveyconfig/ConfigXml.h"
#include "surveyconfig/settings/TpuVocabulary.h"

#include <QLocale>
#include <QMap>
#include <QStringList>

namespace Tvl::SurveyConfig {

namespace {

// Uses the same id as map key and inside the parameter; operator[] means that a second call for an
// id replaces the first.
void addDefault(TpuParamGroup &group, int32_t id, double value, const char *remark)
{
    group.params[id] = TpuParam { id, value, QString::fromLatin1(remark) };
}

const char *const plain = "Default Value";
const char *const degrees = "Default Value[deg]";
const char *const metres = "Default Value[m]";

} // namespace

// The group id stays 0 and the preset id empty, so the caller has to assign the group to its
// system. An unknown type gives a group that carries the type but has no parameters.
TpuParamGroup TpuParamGroup::createDefault(int32_t groupType, bool excludeOffsetAccuracies)
{
    TpuParamGroup g;
    g.groupType = groupType;
    switch (groupType) {
    case TpuGroupMultibeam:
        addDefault(g, TpuBeamWidthAcross, 0.5, degrees);
        addDefault(g, TpuBeamWidthAlong, 1.0, degrees);
        addDefault(g, TpuRangeSamplingResolution, 0.01, plain);
        addDefault(g, TpuPhaseSamplingResolution, 0.01, plain);
        addDefault(g, TpuBeamSteeringStart, 0.0, plain);
        addDefault(g, TpuPulseWidth, 0.01, plain);
        break;
    case TpuGroupSingleBeam:
        addDefault(g, TpuBeamWidthAcross, 5.0, plain);
        addDefault(g, TpuBeamWidthAlong, 5.0, plain);
        addDefault(g, TpuRangeSamplingResolution, 0.01, plain);
        addDefault(g, TpuPulseWidth, 0.025, plain);
        break;
    case TpuGroupOperational:
        addDefault(g, TpuSvpAccuracy, 0.1, "Default Value[m/s]");
        addDefault(g, TpuSurfaceSvAccuracy, 0.1, "Default Value[m/s]");
        addDefault(g, TpuOffsetAccuracy, 0.005, metres);
        break;
    case TpuGroupPositioning:
        addDefault(g, TpuPositionAccuracyXY, 0.01, metres);
        addDefault(g, TpuPositionAccuracyZ, 0.02, metres);
        addDefault(g, TpuPositionTimeLag, 0.0, "Default Value[sec]");
        break;
    case TpuGroupMotionSensors:
        addDefault(g, TpuPitchAccuracy, 0.02, degrees);
        addDefault(g, TpuRollAccuracy, 0.02, degrees);
        addDefault(g, TpuHeadingAccuracy, 0.2, degrees);
        addDefault(g, TpuHeaveAccuracyFixed, 0.05, metres);
        addDefault(g, TpuHeaveAccuracyPercentage, 5.0, "Default Value[%]");
        // The motion group has five parameters without these and eight with them. When left out,
        // they cannot come back through setParameter or applyPreset, as both skip ids the group
        // lacks.
        if (!excludeOffsetAccuracies) {
            addDefault(g, TpuPitchOffsetAccuracy, 0.02, degrees);
            addDefault(g, TpuRollOffsetAccuracy, 0.02, degrees);
            addDefault(g, TpuHeadingOffsetAccuracy, 0.02, degrees);
        }
        break;
    case TpuGroupUsbl:
        addDefault(g, TpuUsblAccuracyXY, 0.1, metres);
        addDefault(g, TpuUsblAccuracyZ, 0.2, metres);
        break;
    default:
        break;
    }
    return g;
}

void TpuParamGroup::reset()
{
    *this = TpuParamGroup();
}

double TpuParamGroup::getParameter(int32_t id) const
{
    const auto it = params.find(id);
    // A missing parameter looks the same as one stored as 0.0, such as the default time lag;
    // search params where the difference matters.
    return it == params.end() ? 0.0 : it->second.value;
}

bool TpuParamGroup::setParameter(int32_t id, double value)
{
    const auto it = params.find(id);
    if (it == params.end())
        return false;
    // Only the number changes; the remark stays, even if it still speaks of a default value.
    it->second.value = value;
    return true;
}

void TpuParamGroup::insertParameter(const TpuParam &param)
{
    // Unlike setParameter this adds a missing id, and it replaces an existing entry whole, remark
    // included.
    params[param.id] = param;
}

// A group with ids 1 and 2 given a preset with 2 and 3 takes over only 2: it keeps its own 1 and
// does not gain 3. predefinedId is left alone, so recording the preset is up to the caller.
void TpuParamGroup::applyPreset(const TpuParamGroup &preset, bool skipInstallationParameters)
{
    for (const auto &[id, presetParam] : preset.params) {
        const auto own = params.find(id);
        if (own == params.end())
            continue;
        if (skipInstallationParameters && !isPresetParameter(id))
            continue;
        // Copies the whole parameter, so the preset's remark replaces the group's along with the
        // value.
        own->second = presetParam;
    }
}

QString TpuParamGroup::toText() const
{
    // QMap orders its keys as the text form needs them.
    QMap<QString, QString> items;
    items.insert(QStringLiteral("Description"), description);
    items.insert(QStringLiteral("ID"), QString::number(groupId));
    items.insert(QStringLiteral("ImproveOnline"), Xml::digitText(improveOnline));
    // Parameter 12 becomes Par12_Remark, Par12_Type and Par12_Value. Keys sort as text, not by
    // number, so the items of Par12 come before those of Par2.
    for (const auto &[id, param] : params) {
        const QString prefix = QStringLiteral("Par") + QString::number(id);
        items.insert(prefix + QStringLiteral("_Remark"), param.remark);
        items.insert(prefix + QStringLiteral("_Type"), QString::number(param.id));
        // The shortest form that still reads back as the same double: 0.1 is written as "0.1",
        // with no digits lost or added.
        items.insert(prefix + QStringLiteral("_Value"),
            QString::number(param.value, 'g', QLocale::FloatingPointShortest));
    }
    items.insert(QStringLiteral("PredefID"), predefinedId);
    items.insert(QStringLiteral("Type"), QString::number(groupType));
    QStringList parts;
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        parts.append(it.key() + QLatin1Char('=') + it.value());
    return parts.join(QLatin1Char(';'));
}

// Items may come in any order and unknown keys are ignored. The group is reset first, so an empty
// text leaves it at its defaults and not at its former values.
bool TpuParamGroup::fromText(const QString &text)
{
    reset();
    if (text.isEmpty())
        return false;
    bool idRead = false;
    for (const QString &item : text.split(QLatin1Char(';'))) {
        const QStringList parts = item.split(QLatin1Char('='));
        // Only items with exactly one "=" count; an empty value still gives two parts and is
        // accepted.
        if (parts.size() != 2)
            continue;
        const QString &key = parts.at(0);
        const QString &value = parts.at(1);
        if (key == QLatin1String("ID")) {
            groupId = Xml::toInt(value);
            idRead = true;
        } else if (key == QLatin1String("PredefID"))
            predefinedId = value;
        else if (key == QLatin1String("Type"))
            groupType = Xml::toInt(value);
        else if (key == QLatin1String("Description"))
            description = value;
        else if (key == QLatin1String("ImproveOnline"))
            improveOnline = Xml::toInt(value) != 0;
        else if (key.startsWith(QLatin1String("Par"))) {
            const int underscore = key.indexOf(QLatin1Char('_'));
            if (underscore < 0)
                continue;
            // Takes the digits between "Par" and the underscore: in "Par12_Value" the underscore
            // is at index 5, so two characters from index 3 give 12.
            const int32_t id = Xml::toInt(key.mid(3, underscore - 3));
            auto found = params.find(id);
            // Whichever of the three items comes first creates the entry, and the others find it
            // again by the number in their key.
            if (found == params.end())
                found = params.emplace(id, TpuParam { id, 0.0, QString() }).first;
            TpuParam &param = found->second;
            if (key.contains(QLatin1String("Type")))
                param.id = Xml::toInt(value);
            else if (key.contains(QLatin1String("Remark")))
                param.remark = value;
            else if (key.contains(QLatin1String("Value")))
                param.value = Xml::toDouble(value);
        }
    }
    // False does not mean that nothing was read: "Type=2" alone sets the group type yet returns
    // false, because no ID item was present.
    return idRead;
}

bool TpuParamGroup::operator==(const TpuParamGroup &other) const
{
    // The parameters compare with their remarks and exact values, so a differing remark alone
    // makes two groups unequal.
    return groupId == other.groupId && predefinedId == other.predefinedId
        && groupType == other.groupType && description == other.description
        && improveOnline == other.improveOnline && params == other.params;
}

} // namespace Tvl::SurveyConfig
