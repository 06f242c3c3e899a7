#pragma once

#include <QString>

#include <set>
#include <string>
#include <utility>

class QSettings;

// What a track export writes: which point files, how positions are reduced, the vector
// driver and one file or one per point file. Kept in the program settings.
class TrackExportOptions
{
public:
    using SystemKey = std::pair<int, std::wstring>;

    virtual ~TrackExportOptions();

    // Resets to the defaults first; false (defaults kept) when nothing was stored.
    bool load(QSettings &settings);
    void save(QSettings &settings) const;

    QString format = QStringLiteral("DXF"); // GDAL short driver name
    int inputSelection = 0; // 0 all point files, 1 enabled ones, 2 the selected line's
    int positionReduction = 0; // 0 keep all, 1 by distance, 2 as the chart view shows it
    double minDistance = 5.0;
    bool smoothing = false;
    int outputFileMode = 1; // 1 one file, 2 one per point file
    QString outputFileName = QStringLiteral("TrackExport.dxf");
    QString outputFolder;
    bool exportAcceptedOnly = true;
    std::set<SystemKey> disabledSystems;
};
