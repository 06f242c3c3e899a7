#pragma once

#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"

#include "WriterFixtures.h"

#include "data/results/PingResult.h"
#include "store/IndexIterator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace ProjectFixtures {

// A project "Quay" of 1 m cells with point files made by the test: ping p of a file at x0 lies
// at x = x0 + p + 0.5 and has one sounding per row y = 0.5, 1.5, ... of height -4 - row.
class ProjectFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(sources()));
    }

    QString sources() const { return m_dir.path() + QStringLiteral("/src"); }
    QString folder() const { return m_dir.path() + QStringLiteral("/Quay"); }
    QString indexPath() const { return folder() + QStringLiteral("/Quay.index"); }

    QString makeFile(const QString &name, double x0, int pings = 10, int rows = 2)
    {
        std::vector<Tvl::Data::PingResult> list;
        for (int p = 0; p < pings; ++p) {
            std::vector<std::pair<std::pair<double, double>, double>> beams;
            for (int r = 0; r < rows; ++r)
                beams.push_back({ { x0 + p + 0.5, r + 0.5 }, -4.0 - r });
            list.push_back(WriterFixtures::makePing(1.7e9 + p, x0 + p + 0.5, 1.0, beams));
        }
        const QString path = sources() + QLatin1Char('/') + name;
        EXPECT_TRUE(WriterFixtures::writeResultFile(path, list));
        return path;
    }

    // A new project of the files, opened.
    void createProject(const QStringList &files, double cellSize = 1.0)
    {
        AddFilesSetup s;
        s.parentFolder = m_dir.path();
        s.projectName = QStringLiteral("Quay");
        s.gridCellSize = cellSize;
        s.files = files;
        s.newProject = true;
        s.lastFolder = sources();
        const AddFilesResult result = project.addFiles(s, nullptr);
        ASSERT_TRUE(project.isOpen());
        ASSERT_EQ(project.getIndex().fileCount(), size_t(files.size())) << result.status;
    }

    // The project's point file of an id.
    QString pointFile(int32_t id) const
    {
        return project.getIndex().getFilePath(project.getIndex().find(id));
    }

    QByteArray bytesOf(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every ping of one file as stored now, read past the project's cache.
    std::vector<Tvl::Data::PingResult> storedPings(int32_t id)
    {
        project.fileCache().flushAll();
        return WriterFixtures::readResultFile(pointFile(id));
    }

    QStringList historyLines() const
    {
        QFile file(project.getHistoryFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }

    QTemporaryDir m_dir;
    ProjectManagement project;
};

} // namespace ProjectFixtures
