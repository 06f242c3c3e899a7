#pragma once

#include "mainwindow/templates/SurveyConfigTemplate.h"

#include <QString>

#include <vector>

// The application-data folder + "/SurveyConfigTemplates", native separators.
QString surveyConfigTemplatesFolder();

// The survey configuration templates of one folder: every "*.xml" with the ".txt" of the
// same base name as its description and a ".png", ".jpg" or ".jpeg" as its picture,
// ordered by lower-case file name up to its first dot.
class SurveyConfigTemplateList
{
public:
    // False, with an empty list, when the folder does not exist.
    bool load(const QString &folder);

    const QString &folder() const { return m_folder; }
    const std::vector<SurveyConfigTemplate> &entries() const { return m_entries; }

private:
    QString m_folder;
    std::vector<SurveyConfigTemplate> m_entries;
};
