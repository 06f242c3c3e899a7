#include "settings/EditorSettings.h"

#include "util/ListText.h"
#include "util/StandardFolders.h"

#include <QSettings>

namespace {

using Tvl::Util::documentsFolder;

} // namespace

EditorSettings::EditorSettings()
    : projectFolder(documentsFolder())
{ }

void EditorSettings::load(QSettings &s)
{
    *this = EditorSettings();
    lastFolder = s.value(QStringLiteral("LastFolder"), documentsFolder()).toString();
    lastRawFolder = s.value(QStringLiteral("LastRawFolder"), lastFolder).toString();
    projectFolder = s.value(QStringLiteral("ProjectFolder"), lastFolder).toString();
    surveyConfigFile = s.value(QStringLiteral("SurveyConfigFile")).toString();
    selectedVehicleId = s.value(QStringLiteral("SelectedVehicleID"), 0).toInt();
    splitOnFileId = s.value(QStringLiteral("SectionCreation_SplitOnFileID"), true).toBool();
    splitOnVertexCount
        = s.value(QStringLiteral("SectionCreation_SplitOnVertexCount"), true).toBool();
    splitOnTimeGap = s.value(QStringLiteral("SectionCreation_SplitOnTimeGap"), false).toBool();
    maxVertexCount = s.value(QStringLiteral("SectionCreation_MaxVertexCount"), 50000).toULongLong();
    maxTimeGap = s.value(QStringLiteral("SectionCreation_MaxTimeGap"), 5.0).toDouble();
    mapServiceId = s.value(QStringLiteral("WMSSourceID"), 2).toInt();
    cursorMode = s.value(QStringLiteral("CursorAppMode"), 0).toInt();
    selectionMode = s.value(QStringLiteral("CursorSelectionMode"), 2).toInt();
    anomalyDetection.load(s);
    // Blanks, commas and apostrophes all separate; a list stored as one text or as an INI
    // list reads the same.
    const QVariant quality = s.value(QStringLiteral("VTide_AcceptedQI"), QStringLiteral("4"));
    const QString qualityText = quality.type() == QVariant::StringList
        ? quality.toStringList().join(QLatin1Char(','))
        : quality.toString();
    vtideAcceptedQuality = Tvl::Util::rangeTextToIntSet(qualityText);
    vtideFilterPeriod = s.value(QStringLiteral("VTide_FilterPeriod"), 30.0).toDouble();
}

void EditorSettings::save(QSettings &s) const
{
    s.setValue(QStringLiteral("LastFolder"), lastFolder);
    s.setValue(QStringLiteral("LastRawFolder"), lastRawFolder);
    s.setValue(QStringLiteral("ProjectFolder"), projectFolder);
    s.setValue(QStringLiteral("SurveyConfigFile"), surveyConfigFile);
    s.setValue(QStringLiteral("SelectedVehicleID"), selectedVehicleId);
    s.setValue(QStringLiteral("SectionCreation_SplitOnFileID"), splitOnFileId);
    s.setValue(QStringLiteral("SectionCreation_SplitOnVertexCount"), splitOnVertexCount);
    s.setValue(QStringLiteral("SectionCreation_SplitOnTimeGap"), splitOnTimeGap);
    s.setValue(QStringLiteral("SectionCreation_MaxVertexCount"),
        QVariant::fromValue<qulonglong>(maxVertexCount));
    s.setValue(QStringLiteral("SectionCreation_MaxTimeGap"), maxTimeGap);
    s.setValue(QStringLiteral("WMSSourceID"), mapServiceId);
    s.setValue(QStringLiteral("CursorAppMode"), cursorMode);
    s.setValue(QStringLiteral("CursorSelectionMode"), selectionMode);
    anomalyDetection.save(s);
    s.setValue(QStringLiteral("VTide_AcceptedQI"), Tvl::Util::intSetToText(vtideAcceptedQuality));
    s.setValue(QStringLiteral("VTide_FilterPeriod"), vtideFilterPeriod);
}

bool EditorSettings::operator==(const EditorSettings &o) const
{
    return projectFolder == o.projectFolder && surveyConfigFile == o.surveyConfigFile
        && selectedVehicleId == o.selectedVehicleId && rawFiles == o.rawFiles
        && lastFolder == o.lastFolder && lastRawFolder == o.lastRawFolder
        && vtideAcceptedQuality == o.vtideAcceptedQuality
        && vtideFilterPeriod == o.vtideFilterPeriod && splitOnFileId == o.splitOnFileId
        && splitOnVertexCount == o.splitOnVertexCount && splitOnTimeGap == o.splitOnTimeGap
        && maxVertexCount == o.maxVertexCount && maxTimeGap == o.maxTimeGap
        && cursorMode == o.cursorMode && selectionMode == o.selectionMode
        && mapServiceId == o.mapServiceId && anomalyDetection == o.anomalyDetection;
}
