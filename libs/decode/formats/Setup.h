#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <cstdint>

class QSettings;

namespace Tvl::OrvixShared::ItFmt {

// What the user chose for showing item values as text. Members are named by their settings
// keys; angleUnit is neither stored nor compared.
class Setup
{
public:
    Setup() = default;
    Setup(const QVariantMap &map, const QString &prefix);

    void reset();

    bool operator==(const Setup &other) const;
    bool operator!=(const Setup &other) const;

    QVariantMap toSettingsMap(const QString &prefix) const;
    // False, with the defaults kept, when the map has no prefix + "AddUnitSuffix".
    bool fromSettingsMap(const QVariantMap &map, const QString &prefix);

    void save(QSettings &settings, const QString &group) const;
    bool load(QSettings &settings, const QString &group);

    bool AddUnitSuffix = true;
    int32_t FmtGeo = 1;
    int32_t FmtProjectedPosPrecision = 3;
    int32_t FmtVariousPrecision = 2;
    int32_t DecimalSeperator = 1;
    int32_t ThousandsSeperator = 0;
    int32_t SpeedUnit = 206;
    int32_t SpeedOfSoundUnit = 200;
    int32_t DistanceUnit = 50;
    int32_t angleUnit = 300;
    int32_t TimeZone = 2;
    QString TimeFormat;
    QString DateFormat;
};

} // namespace Tvl::OrvixShared::ItFmt

Q_DECLARE_METATYPE(Tvl::OrvixShared::ItFmt::Setup)
