#pragma once

#include <QString>

#include <string>

class QSettings;

namespace Tvl::Sweldra {

// The processing program's general remembered choices: the add-files wizard's options, the
// last folders and coordinate system, the view dialog's last page and the user level.
struct GeneralSettings
{
    // Resets everything, the run-time fields included, then takes what is stored.
    void load(QSettings &settings);
    // Every stored field, every time; the run-time fields never.
    void save(QSettings &settings) const;
    // The key of a setting of the general group, spelt so that a new process reads it back.
    static QString key(const char *name);

    int ViewPropDlgLastPage = 0;
    int InteractionMode = 0; // run-time only
    int ResetModificationsScope = 1; // run-time only
    QString LastPointsFilePath;
    QString LastImportCadFilePath;
    int LastCRSMode = 0;
    std::wstring LastCRSDef;
    int LastImportFormat = 0;
    bool ImportRejectedPoints = true;
    bool ImportUseGridIntensity = false;
    bool NoHeightTransform = true;
    bool RTKHeight = true;
    bool ImportUserDefFormatEnabled = false;
    QString ImportUserDefFormat;
    double ImportHeightScaleFactor = 1.0;
    int OverruleDateTimeMode = 0;
    double OverruleDateTime = 0.0;
    bool CopyTvlRawFiles = true;
    int ImportAreaID = 0;
    bool ImportAreaInside = true;
    // 1 limited, 2 intermediate, 3 expert.
    int UserLevel = 2;
};

} // namespace Tvl::Sweldra
