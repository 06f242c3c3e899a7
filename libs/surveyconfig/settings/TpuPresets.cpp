/*
 * Reads and writes named parameter presets as semicolon-separated text, with one section per group
 * type. Column order is the iteration order of TpuParamGroup::createDefault(type, true).params,
 * which the header line, the preset lines and the reader share; they must change together. Loading
 * appends the supplied file and then the user's file to one list and sorts it, and the lookups
 * work on such a list.
 */
#include "surveyconfig/settings/TpuPresets.h"

#include "surveyconfig/settings/TpuVocabulary.h"
#include "util/FilePaths.h"
#include "util/NumberText.h"
#include "util/TextFiles.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace Tvl::SurveyConfig {

namespace {

// Section order of a written file. Presets of a type missing here are not written, and a section
// line for such a type is not recognised.
const int32_t presetGroupTypes[]
    = { TpuGroupPositioning, TpuGroupMotionSensors, TpuGroupMultibeam, TpuGroupSingleBeam };

// Written after a motion preset's columns; readers take them as extra fields.
const int32_t motionOffsetAccuracies[]
    = { TpuPitchOffsetAccuracy, TpuRollOffsetAccuracy, TpuHeadingOffsetAccuracy };

QString sectionLine(int32_t groupType)
{
    return QLatin1Char('[') + tpuGroupTypeToString(groupType) + QLatin1Char(']');
}

// The section type of a section line, 0 for any other line.
int32_t sectionType(const QString &line)
{
    // The whole line must match, letter case included. 0 can stand for "no section" because no
    // type in the table has that number.
    for (const int32_t type : presetGroupTypes) {
        if (line == sectionLine(type))
            return type;
    }
    return 0;
}

QString valueText(double value)
{
    return Util::numberTextTrimmed(value, 1, 10);
}

} // namespace

QString tpuPresetHeaderLine(int32_t groupType)
{
    // The leading '#' makes readTpuPresetFile skip this line as a comment.
    QString line = QStringLiteral("#UniqueName");
    for (const auto &param : TpuParamGroup::createDefault(groupType, true).params) {
        QString column = tpuParameterToString(param.first) + QLatin1Char('[')
            + tpuParameterUnit(param.first) + QLatin1Char(']');
        column.remove(QLatin1Char(';'));
        line += QLatin1Char(';') + column;
    }
    // The text of TpuBeamSteeringStart contains a line break; left in, the rest of the header
    // would become a line of its own without the '#'.
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    return line;
}

QString tpuPresetLine(const TpuParamGroup &preset)
{
    // A copy, because remove() edits in place. A name "A;B" is stored as "AB", since the semicolon
    // would shift the columns after it.
    QString name = preset.description;
    QStringList fields { name.remove(QLatin1Char(';')) };
    // The default group supplies just the ids and their order; the values come from the preset.
    for (const auto &param : TpuParamGroup::createDefault(preset.groupType, true).params)
        fields.append(valueText(preset.getParameter(param.first)));
    if (preset.groupType == TpuGroupMotionSensors) {
        for (const int32_t id : motionOffsetAccuracies)
            fields.append(valueText(preset.getParameter(id)));
    }
    return fields.join(QLatin1Char(';'));
}

bool readTpuPresetFile(TpuPresetList &presets, const QString &folder, const QString &fileName)
{
    QStringList lines;
    if (!Util::readTextLines(lines, Util::joinPath(folder, fileName)))
        return false;
    TpuParamGroup current;
    bool inSection = false;
    for (const QString &line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int32_t type = sectionType(line);
        if (type != 0) {
            // Serves as template for the section's lines. Each accepted line overwrites the
            // description and all values, so nothing carries over from the preset before.
            current = TpuParamGroup::createDefault(type, true);
            inSection = true;
            continue;
        }
        if (!inSection)
            continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        // The name takes one field, so a group of 5 parameters needs at least 6. Fields beyond
        // that, such as the motion offset accuracies, are ignored.
        if (fields.size() <= static_cast<int>(current.params.size()))
            continue;
        current.description = fields.at(0);
        int column = 1;
        for (auto &param : current.params)
            param.second.value = fields.at(column++).toDouble();
        presets.push_back(current);
    }
    return true;
}

bool writeTpuPresetFile(
    const TpuPresetList &presets, const QString &folder, const QString &fileName)
{
    QStringList lines;
    for (const int32_t type : presetGroupTypes) {
        // Sections are written even without presets, which is how an empty list yields the user's
        // template.
        lines.append(sectionLine(type));
        lines.append(tpuPresetHeaderLine(type));
        for (const TpuParamGroup &preset : presets) {
            if (preset.groupType == type)
                lines.append(tpuPresetLine(preset));
        }
        lines.append(QString());
    }
    return Util::writeTextLines(Util::joinPath(folder, fileName), lines);
}

bool loadPredefinedTpuSets(TpuPresetList &presets, const QString &folder)
{
    presets.clear();
    readTpuPresetFile(presets, folder, QStringLiteral("TvlPredefinedTPU.txt"));
    const QString userFile = QStringLiteral("UserPredefinedTPU.txt");
    if (QFileInfo::exists(Util::joinPath(folder, userFile)))
        readTpuPresetFile(presets, folder, userFile);
    else
        writeTpuPresetFile(TpuPresetList(), folder, userFile);
    sortTpuPresets(presets);
    return !presets.empty();
}

void sortTpuPresets(TpuPresetList &presets)
{
    std::sort(presets.begin(), presets.end(), [](const TpuParamGroup &a, const TpuParamGroup &b) {
        // Names that differ just in letter case compare equal, so their order among themselves is
        // unspecified.
        if (a.groupType != b.groupType)
            return a.groupType < b.groupType;
        return a.description.compare(b.description, Qt::CaseInsensitive) < 0;
    });
}

const TpuParamGroup *findTpuPreset(const TpuPresetList &presets, const QString &name)
{
    // The first match wins, whatever its group type. The pointer refers into the list and is
    // invalid once the list is changed or sorted.
    for (const TpuParamGroup &preset : presets) {
        if (preset.description == name)
            return &preset;
    }
    return nullptr;
}

TpuPresetList tpuPresetsOfType(const TpuPresetList &presets, int32_t groupType)
{
    TpuPresetList found;
    std::copy_if(presets.begin(), presets.end(), std::back_inserter(found),
        [groupType](const TpuParamGroup &preset) { return preset.groupType == groupType; });
    return found;
}

} // namespace Tvl::SurveyConfig
