#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace Tvl::Testing {

// Runs a system tool (mkfs, losetup, a mount helper) to its end; true when it exited with 0.
// What it printed goes to output when one is given.
inline bool runTool(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return false;
    if (output != nullptr)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return true;
}

} // namespace Tvl::Testing
