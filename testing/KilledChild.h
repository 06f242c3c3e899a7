#pragma once

// Runs a test of this test program in a child process with the kill-at-call library preloaded
// (testing/killatcall): the child is killed (SIGKILL) right before its step-th write, sync,
// rename or link of a file of folder whose name begins with name. True when the kill came.
// The test program defines TVL_KILL_AT_CALL_PATH as the library's path.

#include "testing/PreloadedChild.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include <map>

namespace Tvl::Testing {

// Starts the child with the library preloaded and the variables set (step 0: never killed).
inline void startPreloaded(QProcess &child, const QString &gtestFilter,
    const std::map<QString, QString> &variables, const QString &folder, const QString &name,
    int step)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[key, value] : variables)
        environment.insert(key, value);
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TVL_KILL_AT_CALL_PATH));
    environment.insert(QStringLiteral("TVL_KILL_FOLDER"), folder);
    environment.insert(QStringLiteral("TVL_KILL_NAME"), name);
    environment.insert(QStringLiteral("TVL_KILL_AT"), QString::number(step));
    letPreloadComeFirst(environment);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
        { QStringLiteral("--gtest_also_run_disabled_tests"),
            QStringLiteral("--gtest_filter=") + gtestFilter });
}

inline bool runKilledAt(const QString &gtestFilter, const std::map<QString, QString> &variables,
    const QString &folder, const QString &name, int step)
{
    QProcess child;
    startPreloaded(child, gtestFilter, variables, folder, name, step);
    EXPECT_TRUE(child.waitForFinished(120000)) << "step " << step;
    if (child.exitStatus() == QProcess::NormalExit) {
        EXPECT_EQ(child.exitCode(), 0) << "the child failed at step " << step;
    }
    return child.exitStatus() == QProcess::CrashExit;
}

} // namespace Tvl::Testing
