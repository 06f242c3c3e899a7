#pragma once

#include "traject/AnomalyDetection.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <set>

class QSettings;

// The trajectory editor's own settings, copied as a whole between the window and its dialogs.
struct EditorSettings
{
    EditorSettings();

    // Resets to the defaults first; absent keys keep them.
    void load(QSettings &settings);
    void save(QSettings &settings) const;

    bool operator==(const EditorSettings &other) const;
    bool operator!=(const EditorSettings &other) const { return !(*this == other); }

    QString projectFolder;
    QString surveyConfigFile;
    int32_t selectedVehicleId = 0;
    QStringList rawFiles; // not stored
    QString lastFolder;
    QString lastRawFolder;
    std::set<int32_t> vtideAcceptedQuality { 4 };
    double vtideFilterPeriod = 30.0;
    bool splitOnFileId = true;
    bool splitOnVertexCount = true;
    bool splitOnTimeGap = false;
    uint64_t maxVertexCount = 50000;
    double maxTimeGap = 5.0;
    int32_t cursorMode = 0; // 0 pan, 1 accept, 2 reject, 3 interpolate, 5 waterline
    int32_t selectionMode = 2; // 1 lasso, 2 polygon, 3 rectangle
    int32_t mapServiceId = 2;
    Tvl::Traject::AnomalyDetection anomalyDetection;
};
