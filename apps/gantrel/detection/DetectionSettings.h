#pragma once

#include "detection/BlockTransform.h"

#include <QString>
#include <QStringList>

class QSettings;

namespace Tvl::Gantrel {

// Every working value of a detection, restored at start and saved at close.
struct DetectionSettings
{
    QString surveyFile;
    bool gridSurvey = true;
    double surveyCellSize = 0.02;
    bool clipHeightOn = false;
    double clipHeight = 0.0;
    double filterDistance = 0.3;
    bool fixedRoll = false;
    bool fixedPitch = false;
    bool fixedHeading = false;
    QString templateFile;
    // Stored for the settings file's sake; nothing reads it.
    bool gridTemplate = true;
    double gridInterval = 0.05;
    QStringList facets;
    bool icpMethod = false;
    BlockTransform transform;

    void reset();
    // Keeps the defaults unless the store holds a saved record.
    void load(const QSettings &settings);
    void save(QSettings &settings) const;
};

} // namespace Tvl::Gantrel
