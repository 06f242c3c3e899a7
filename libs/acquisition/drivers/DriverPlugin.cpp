#include "acquisition/drivers/DriverPlugin.h"

#include "acquisition/drivers/DriverFileNames.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverLog.h"

#include <QDir>
#include <QPluginLoader>

namespace Tvl::OrvixShared {

DriverPlugin::DriverPlugin(const QString &driverKey)
    : DriverPlugin(driverKey, DriverFolder::programFolder())
{ }

DriverPlugin::DriverPlugin(const QString &driverKey, const DriverFolder &folder)
    : m_driverKey(driverKey)
{
    if (m_driverKey.isEmpty()) {
        m_errorString = QStringLiteral("No driver key given");
        return;
    }
    load(folder);
    if (!m_interface)
        qCWarning(lcDrivers).noquote() << m_errorString;
}

void DriverPlugin::load(const DriverFolder &folder)
{
    const QStringList candidates = folder.filesForKey(m_driverKey);
    if (candidates.isEmpty()) {
        m_errorString = QStringLiteral("Driver %1: no file %2 in %3")
                            .arg(m_driverKey, DriverFileNames::localFileName(m_driverKey),
                                QDir::toNativeSeparators(folder.path()));
        return;
    }

    QStringList reasons;
    for (const QString &name : candidates) {
        const QString path = folder.filePath(name);
        // The loader goes, the library stays.
        QPluginLoader loader(path);
        QObject *root = loader.instance();
        if (!root) {
            reasons.append(loader.errorString());
            continue;
        }
        if (auto *driver = qobject_cast<DriverInterface *>(root)) {
            m_interface = driver;
            m_filePath = path;
            m_errorString.clear();
            return;
        }
        reasons.append(QStringLiteral("%1 does not offer the interface %2")
                           .arg(QDir::toNativeSeparators(path),
                               QLatin1String(qobject_interface_iid<DriverInterface *>())));
    }
    m_errorString
        = QStringLiteral("Driver %1: %2").arg(m_driverKey, reasons.join(QStringLiteral("; ")));
}

} // namespace Tvl::OrvixShared
