#pragma once

#include <QString>
#include <QStringList>

// Processes a raw file as Sweldra does, with its raw-data plug-in loaded from the plug-in's
// library, into outFolder: the survey configuration of configPath with its sound-velocity
// profiles, the default exporter. The result files it wrote; empty when the plug-in did not
// load or failed. Its log goes to log.
QStringList processWithRawDataPlugin(
    const QString &rawPath, const QString &configPath, const QString &outFolder, QString &log);
