#include "util/IniSettings.h"
#include "util/areas/AreaFile.h"
#include "util/areas/TvlGeometryCollection.h"

#include "testing/FullDisk.h"
#include "testing/UnreadableBlock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two areas of 100 vertices each: 65 + 2 x (45 + 2 + 2400) = 4,959 bytes.
QByteArray twoAreas(const QTemporaryDir &dir)
{
    Tvl::Util::TvlGeometryCollection areas;
    for (int k = 1; k <= 2; ++k) {
        Tvl::Util::GeometryEntry entry;
        entry.name = QStringLiteral("A%1").arg(k);
        for (int v = 0; v < 100; ++v)
            entry.line.addPoint(Tvl::Math::Point3D(v, k, 0.0));
        areas.add(entry, true, false);
    }
    const QString path = dir.filePath(QStringLiteral("whole.bin"));
    EXPECT_TRUE(areas.saveToFile(path));
    return Tvl::Testing::fileBytes(path);
}

} // namespace

// Reads that fail past a point (a bad block) are no end of the file: the area reader and the
// settings' check of their lines say so, wherever the failure falls; the file read whole says
// nothing.
TEST(ReadFailureTest, AReadThatFailsIsToldByTheAreaAndSettingsReaders)
{
    QTemporaryDir dir;
    const QByteArray areas = twoAreas(dir);
    ASSERT_EQ(areas.size(), 4959);
    QByteArray settings = "[Overall]\nVersion=2\n";
    for (int i = 0; i < 400; ++i)
        settings += "Key" + QByteArray::number(i) + "=value\n";
    const QString areaPath = dir.filePath(QStringLiteral("areas.bin"));
    const QString settingsPath = dir.filePath(QStringLiteral("settings.ini"));
    Tvl::Testing::putFileBytes(areaPath, areas);
    Tvl::Testing::putFileBytes(settingsPath, settings);

    // In the header, in the first area's points, in the last area's points, at the end.
    for (const qint64 offset :
        { qint64(0), qint64(30), qint64(1000), qint64(4900), qint64(areas.size()) }) {
        SCOPED_TRACE(offset);
        Tvl::Testing::UnreadableBlock block(areaPath, offset);
        ASSERT_TRUE(block.isActive());
        Tvl::Util::TvlGeometryCollection read;
        QString error;
        const bool whole = Tvl::Util::readAreaFile(areaPath, read, nullptr, &error);
        EXPECT_EQ(whole, offset == areas.size()) << error.toStdString();
        if (offset < areas.size()) {
            EXPECT_TRUE(
                error.startsWith(QStringLiteral("it could not be read past byte %1 (").arg(offset)))
                << error.toStdString();
        }
    }
    for (const qint64 offset : { qint64(0), qint64(2000), qint64(settings.size()) }) {
        SCOPED_TRACE(offset);
        Tvl::Testing::UnreadableBlock block(settingsPath, offset);
        const QStringList unread = Tvl::Util::unreadIniLines(settingsPath);
        const QStringList told
            = unread.filter(QStringLiteral("it could not be read past byte %1 (").arg(offset));
        EXPECT_EQ(told.size(), offset == settings.size() ? 0 : 1) << unread.join('|').toStdString();
        EXPECT_EQ(unread.size(), told.size()) << unread.join('|').toStdString();
    }
}

// A file another program cut, also while the reader holds it open, is short, not unreadable:
// the area reader refuses it for what is missing and says nothing of a failed read.
TEST(ReadFailureTest, AFileCutByAnotherProgramIsNoReadFailure)
{
    QTemporaryDir dir;
    const QByteArray areas = twoAreas(dir);
    const QString path = dir.filePath(QStringLiteral("areas.bin"));
    for (const qint64 cut : { qint64(0), qint64(30), qint64(1000) }) {
        for (const bool whileOpen : { false, true }) {
            SCOPED_TRACE(std::to_string(cut) + (whileOpen ? " while open" : ""));
            Tvl::Testing::putFileBytes(path, areas);
            QFile file(path);
            if (!whileOpen) {
                ASSERT_TRUE(QFile::resize(path, cut));
            }
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            if (whileOpen) {
                ASSERT_TRUE(QFile::resize(path, cut));
            }
            Tvl::Util::TvlGeometryCollection read;
            QString error;
            EXPECT_FALSE(Tvl::Util::readAreaFile(file, read, nullptr, &error));
            EXPECT_FALSE(error.isEmpty());
            EXPECT_FALSE(error.contains(QStringLiteral("could not be read past")))
                << error.toStdString();
        }
    }
}
