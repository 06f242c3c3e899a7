#pragma once

#include <QString>

#include <map>
#include <set>
#include <string>

class QSettings;

// What a point export writes: format, files and area, one output or one per input file, and
// which points; kept in the group "pointexport_options".
class PointExportOptions
{
public:
    enum InputSelection
    {
        EntireSurvey = 1,
        InspectionArea = 2,
        SelectedArea = 3,
        SurveyBoundary = 4
    };

    PointExportOptions() = default;
    PointExportOptions(const PointExportOptions &) = default;
    PointExportOptions &operator=(const PointExportOptions &) = default;
    virtual ~PointExportOptions();

    // Nothing is read when the store holds no format; missing keys then read as 0, empty or
    // false.
    void load(QSettings &settings);
    void save(QSettings &settings) const;
    bool isSingleFile() const { return outputFileMode != 2; }

    int format = 1;
    int inputSelection = EntireSurvey;
    // 2: one output per input file; anything else one output for all.
    int outputFileMode = 2;
    QString outputFileName = QStringLiteral("PointExport");
    QString outputFolder;
    bool exportAcceptedOnly = true;
    bool exportRejectionsToFile = true;
    bool exportClasses = false;
    std::set<int> excludedClasses;
    std::map<int, std::wstring> disabledSystems;
    bool useIntensityScaleFactor = false;
    double intensityScaleFactor = 1.0;
};
