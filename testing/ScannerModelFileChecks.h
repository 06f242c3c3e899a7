#pragma once

// A scanner driver's model file (Z+F, RIEGL): the built-in table written on a full disk.

#include "testing/FullDisk.h"
#include "testing/LogLines.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace Tvl::Testing {

// An old file stays, a missing one stays missing and the driver's log (which its online widget
// shows) says why; the table load() gives is still the built-in one.
template <typename ModelFile>
void expectBuiltInModelsOnAFullDisk(Util::CategoryLog &driverLog, const QString &name)
{
    const QByteArray saved = saveOverOnFullDisks(
        [](const QString &path, QString *reason) {
            return ModelFile(path).save(ModelFile::builtIn(), reason);
        },
        name);
    EXPECT_FALSE(saved.isEmpty());

    QTemporaryDir folder;
    const auto wanted = ModelFile(folder.filePath(name)).load();
    FullDisk disk(folder.filePath(QStringLiteral("disk")));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    ASSERT_TRUE(disk.leaveFree(0));
    const QString path = disk.filePath(name);
    LogLines log { driverLog };
    const auto table = ModelFile(path).load();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(table.keys(), wanted.keys());
    for (const QString &model : wanted.keys())
        EXPECT_EQ(table.value(model).defaultArguments, wanted.value(model).defaultArguments);
    const QString told = QStringLiteral("The scanner models were not saved to '%1': ").arg(path);
    const QStringList lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString &line) {
        return line.startsWith(told) && line.size() > told.size();
    })) << lines.join(QLatin1Char('\n')).toStdString();
}

} // namespace Tvl::Testing
