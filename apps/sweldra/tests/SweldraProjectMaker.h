#pragma once

#include "WriterFixtures.h"

#include "data/results/PingResult.h"
#include "decode/sp/PingResultIterator.h"
#include "math/CRSDef.h"
#include "math/PolyLine3D.h"
#include "math/StationedLine.h"
#include "planning/lines/PlannedLineList.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"

#include <QCoreApplication>
#include <QSettings>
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

// Makes the project "Quay" of 1 m cells from the point files in the folder, in the coordinate
// system given, and closes it; the path of its index comes back, empty when it could not be
// made.
inline QString makeQuayProject(
    const QString &folder, const QStringList &files, const Tvl::Math::CRSDef &crs = {})
{
    AddFilesSetup setup;
    setup.parentFolder = folder;
    setup.projectName = QStringLiteral("Quay");
    setup.gridCellSize = 1.0;
    setup.newProject = true;
    setup.files = files;
    setup.crs = crs;
    ProjectManagement maker;
    if (maker.addFiles(setup, nullptr).status != 0)
        return QString();
    const QString index = maker.getIndexFilePath();
    return maker.closeProject() ? index : QString();
}

// The project "Harbour" of 1 m cells in the folder from the one source; closed again. The path
// of its index comes back, empty when it could not be made, and the project's point file in
// pointFile.
inline QString makeHarbourProject(const QString &folder, const QString &source, QString *pointFile)
{
    AddFilesSetup setup;
    setup.parentFolder = folder;
    setup.projectName = QStringLiteral("Harbour");
    setup.gridCellSize = 1.0;
    setup.files = QStringList { source };
    setup.newProject = true;
    ProjectManagement maker;
    maker.addFiles(setup, nullptr);
    if (maker.getIndex().fileCount() != 1u)
        return QString();
    const QString index = maker.getIndexFilePath();
    if (pointFile)
        *pointFile = maker.getIndex().getFilePath(maker.getIndex().find(1));
    return maker.closeProject() ? index : QString();
}

// The project "Harbour" from one point file of eight pings along y 1, a second apart, two
// soundings each: -4 at y 0.5 and -5 at y 1.5, x 0.5 to 7.5.
inline QString makeHarbourLineProject(const QString &folder, QString *pointFile)
{
    std::vector<Tvl::Data::PingResult> pings;
    for (int p = 0; p < 8; ++p)
        pings.push_back(WriterFixtures::makePing(
            1.7e9 + p, p + 0.5, 1.0, { { { p + 0.5, 0.5 }, -4.0 }, { { p + 0.5, 1.5 }, -5.0 } }));
    const QString source = folder + QStringLiteral("/line.tvlres");
    if (!WriterFixtures::writeResultFile(source, pings))
        return QString();
    return makeHarbourProject(folder, source, pointFile);
}

// The test's settings kept in the folder under its own application name, and the project
// "Harbour" made there and opened; false when it could not be.
inline bool openHarbourLineProject(
    ProjectManagement &project, const QString &folder, const QString &application)
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
    QCoreApplication::setApplicationName(application);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    const QString index = makeHarbourLineProject(folder, nullptr);
    return !index.isEmpty()
        && (project.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed) == 0;
}

// The pings written as a result file at the source and added to the open project; the add's
// result status.
inline int addResultFile(ProjectManagement &project, const QString &source,
    const std::vector<Tvl::Data::PingResult> &pings)
{
    if (!WriterFixtures::writeResultFile(source, pings))
        return -1;
    AddFilesSetup setup;
    setup.files = QStringList { source };
    setup.projectName = project.getProjectName();
    setup.crs = project.getIndex().getProjectCrs();
    return project.addFiles(setup, nullptr).status;
}

// One interpolated point (x 4.1, y 1, height -7) added to the open project from a source in the
// folder; the add's result status.
inline int addInterpolatedPoint(ProjectManagement &project, const QString &folder)
{
    return addResultFile(project, folder + QStringLiteral("/InterpolatedPoints.SW.tvlres"),
        { WriterFixtures::makePing(1.9e9, 4.0, 1.0, { { { 4.1, 1.0 }, -7.0 } }) });
}

// A line "East" along y = 0 from x 0 to 100, fixed as the project's active line (id 4).
inline void fixEastLine(ProjectManagement &project)
{
    Tvl::Math::PolyLine3D vertices;
    vertices.addPoint(Tvl::Math::Point3D(0, 0));
    vertices.addPoint(Tvl::Math::Point3D(100, 0));
    Tvl::Planning::PlannedLineList external;
    external.addLine(
        Tvl::Planning::PlannedLine(4, QStringLiteral("East"), Tvl::Math::StationedLine(vertices)),
        false);
    project.plannedLines().setExternalLines(external);
    project.projectSettings().plannedLineMode = 2;
    project.projectSettings().plannedLineSelectedId = 4;
}

// The pings of the project's point file as they are stored.
inline std::vector<Tvl::Data::PingResult> storedPings(ProjectManagement &project, int fileId)
{
    Tvl::Sp::FileQueryResults query;
    project.getIndex().readPingsOfFile(query, fileId);
    SpatialAccessor reader(project);
    auto it = reader.createPingIterator(query);
    std::vector<Tvl::Data::PingResult> pings;
    while (it->next())
        pings.push_back(it->ping());
    return pings;
}
