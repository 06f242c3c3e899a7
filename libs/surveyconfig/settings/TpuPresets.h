#pragma once

#include "surveyconfig/settings/TpuParamGroup.h"

#include <QString>

#include <vector>

// Named uncertainty parameter sets per sensor kind, from the supplied
// "TvlPredefinedTPU.txt" and the user's "UserPredefinedTPU.txt".
namespace Tvl::SurveyConfig {

using TpuPresetList = std::vector<TpuParamGroup>;

// Both files of the folder, sorted; the user file is created as an empty
// template when missing. True when any preset was found.
bool loadPredefinedTpuSets(TpuPresetList &presets, const QString &folder);
// Appends the file's presets; false (list unchanged) when it cannot be opened.
bool readTpuPresetFile(TpuPresetList &presets, const QString &folder, const QString &fileName);
bool writeTpuPresetFile(
    const TpuPresetList &presets, const QString &folder, const QString &fileName);

// The comment line naming the section's columns.
QString tpuPresetHeaderLine(int32_t groupType);
QString tpuPresetLine(const TpuParamGroup &preset);

// By group type, then by name without regard to letter case.
void sortTpuPresets(TpuPresetList &presets);
// Exact, case-sensitive name; null when none.
const TpuParamGroup *findTpuPreset(const TpuPresetList &presets, const QString &name);
TpuPresetList tpuPresetsOfType(const TpuPresetList &presets, int32_t groupType);

} // namespace Tvl::SurveyConfig
