#pragma once

#include "math/PolyLine3D.h"

#include <QColor>
#include <QIcon>
#include <QString>

#include <functional>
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

// The colour the views give a point file, by file id.
using FileColours = std::function<QColor(int fileId)>;

// A round swatch of the colour, outlined in black.
QIcon surveyLineSwatch(const QColor &colour, int edge);
