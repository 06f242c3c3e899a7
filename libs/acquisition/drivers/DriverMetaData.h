#pragma once

#include <QJsonObject>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Tvl::OrvixShared {

// What a driver file says of itself in its plug-in metadata, so that drivers can
// be listed without loading them. The metadata object of a driver holds "Key"
// (its file name as configurations store it), "Name" (the display name),
// "SystemKind" (kind of its primary system, 0 without), "PortTypes" and
// "DeviceType" (as its interface answers them).
struct DriverMetaData
{
    QString key;
    QString name;
    qint32 systemKind = 0;
    qint32 portTypes = 0;
    qint32 deviceType = 0;

    // From the whole object that QPluginLoader::metaData() answers for the file;
    // empty, with the reason, when it does not describe a driver of that name.
    static std::optional<DriverMetaData> fromPluginMetaData(
        const QJsonObject &pluginMetaData, const QString &fileName, QString *reason = nullptr);
};

} // namespace Tvl::OrvixShared
