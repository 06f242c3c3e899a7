#pragma once

#include "decode/formats/StreamDef.h"

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

class QSettings;

namespace Tvl::OrvixShared {

// What the ASCII log writer logs and into which files; members named by their settings keys.
class ASCIILogWriterSetup
{
public:
    enum LogMode : qint32
    {
        ModeNotUsed = 0,
        ModeFollowLogging = 1,
        ModeSingleFile = 2,
        ModePeriodBased = 3
    };

    struct PeriodBased
    {
        bool PeriodBasedUseUTC = false;
        qint32 PeriodBasedTimePeriod = 3600;
        QString PeriodBasedFilenamePrefix = QStringLiteral("Log_");
        QString PeriodBasedDateTimeFormat = QStringLiteral("yyyyMMdd_hhmm");

        bool operator==(const PeriodBased &other) const;
        bool operator!=(const PeriodBased &other) const { return !(*this == other); }
    };

    void reset();
    bool operator==(const ASCIILogWriterSetup &other) const;
    bool operator!=(const ASCIILogWriterSetup &other) const { return !(*this == other); }

    // Whether the new set-up names or chooses its files otherwise.
    bool fileNamingDiffers(const ASCIILogWriterSetup &other) const;
    bool appendsToFile() const;
    bool hasCompleteActiveStream() const;

    // False when the group has no "Mode"; flags missing from a stored group read as false.
    bool load(QSettings &settings, const QString &group);
    void save(QSettings &settings, const QString &group) const;
    QVariantMap toSettingsMap() const;
    // Missing keys keep their defaults; the stream definitions' result is returned.
    bool fromSettingsMap(const QVariantMap &map);

    qint32 Mode = ModeNotUsed;
    bool WriteHeader = true;
    bool LogOnlyWhenRecording = true;
    QString UserDefFile;
    PeriodBased periodBased;
    Decode::Fmt::StreamDefList streamDefs;

private:
    // The eight keys as typed values.
    QVariantMap keyValues() const;
};

} // namespace Tvl::OrvixShared
