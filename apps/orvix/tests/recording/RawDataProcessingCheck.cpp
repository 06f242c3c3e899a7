#include "RawDataProcessingCheck.h"

#include "mbeproc/MbeProcSettings.h"
#include "plugin/PluginCollection.h"
#include "plugin/PluginInterface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList processWithRawDataPlugin(
    const QString &rawPath, const QString &configPath, const QString &outFolder, QString &log)
{
    // Loaded where the build puts it: its run path finds its libraries beside it. Only this
    // plug-in of the folder is loaded.
    const QFileInfo plugin(QStringLiteral(TVL_RAWDATA_PLUGIN));
    Tvl::Plugin::PluginCollection collection(plugin.absolutePath());
    int index = -1;
    if (!collection.loadPlugin(plugin.fileName(), index, nullptr)) {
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
        = collection.plugins[size_t(index)]->execute(settings, { rawPath }, nullptr);
    QFile logFile(logPath);
    if (logFile.open(QIODevice::ReadOnly))
        log = QString::fromUtf8(logFile.readAll());
    log += QStringLiteral("\nstatus %1: %2").arg(result.status).arg(result.message);
    return result.status > Tvl::Plugin::ExecuteResult::DoneWindowOpened ? QStringList()
                                                                         : result.resultFiles;
}
