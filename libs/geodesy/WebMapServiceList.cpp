#include "geodesy/WebMapServiceList.h"

#include "geodesy/WebMapServiceReader.h"
#include "util/FilePaths.h"

#include <QFileInfo>

namespace Tvl {
namespace GDALWrapper {

namespace {

QVector<sWebMapService> &serviceList()
{
    static QVector<sWebMapService> list;
    return list;
}

} // namespace

const QVector<sWebMapService> &webMapServices()
{
    return serviceList();
}

void setWebMapServices(const QVector<sWebMapService> &services)
{
    serviceList() = services;
}

QString builtInWebMapServicesPath()
{
    return QStringLiteral(":/geodesy/TvlWebMapServices.ini");
}

void initWebMapServices()
{
    const QString folder = Tvl::Util::appDataFolder(false);
    QString installed = Tvl::Util::joinPath(folder, QStringLiteral("TvlWebMapServices.ini"));
    if (!QFileInfo::exists(installed))
        installed = builtInWebMapServicesPath();
    setWebMapServices(loadWebMapServiceFiles(
        installed, Tvl::Util::joinPath(folder, QStringLiteral("UserWebMapServices.ini"))));
}

QVector<QPair<qint32, QString>> wmsServiceList()
{
    QVector<QPair<qint32, QString>> list;
    for (const sWebMapService &s : webMapServices())
        list.append(qMakePair(s.id, s.description));
    return list;
}

std::optional<sWebMapService> findWebMapService(qint32 id)
{
    for (const sWebMapService &s : webMapServices()) {
        if (s.id == id)
            return s;
    }
    return std::nullopt;
}

} // namespace GDALWrapper
} // namespace Tvl
