#include "acquisition/drivers/DriverMetaData.h"

#include "acquisition/drivers/DriverFileNames.h"

#include <QJsonValue>

namespace Tvl::OrvixShared {

namespace {

std::optional<DriverMetaData> refuse(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return std::nullopt;
}

// Absent numbers read as 0; present ones must be whole numbers.
bool readInt(const QJsonObject &object, const QString &key, qint32 &value)
{
    const QJsonValue field = object.value(key);
    if (field.isUndefined()) {
        value = 0;
        return true;
    }
    const double number = field.toDouble(0.5);
    if (!field.isDouble() || number != static_cast<qint32>(number))
        return false;
    value = static_cast<qint32>(number);
    return true;
}

} // namespace

std::optional<DriverMetaData> DriverMetaData::fromPluginMetaData(
    const QJsonObject &pluginMetaData, const QString &fileName, QString *reason)
{
    if (pluginMetaData.isEmpty())
        return refuse(reason, QStringLiteral("it is not a Qt plug-in"));
    const QJsonObject object = pluginMetaData.value(QStringLiteral("MetaData")).toObject();

    DriverMetaData result;
    result.key = object.value(QStringLiteral("Key")).toString();
    result.name = object.value(QStringLiteral("Name")).toString();
    if (result.key.isEmpty() || result.name.isEmpty())
        return refuse(reason, QStringLiteral("its metadata names no driver key and name"));
    if (!DriverFileNames::namesMatch(result.key, fileName)) {
        return refuse(reason, QStringLiteral("its metadata names the driver %1").arg(result.key));
    }
    if (!readInt(object, QStringLiteral("SystemKind"), result.systemKind)
        || !readInt(object, QStringLiteral("PortTypes"), result.portTypes)
        || !readInt(object, QStringLiteral("DeviceType"), result.deviceType))
        return refuse(reason, QStringLiteral("its metadata holds a malformed number"));
    return result;
}

} // namespace Tvl::OrvixShared
