#pragma once

#include "WriterFixtures.h"

#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"

#include <QStringList>

#include <gtest/gtest.h>

// A point file of one ping per column of 1 m cells over 30 rows, heights falling eastwards by
// 0.125 m a column.
inline QString surface(const QString &path, int x0, int columns)
{
    std::vector<Tvl::Data::PingResult> pings;
    for (int i = 0; i < columns; ++i) {
        std::vector<std::pair<std::pair<double, double>, double>> beams;
        for (int j = 0; j < 30; ++j)
            beams.push_back({ { x0 + i + 0.5, j + 0.5 }, -8.0 - 0.125 * (x0 + i) });
        pings.push_back(WriterFixtures::makePing(1.7e9 + i, x0 + i + 0.5, 0.5, beams));
    }
    EXPECT_TRUE(WriterFixtures::writeResultFile(path, pings));
    return path;
}

// Makes the project "Quay" of 1 m cells from the point files in the folder and closes it; the
// path of its index comes back, empty when it could not be made.
inline QString makeQuayProject(const QString &folder, const QStringList &files)
{
    AddFilesSetup setup;
    setup.parentFolder = folder;
    setup.projectName = QStringLiteral("Quay");
    setup.gridCellSize = 1.0;
    setup.newProject = true;
    setup.files = files;
    ProjectManagement maker;
    if (maker.addFiles(setup, nullptr).status != 0)
        return QString();
    const QString index = maker.getIndexFilePath();
    return maker.closeProject() ? index : QString();
}
