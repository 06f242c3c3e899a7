#pragma once

#include <QString>
#include <QtGlobal>

#include <set>

class QSettings;

namespace Tvl::OrvixShared {

// How recordings start and stop without the operator (group "AutoLogging").
struct AutoLoggingSetup
{
    static constexpr qint32 ModeNotUsed = 0;
    static constexpr qint32 ModeRemote = 1;
    static constexpr qint32 ModePlannedLine = 2;
    static constexpr qint32 ModeArea = 3;

    qint32 Mode = ModeNotUsed;
    qint32 RemoteSystemID = 0;
    bool UseSOLOffset = true;
    double SOLOffset = 10.0; // along the line; negative: after the start
    bool UseEOLOffset = true;
    double EOLOffset = 10.0; // along the line; negative: before the end
    double MaxOfftrack = 25.0;
    double EOLTimeout = 5.0; // seconds
    bool UseMaxHeadingDiff = false;
    double MaxHeadingDiff = 10.0;
    std::set<qint32> areaGeoLocatorIds;

    void reset();
    // The offsets and limits back to their defaults; mode, remote system and areas kept.
    void resetOffsets();
    // False, with the defaults kept, when the group has no "Mode" key.
    bool load(QSettings &settings, const QString &group);
    void save(QSettings &settings, const QString &group) const;

    QString modeName() const { return modeName(Mode); }
    QString modeLetter() const { return modeLetter(Mode); }
    static QString modeName(qint32 mode);
    static QString modeLetter(qint32 mode);

    bool operator==(const AutoLoggingSetup &other) const;
    bool operator!=(const AutoLoggingSetup &other) const { return !(*this == other); }
};

} // namespace Tvl::OrvixShared
