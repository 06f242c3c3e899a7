/*
 * Holds the log writer's set-up, compares two of them and moves one to and from QSettings or a
 * variant map. Both reading paths start from reset, take the fixed keys and then leave the stream
 * definitions to readStreamDefs, whose result they return. Both writing paths share keyValues. The
 * comparisons steer ASCIILogWriter::applySetup: equality makes it return early, and
 * fileNamingDiffers decides whether the file is derived again at once.
 */
#include "acquisition/output/ASCIILogWriterSetup.h"

#include "util/VariantMapSettings.h"

#include <QSettings>

namespace Tvl::OrvixShared {

namespace {

// These texts are the stored names, shared by reading and writing; after a change to one, values
// saved under the old name are no longer found.
const QString keyMode = QStringLiteral("Mode");
const QString keyWriteHeader = QStringLiteral("WriteHeader");
const QString keyUserDefFile = QStringLiteral("UserDefFile");
const QString keyLogOnlyWhenRecording = QStringLiteral("LogOnlyWhenRecording");
const QString keyUseUtc = QStringLiteral("PeriodBasedUseUTC");
const QString keyPeriod = QStringLiteral("PeriodBasedTimePeriod");
const QString keyPrefix = QStringLiteral("PeriodBasedFilenamePrefix");
const QString keyDateTimeFormat = QStringLiteral("PeriodBasedDateTimeFormat");

// The four period members from a map-like source, each with its default as fallback.
template <typename Source>
void readPeriod(ASCIILogWriterSetup::PeriodBased &period, const Source &value)
{
    // The fallbacks come from a fresh object, so they follow the member initialisers.
    const ASCIILogWriterSetup::PeriodBased defaults;
    period.PeriodBasedUseUTC = value(keyUseUtc, defaults.PeriodBasedUseUTC).toBool();
    // Text that is not a number gives 0 here, which periodFileName raises to one second.
    period.PeriodBasedTimePeriod = value(keyPeriod, defaults.PeriodBasedTimePeriod).toInt();
    period.PeriodBasedFilenamePrefix
        = value(keyPrefix, defaults.PeriodBasedFilenamePrefix).toString();
    period.PeriodBasedDateTimeFormat
        = value(keyDateTimeFormat, defaults.PeriodBasedDateTimeFormat).toString();
}

} // namespace

bool ASCIILogWriterSetup::PeriodBased::operator==(const PeriodBased &other) const
{
    return PeriodBasedUseUTC == other.PeriodBasedUseUTC
        && PeriodBasedTimePeriod == other.PeriodBasedTimePeriod
        && PeriodBasedFilenamePrefix == other.PeriodBasedFilenamePrefix
        && PeriodBasedDateTimeFormat == other.PeriodBasedDateTimeFormat;
}

void ASCIILogWriterSetup::reset()
{
    *this = ASCIILogWriterSetup();
}

bool ASCIILogWriterSetup::operator==(const ASCIILogWriterSetup &other) const
{
    // A new member has to be added here too, or applySetup would take a change of it for no
    // change.
    return Mode == other.Mode && WriteHeader == other.WriteHeader
        && LogOnlyWhenRecording == other.LogOnlyWhenRecording && UserDefFile == other.UserDefFile
        && periodBased == other.periodBased && streamDefs == other.streamDefs;
}

bool ASCIILogWriterSetup::fileNamingDiffers(const ASCIILogWriterSetup &other) const
{
    if (Mode != other.Mode)
        return true;
    if (Mode == ModeSingleFile)
        return UserDefFile != other.UserDefFile
            || LogOnlyWhenRecording != other.LogOnlyWhenRecording;
    if (Mode == ModePeriodBased)
        return periodBased != other.periodBased;
    // Follow-logging gets its path from the logger status and an unused writer has no file, so no
    // other member counts.
    return false;
}

bool ASCIILogWriterSetup::appendsToFile() const
{
    return Mode == ModeSingleFile || Mode == ModePeriodBased;
}

bool ASCIILogWriterSetup::hasCompleteActiveStream() const
{
    // One stream that is both active and complete is enough; an empty list gives false, and
    // updateFile then closes the file.
    for (const Decode::Fmt::StreamDef &stream : streamDefs)
        if (stream.isActive() && stream.isComplete())
            return true;
    return false;
}

bool ASCIILogWriterSetup::load(QSettings &settings, const QString &group)
{
    reset();
    settings.beginGroup(group);
    // This key marks a stored group. Without it the defaults from reset stand, and the group is
    // ended before leaving so that the caller's settings path is restored.
    if (!settings.contains(keyMode)) {
        settings.endGroup();
        return false;
    }
    Mode = settings.value(keyMode).toInt();
    WriteHeader = settings.value(keyWriteHeader).toBool();
    UserDefFile = settings.value(keyUserDefFile).toString();
    LogOnlyWhenRecording = settings.value(keyLogOnlyWhenRecording).toBool();
    readPeriod(periodBased, [&](const QString &key, const QVariant &fallback) {
        return settings.value(key, fallback);
    });
    QVariantMap map;
    Util::readVariantMapSettings(QString(), map, settings);
    // A false result leaves the members above as they were read.
    const bool read = Decode::Fmt::readStreamDefs(streamDefs, map);
    settings.endGroup();
    return read;
}

void ASCIILogWriterSetup::save(QSettings &settings, const QString &group) const
{
    settings.beginGroup(group);
    const QVariantMap keys = keyValues();
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        settings.setValue(it.key(), it.value());
    Util::writeVariantMapSettings(QString(), Decode::Fmt::writeStreamDefs(streamDefs), settings);
    settings.endGroup();
}

QVariantMap ASCIILogWriterSetup::toSettingsMap() const
{
    QVariantMap map = Decode::Fmt::writeStreamDefs(streamDefs);
    // Inserted last, so that the fixed keys replace a stream entry of the same name.
    map.insert(keyValues());
    return map;
}

QVariantMap ASCIILogWriterSetup::keyValues() const
{
    return { { keyMode, Mode }, { keyWriteHeader, WriteHeader }, { keyUserDefFile, UserDefFile },
        { keyLogOnlyWhenRecording, LogOnlyWhenRecording },
        { keyUseUtc, periodBased.PeriodBasedUseUTC },
        { keyPeriod, periodBased.PeriodBasedTimePeriod },
        { keyPrefix, periodBased.PeriodBasedFilenamePrefix },
        { keyDateTimeFormat, periodBased.PeriodBasedDateTimeFormat } };
}

bool ASCIILogWriterSetup::fromSettingsMap(const QVariantMap &map)
{
    reset();
    // The fallbacks are the members just reset, so a map without a mode yields ModeNotUsed and
    // reading goes on, where load would stop.
    Mode = map.value(keyMode, Mode).toInt();
    WriteHeader = map.value(keyWriteHeader, WriteHeader).toBool();
    UserDefFile = map.value(keyUserDefFile, UserDefFile).toString();
    LogOnlyWhenRecording = map.value(keyLogOnlyWhenRecording, LogOnlyWhenRecording).toBool();
    readPeriod(periodBased,
        [&](const QString &key, const QVariant &fallback) { return map.value(key, fallback); });
    return Decode::Fmt::readStreamDefs(streamDefs, map);
}

} // namespace Tvl::OrvixShared
