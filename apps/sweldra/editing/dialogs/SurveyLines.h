#pragma once

#include "math/PolyLine3D.h"

#include <QIcon>
#include <QString>

#include <optional>
#include <vector>

class ProjectManagement;

// A point file the area dialogs offer: where its points lie now.
struct SurveyLineEntry
{
    QString name;
    int fileId = 0;
    bool inInspectionArea = false;
    bool inSelectedArea = false;
};

// The enabled files with points loaded in the inspection area or an extent overlapping the
// selected area's rectangle, in ascending id.
std::vector<SurveyLineEntry> collectSurveyLines(
    ProjectManagement &project, const std::optional<Tvl::Math::PolyLine3D> &selectedArea);

// A round swatch of the file's colour, outlined in black.
QIcon surveyLineSwatch(int fileId, int edge);
