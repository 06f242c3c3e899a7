#pragma once

#include "math/CRSDef.h"
#include "mbeproc/MbeProcSettings.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QString>
#include <QStringList>

// One run of adding files to a project: the files, whether they are raw data processed first,
// the import options and, for a new project, where it is made and how its grid is set up.
struct AddFilesSetup
{
    qint32 fileType = 0;
    QStringList files;
    bool rawData = false;
    bool reimportExisting = false;
    bool newProject = false;
    QString parentFolder;
    QString projectName;
    QString lastFolder;
    double gridCellSize = 1.0;
    bool useIntensity = false;
    Tvl::Math::CRSDef crs;
    bool includeRejected = true;
    bool noHeightTransformation = false;
    bool useGpsHeights = true;
    double heightScaleFactor = 1.0;
    QString asciiFormatName;
    // 0 the files' own dates; 1 the date of overruleDateTime (midnight UTC); 2 that instant.
    qint32 overruleDateMode = 0;
    double overruleDateTime = 0.0;
    qint32 areaId = 0;
    // 0 none; 1 only points inside the area; 2 only outside.
    qint32 areaFilter = 0;
    bool copyRawFiles = true;
    Tvl::MbeProc::MbeProcSettings procSettings;

    // Any file of the suite's own raw or result formats.
    bool hasOwnFormatFiles() const;
    // The absolute folder of the first file; empty without files.
    QString firstFileFolder() const;
    // The point options back to their defaults, for result files made from raw data.
    void resetPointImportOptions();

    // The name a file gets in the project: the complete base name of the suite's own formats,
    // else the whole file name.
    static QString storedName(const QString &path);
    // Its point file in the project folder.
    static QString pointFilePath(const QString &projectFolder, const QString &path);
};

// The wizard's working copy: the setup and what the pages need besides.
struct AddFilesWizardData : AddFilesSetup
{
    // -1 "Date Only", 1 "UTC Time", 0 "Local Time".
    qint32 dateTimeMode = -1;
    QStringList projectFileNames;
    QStringList duplicateNames;
    Tvl::Util::TvlGeometryCollection areas;

    void reset() { *this = AddFilesWizardData(); }
    // Takes the caller's setup over the first part; the wizard's own fields stay.
    void assignSetup(const AddFilesSetup &setup) { static_cast<AddFilesSetup &>(*this) = setup; }
};
