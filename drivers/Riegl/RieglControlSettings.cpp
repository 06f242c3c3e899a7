#include "RieglControlSettings.h"

RieglControlSettings::~RieglControlSettings() = default;

QVariantMap RieglControlSettings::toMap() const
{
    return { { QStringLiteral("ScanCommand"), scanCommand },
        { QStringLiteral("ExtraCommandArguments"), extraCommandArguments },
        { QStringLiteral("PanStart"), panStart }, { QStringLiteral("PanStop"), panStop },
        { QStringLiteral("FOVStart"), fovStart }, { QStringLiteral("FOVStop"), fovStop } };
}

bool RieglControlSettings::fromMap(const QVariantMap &map)
{
    *this = RieglControlSettings();
    if (!map.contains(QStringLiteral("ScanCommand")))
        return false;
    scanCommand = map.value(QStringLiteral("ScanCommand")).toString();
    extraCommandArguments = map.value(QStringLiteral("ExtraCommandArguments")).toString();
    panStart = map.value(QStringLiteral("PanStart")).toDouble();
    panStop = map.value(QStringLiteral("PanStop")).toDouble();
    fovStart = map.value(QStringLiteral("FOVStart")).toDouble();
    fovStop = map.value(QStringLiteral("FOVStop")).toDouble();
    return true;
}
