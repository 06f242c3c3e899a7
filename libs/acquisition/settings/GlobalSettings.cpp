#include "acquisition/settings/GlobalSettings.h"

#include <QSettings>
#include <QStandardPaths>

namespace Tvl::OrvixShared {

namespace {

const QString remotingGroup = QStringLiteral("Remoting");
const QString autoLoggingGroup = QStringLiteral("AutoLogging");
const QString disabledGridSystemKey = QStringLiteral("DisabledGridSystem");

template <class T> void readValue(const QSettings &settings, const char *key, T &member)
{
    member = settings.value(QLatin1String(key), QVariant::fromValue(member)).template value<T>();
}

} // namespace

GlobalSettings::GlobalSettings()
    : ProjectFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
{ }

GlobalSettings::~GlobalSettings() = default;

qint32 GlobalSettings::getKind() const
{
    return Kind;
}

void GlobalSettings::clear()
{
    *this = GlobalSettings();
}

void GlobalSettings::load(QSettings &settings)
{
    clear();
    readValue(settings, "ProjectFolder", ProjectFolder);
    readValue(settings, "LastSurveyConfiguration", LastSurveyConfiguration);
    readValue(settings, "OnlineOnStartup", OnlineOnStartup);
    readValue(settings, "HideWhenMinimized", HideWhenMinimized);
    readValue(settings, "AlwaysOnTop", AlwaysOnTop);
    readValue(settings, "DisplaysReadOnly", DisplaysReadOnly);
    readValue(settings, "DisplayUpdateRate", DisplayUpdateRate);
    readValue(settings, "SteeredLocationID", SteeredLocationID);
    readValue(settings, "GridFileName", GridFileName);
    readValue(settings, "GridUpdateMode", GridUpdateMode);
    readValue(settings, "DefaultGridCellSize", DefaultGridCellSize);
    readValue(settings, "DredgeGridUpdateMode", DredgeGridUpdateMode);
    readValue(settings, "GeoLocators", GeoLocators);
    readValue(settings, "LogFileNameFormat", LogFileNameFormat);
    readValue(settings, "SplitSizeMethod", SplitSizeMethod);
    readValue(settings, "SplitSizeMB", SplitSizeMB);
    readValue(settings, "SequenceNrMode", SequenceNrMode);
    readValue(settings, "AutoLineSelect", AutoLineSelect);
    readValue(settings, "AutoLineBearing", AutoLineBearing);
    readValue(settings, "AutoLineSelectIncrement", AutoLineSelectIncrement);
    readValue(settings, "BackgroundColor", BackgroundColor);
    readValue(settings, "ToolbarHeight", ToolbarHeight);
    readValue(settings, "AutoGridSave", AutoGridSave);
    readValue(settings, "AutoGridSaveInterval", AutoGridSaveInterval);
    readValue(settings, "AllowSingleInstance", AllowSingleInstance);
    readValue(settings, "RanvelOnStartup", RanvelOnStartup);
    if (!AutoLogging.load(settings, autoLoggingGroup))
        AutoLogging.RemoteSystemID = readOlderLoggingControlSystemId(settings);
    Remoting.load(settings, remotingGroup);
    Fix.load(settings);
    if (!GridFill.load(settings, QStringLiteral("GridFillSetup")))
        GridFill.fromDisabledSystems(readOlderDisabledGridSystems(settings));
    ASCIILogWriter.load(settings, QStringLiteral("ASCIILogWriterSetup"));
    AutoLineCreation.load(settings, QStringLiteral("AutoLineCreationSetup"));
    DelayedHeave.load(settings);
    ItemFormatting.load(settings, QStringLiteral("ItemFormatting"));
}

void GlobalSettings::save(QSettings &settings) const
{
    settings.setValue(QStringLiteral("LastSurveyConfiguration"), LastSurveyConfiguration);
    settings.setValue(QStringLiteral("ProjectFolder"), ProjectFolder);
    settings.setValue(QStringLiteral("OnlineOnStartup"), OnlineOnStartup);
    settings.setValue(QStringLiteral("HideWhenMinimized"), HideWhenMinimized);
    settings.setValue(QStringLiteral("AlwaysOnTop"), AlwaysOnTop);
    settings.setValue(QStringLiteral("DisplaysReadOnly"), DisplaysReadOnly);
    settings.setValue(QStringLiteral("DisplayUpdateRate"), DisplayUpdateRate);
    settings.setValue(QStringLiteral("BackgroundColor"), BackgroundColor);
    settings.setValue(QStringLiteral("ToolbarHeight"), ToolbarHeight);
    settings.setValue(QStringLiteral("GridUpdateMode"), GridUpdateMode);
    settings.setValue(QStringLiteral("GridFileName"), GridFileName);
    settings.setValue(QStringLiteral("DefaultGridCellSize"), DefaultGridCellSize);
    settings.setValue(QStringLiteral("AutoGridSave"), AutoGridSave);
    settings.setValue(QStringLiteral("AutoGridSaveInterval"), AutoGridSaveInterval);
    settings.setValue(QStringLiteral("DredgeGridUpdateMode"), DredgeGridUpdateMode);
    settings.setValue(QStringLiteral("GeoLocators"), GeoLocators);
    settings.setValue(QStringLiteral("LogFileNameFormat"), LogFileNameFormat);
    settings.setValue(QStringLiteral("SequenceNrMode"), SequenceNrMode);
    settings.setValue(QStringLiteral("SplitSizeMethod"), SplitSizeMethod);
    settings.setValue(QStringLiteral("SplitSizeMB"), SplitSizeMB);
    settings.setValue(QStringLiteral("AutoLineSelect"), AutoLineSelect);
    settings.setValue(QStringLiteral("AutoLineBearing"), AutoLineBearing);
    settings.setValue(QStringLiteral("AutoLineSelectIncrement"), AutoLineSelectIncrement);
    settings.setValue(QStringLiteral("SteeredLocationID"), SteeredLocationID);
    settings.setValue(QStringLiteral("AllowSingleInstance"), AllowSingleInstance);
    settings.setValue(QStringLiteral("RanvelOnStartup"), RanvelOnStartup);
    AutoLogging.save(settings, autoLoggingGroup);
    Remoting.save(settings, remotingGroup);
    Fix.save(settings);
    GridFill.save(settings, QStringLiteral("GridFillSetup"));
    ASCIILogWriter.save(settings, QStringLiteral("ASCIILogWriterSetup"));
    AutoLineCreation.save(settings, QStringLiteral("AutoLineCreationSetup"));
    DelayedHeave.save(settings);
    ItemFormatting.save(settings, QStringLiteral("ItemFormatting"));
}

bool GlobalSettings::isSplitDue(qint64 rawFileSize, qint64 resultFileSize) const
{
    // Without a positive size a new file would be cut at every check.
    if (SplitSizeMB <= 0)
        return false;
    const qint64 limit = qint64(SplitSizeMB) * bytesPerMebibyte;
    const bool watchRaw = SplitSizeMethod == 2 || SplitSizeMethod == 3;
    const bool watchResult = SplitSizeMethod == 1 || SplitSizeMethod == 3;
    return (watchRaw && rawFileSize >= limit) || (watchResult && resultFileSize >= limit);
}

std::set<qint32> GlobalSettings::readOlderDisabledGridSystems(QSettings &settings)
{
    const qint32 count = settings.value(QStringLiteral("DisabledGridSystemCount"), 0).toInt();
    std::set<qint32> systemIds;
    // Only the numbered keys that exist are read, so a corrupt count costs nothing.
    const QStringList keys = settings.childKeys();
    for (const QString &key : keys) {
        if (!key.startsWith(disabledGridSystemKey))
            continue;
        const QString number = key.mid(disabledGridSystemKey.size());
        bool isNumber = false;
        const qint32 index = number.toInt(&isNumber);
        if (!isNumber || index < 1 || index > count || QString::number(index) != number)
            continue;
        const qint32 systemId = settings.value(key, 0).toInt();
        if (systemId != 0)
            systemIds.insert(systemId);
    }
    return systemIds;
}

qint32 GlobalSettings::readOlderLoggingControlSystemId(QSettings &settings)
{
    return settings.value(QStringLiteral("LoggingControlSystemID"), 0).toInt();
}

bool GlobalSettings::operator==(const GlobalSettings &other) const
{
    return ProjectFolder == other.ProjectFolder
        && LastSurveyConfiguration == other.LastSurveyConfiguration
        && OnlineOnStartup == other.OnlineOnStartup && HideWhenMinimized == other.HideWhenMinimized
        && AlwaysOnTop == other.AlwaysOnTop && DisplaysReadOnly == other.DisplaysReadOnly
        && DisplayUpdateRate == other.DisplayUpdateRate
        && SteeredLocationID == other.SteeredLocationID && GridFileName == other.GridFileName
        && GridUpdateMode == other.GridUpdateMode
        && DefaultGridCellSize == other.DefaultGridCellSize
        && DredgeGridUpdateMode == other.DredgeGridUpdateMode && GeoLocators == other.GeoLocators
        && LogFileNameFormat == other.LogFileNameFormat && SplitSizeMethod == other.SplitSizeMethod
        && SplitSizeMB == other.SplitSizeMB && SequenceNrMode == other.SequenceNrMode
        && AutoLineSelect == other.AutoLineSelect && AutoLineBearing == other.AutoLineBearing
        && AutoLineSelectIncrement == other.AutoLineSelectIncrement
        && BackgroundColor == other.BackgroundColor && ToolbarHeight == other.ToolbarHeight
        && AutoGridSave == other.AutoGridSave && AutoGridSaveInterval == other.AutoGridSaveInterval
        && AllowSingleInstance == other.AllowSingleInstance
        && RanvelOnStartup == other.RanvelOnStartup && Remoting == other.Remoting
        && AutoLogging == other.AutoLogging && Fix == other.Fix && GridFill == other.GridFill
        && ASCIILogWriter == other.ASCIILogWriter && AutoLineCreation == other.AutoLineCreation
        && ColorMaps == other.ColorMaps && DelayedHeave == other.DelayedHeave
        && ItemFormatting == other.ItemFormatting;
}

} // namespace Tvl::OrvixShared
