#pragma once

#include "SbeChannelFilterSettings.h"

#include <QByteArray>
#include <QString>

#include <vector>

class QSettings;

namespace Tvl::Drelm {

// Where the editor finds raw files, saving behaviour, the settings dialog's state and the
// filters of the six channel positions (group "SbeAppSettings").
struct SbeAppSettings
{
    static constexpr int channelPositions = 6;

    SbeAppSettings();

    bool rawUserDefinedFolder = true; // false: the project's raw-file folder
    QString rawFolder;
    bool overrideSurveyConfig = false;
    QString overrideSurveyConfigFile;
    bool autoSave = true;
    int settingsDialogActivePage = 0;
    QByteArray settingsDialogGeometry;
    std::vector<SbeChannelFilterSettings> filters;

    // Absent keys keep the current values.
    bool load(QSettings &settings);
    void save(QSettings &settings) const;
};

} // namespace Tvl::Drelm
