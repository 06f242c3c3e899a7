#include "shell/AddFilesChoices.h"

#include "project/AddFilesSetup.h"
#include "viewsettings/GeneralSettings.h"

namespace AddFilesChoices {

void take(const Tvl::Sweldra::GeneralSettings &general, AddFilesSetup &choices)
{
    choices.lastFolder = general.LastPointsFilePath;
    choices.crs = Tvl::Math::CRSDef(general.LastCRSMode, general.LastCRSDef);
    choices.fileType = general.LastImportFormat;
    choices.includeRejected = general.ImportRejectedPoints;
    choices.useIntensity = general.ImportUseGridIntensity;
    choices.noHeightTransformation = general.NoHeightTransform;
    choices.useGpsHeights = general.RTKHeight;
    choices.asciiFormatName
        = general.ImportUserDefFormatEnabled ? general.ImportUserDefFormat : QString();
    choices.heightScaleFactor = general.ImportHeightScaleFactor;
    choices.overruleDateMode = general.OverruleDateTimeMode;
    choices.overruleDateTime = general.OverruleDateTime;
    choices.copyRawFiles = general.CopyTvlRawFiles;
    choices.areaId = general.ImportAreaID;
    // The wizard's one value: none, inside or outside the area.
    choices.areaFilter = general.ImportAreaID == 0 ? 0 : general.ImportAreaInside ? 1 : 2;
}

void store(const AddFilesSetup &choices, Tvl::Sweldra::GeneralSettings &general)
{
    general.LastPointsFilePath = choices.lastFolder;
    general.LastCRSMode = choices.crs.kind;
    general.LastCRSDef = choices.crs.definition;
    general.LastImportFormat = choices.fileType;
    general.ImportRejectedPoints = choices.includeRejected;
    general.ImportUseGridIntensity = choices.useIntensity;
    general.NoHeightTransform = choices.noHeightTransformation;
    general.RTKHeight = choices.useGpsHeights;
    general.ImportUserDefFormatEnabled = !choices.asciiFormatName.isEmpty();
    if (general.ImportUserDefFormatEnabled)
        general.ImportUserDefFormat = choices.asciiFormatName;
    general.ImportHeightScaleFactor = choices.heightScaleFactor;
    general.OverruleDateTimeMode = choices.overruleDateMode;
    general.OverruleDateTime = choices.overruleDateTime;
    general.CopyTvlRawFiles = choices.copyRawFiles;
    general.ImportAreaID = choices.areaId;
    general.ImportAreaInside = choices.areaFilter != 2;
}

} // namespace AddFilesChoices
