#pragma once

#include "geodesy/sWebMapService.h"

#include <QMap>
#include <QVector>

class QSettings;
class QStringList;

namespace Tvl {
namespace Platform {
class SecretKeeper;
}
namespace GDALWrapper {

// Starting records of the kinds the installed file gives defaults for.
using WebMapDefaults = QMap<eWebMapKind, sWebMapService>;

// One service group of a service file.
sWebMapService readWebMapService(
    QSettings &settings, const QString &group, const WebMapDefaults &defaults);

// The services of the installed and the user file in the folder, sorted by
// id; groups of an unknown kind are left out. Missing files give none.
QVector<sWebMapService> loadWebMapServices(
    const QString &folder, const QString &installedName, const QString &userName);
// The same for two files anywhere (a resource path included). Passwords come as the files
// hold them.
QVector<sWebMapService> loadWebMapServiceFiles(
    const QString &installedPath, const QString &userPath);
// The same with every password resolved through the secret store; messages name the ones
// that did not resolve, which are left empty.
QVector<sWebMapService> loadWebMapServiceFiles(const QString &installedPath,
    const QString &userPath, Platform::SecretKeeper &keeper, QStringList *messages);

} // namespace GDALWrapper
} // namespace Tvl
