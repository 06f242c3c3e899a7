#pragma once

#include "geodesy/sWebMapService.h"

#include <QPair>
#include <QVector>

#include <optional>

class QStringList;

namespace Tvl {
namespace Platform {
class SecretKeeper;
}
namespace GDALWrapper {

// The process's services, set once at start-up and only read afterwards.
const QVector<sWebMapService> &webMapServices();
void setWebMapServices(const QVector<sWebMapService> &services);
// Loads the installed and the user service file from the suite's
// application-data folder into the list; without an installed file there, the copy built
// into the library serves in its place. The user file is saved first, so that a password
// still in clear there moves into the secret store; passwords are then resolved from it.
void initWebMapServices();
// The same with a given secret store; messages tell of passwords not stored or not read.
void initWebMapServices(Platform::SecretKeeper &keeper, QStringList *messages);
// The service file the suite ships, as a resource path.
QString builtInWebMapServicesPath();

// (id, description) of every service, in list order.
QVector<QPair<qint32, QString>> wmsServiceList();
std::optional<sWebMapService> findWebMapService(qint32 id);

} // namespace GDALWrapper
} // namespace Tvl
