#include "RawDataProcessingCheck.h"

#include "mbeproc/MbeProcSettings.h"
#include "plugin/PluginCollection.h"
#include "plugin/PluginInterface.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

QStringList processWithRawDataPlugin(
    const QString &rawPath, const QString &configPath, const QString &outFolder, QString &log)
{
    QTemporaryDir pluginFolder;
    if (!QFile::copy(QStringLiteral(TVL_RAWDATA_PLUGIN), pluginFolder.filePath("SW_RawData.so"))) {
        log = QStringLiteral("The plug-in could not be copied");
        return {};
    }
    Tvl::Plugin::PluginCollection collection(pluginFolder.path());
    if (!collection.loadPlugins(nullptr) || collection.rawDataIndex < 0) {
        log = QStringLiteral("The plug-in did not load");
        return {};
    }
    QVariantMap settings = Tvl::MbeProc::MbeProcSettings().toVariantMap();
    const QString logPath = QDir(outFolder).filePath(QStringLiteral("processing.log"));
    settings[QStringLiteral("ConfigFile")] = configPath;
    settings[QStringLiteral("OutputFolder")] = outFolder;
    settings[QStringLiteral("LogFile")] = logPath;
    settings[QStringLiteral("SVP/Source")] = 0;
    const Tvl::Plugin::ExecuteResult result
        = collection.plugins[size_t(collection.rawDataIndex)]->execute(settings, { rawPath }, nullptr);
    QFile logFile(logPath);
    if (logFile.open(QIODevice::ReadOnly))
        log = QString::fromUtf8(logFile.readAll());
    log += QStringLiteral("\nstatus %1: %2").arg(result.status).arg(result.message);
    return result.status > Tvl::Plugin::ExecuteResult::DoneWindowOpened ? QStringList()
                                                                         : result.resultFiles;
}
