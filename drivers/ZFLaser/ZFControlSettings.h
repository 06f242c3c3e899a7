#pragma once

#include <QString>
#include <QVariantMap>

// The online scan choice of the Z+F driver: a preset's arguments, the preset
// group's default arguments and the laser power (0 default, 1 low, 2 high).
class ZFControlSettings
{
public:
    ZFControlSettings() = default;
    ZFControlSettings(const ZFControlSettings &) = default;
    ZFControlSettings &operator=(const ZFControlSettings &) = default;
    virtual ~ZFControlSettings();

    bool operator==(const ZFControlSettings &other) const;
    QVariantMap toMap() const;
    // False, changing nothing, for a map without "Power".
    bool fromMap(const QVariantMap &map);

    QString scanCommand;
    QString extraCommandArguments;
    int power = 0;
};
