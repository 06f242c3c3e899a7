#pragma once

#include "mainwindow/templates/SurveyConfigTemplate.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QString>

#include <vector>

// Where a new survey configuration comes from: the built-in vessel, a template, a recorded
// raw file or a DbSetup XML. Each answers null when nothing usable came of it.
namespace SurveyConfigSources {

// The name of the built-in entry, which stands for no file.
QString builtInTemplateName();
// The built-in entry first, then the templates of the folder in their order.
std::vector<SurveyConfigTemplate> templateChoices(const QString &folder);
// One vessel "Tarvelin Explorer" for the built-in entry, else the template without its path;
// either with the UTM zone of the position as its reference system.
Tvl::SurveyConfig::SurveyConfiguration_Ptr create(
    const QString &templatePath, double latitude, double longitude);
// The configuration recorded in an own raw file, with the device that reads that file
// type when it has none and a default sound-velocity profile when it has none.
Tvl::SurveyConfig::SurveyConfiguration_Ptr importRawFile(const QString &path);
// A DbSetup XML converted, with default devices.
Tvl::SurveyConfig::SurveyConfiguration_Ptr importDbSetup(const QString &path);
// The C-O value and the scale of an observation; for the attitude and heave types (1 to 4) a
// scale other than +1 or -1 becomes its sign. True when something changed.
bool calibrateObservation(Tvl::SurveyConfig::SurveyConfiguration &configuration,
    qint32 observationId, double value, double scale);

} // namespace SurveyConfigSources
