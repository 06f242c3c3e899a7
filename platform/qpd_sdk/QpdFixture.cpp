#include "platform/qpd_sdk/QpdFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace Tvl::Platform {

namespace {

QJsonArray xyzArray(double x, double y, double z)
{
    return QJsonArray { x, y, z };
}

bool readXyz(const QJsonValue &value, double *xyz)
{
    const QJsonArray array = value.toArray();
    if (array.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        if (!array.at(i).isDouble())
            return false;
        xyz[i] = array.at(i).toDouble();
    }
    return true;
}

bool fail(QString *error, const QString &reason)
{
    if (error != nullptr)
        *error = reason;
    return false;
}

} // namespace

quint64 QpdFixture::effectivePointCount() const
{
    if (hasPointCount)
        return pointCount;
    quint64 count = 0;
    for (const QpdPing &ping : pings)
        count += static_cast<quint64>(ping.footprints.size());
    return count;
}

QByteArray QpdFixture::toJson() const
{
    QJsonObject root;
    if (hasPointCount)
        root.insert(QStringLiteral("pointCount"), static_cast<double>(pointCount));
    QJsonArray systemArray;
    for (const QpdSystem &system : systems) {
        systemArray.append(QJsonObject {
            { QStringLiteral("id"), system.id },
            { QStringLiteral("name"),
                QString::fromLatin1(system.name.data(), static_cast<int>(system.name.size())) },
            { QStringLiteral("type"), system.type },
        });
    }
    root.insert(QStringLiteral("systems"), systemArray);
    QJsonArray pingArray;
    for (const QpdPing &ping : pings) {
        QJsonArray footprintArray;
        for (const QpdFootprint &footprint : ping.footprints) {
            footprintArray.append(QJsonObject {
                { QStringLiteral("xyz"), xyzArray(footprint.x, footprint.y, footprint.z) },
                { QStringLiteral("intensity"), static_cast<double>(footprint.intensity) },
                { QStringLiteral("flags"), static_cast<double>(footprint.flags) },
            });
        }
        pingArray.append(QJsonObject {
            { QStringLiteral("systemId"), ping.systemId },
            { QStringLiteral("seconds"), ping.seconds },
            { QStringLiteral("id"), ping.id },
            { QStringLiteral("xyz"),
                xyzArray(ping.xyzValidated[0], ping.xyzValidated[1], ping.xyzValidated[2]) },
            { QStringLiteral("footprints"), footprintArray },
        });
    }
    root.insert(QStringLiteral("pings"), pingArray);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

bool QpdFixture::fromJson(const QByteArray &json, QpdFixture &out, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (!document.isObject())
        return fail(error, QStringLiteral("not a simulated QPD file: %1").arg(parseError.errorString()));
    const QJsonObject root = document.object();
    QpdFixture fixture;
    if (root.contains(QStringLiteral("pointCount"))) {
        const double count = root.value(QStringLiteral("pointCount")).toDouble(-1.0);
        if (count < 0.0)
            return fail(error, QStringLiteral("pointCount is not a count"));
        fixture.hasPointCount = true;
        fixture.pointCount = static_cast<quint64>(count);
    }
    for (const QJsonValue &value : root.value(QStringLiteral("systems")).toArray()) {
        const QJsonObject object = value.toObject();
        QpdSystem system;
        system.id = object.value(QStringLiteral("id")).toInt();
        system.name = object.value(QStringLiteral("name")).toString().toLatin1().toStdString();
        system.type = object.value(QStringLiteral("type")).toInt();
        fixture.systems.push_back(system);
    }
    for (const QJsonValue &value : root.value(QStringLiteral("pings")).toArray()) {
        const QJsonObject object = value.toObject();
        QpdPing ping;
        ping.systemId = object.value(QStringLiteral("systemId")).toInt();
        ping.seconds = object.value(QStringLiteral("seconds")).toDouble();
        ping.id = object.value(QStringLiteral("id")).toInt();
        if (!readXyz(object.value(QStringLiteral("xyz")), ping.xyzValidated))
            return fail(error, QStringLiteral("a ping without its xyz"));
        for (const QJsonValue &beamValue : object.value(QStringLiteral("footprints")).toArray()) {
            const QJsonObject beam = beamValue.toObject();
            QpdFootprint footprint;
            double xyz[3] = { 0.0, 0.0, 0.0 };
            if (!readXyz(beam.value(QStringLiteral("xyz")), xyz))
                return fail(error, QStringLiteral("a footprint without its xyz"));
            footprint.x = xyz[0];
            footprint.y = xyz[1];
            footprint.z = xyz[2];
            footprint.intensity = static_cast<float>(beam.value(QStringLiteral("intensity")).toDouble());
            footprint.flags = static_cast<quint32>(beam.value(QStringLiteral("flags")).toDouble());
            ping.footprints.push_back(footprint);
        }
        fixture.pings.push_back(std::move(ping));
    }
    out = std::move(fixture);
    return true;
}

} // namespace Tvl::Platform
