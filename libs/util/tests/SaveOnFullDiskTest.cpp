#include "math/PolyLine3D.h"
#include "util/KmlGroundOverlay.h"
#include "util/PointsXyz.h"
#include "util/TextFiles.h"
#include "util/WorldFile.h"
#include "util/areas/AreaFile.h"
#include "util/areas/TvlGeometryCollection.h"

#include "testing/FullDisk.h"

#include <QDateTime>
#include <QImage>

#include <gtest/gtest.h>

using namespace Tvl::Util;
using Tvl::Math::Point3D;
using Tvl::Testing::SaveOver;
using Tvl::Testing::saveOverOnFullDisks;

// Each saved over a file of known bytes on a full disk: the old file and a reason, or the new
// file whole; with room, the new file. The small files fit a page, the others do not.
TEST(SaveOnFullDiskTest, UtilSaversKeepTheOldFileOrWriteTheNewOneWhole)
{
    Tvl::Math::PolyLine3D line;
    for (int i = 0; i < 400; ++i)
        line.addPoint(Point3D(500000.0 + i, 6000000.0 - i, -0.5 * i));
    // Not one run of equal pixels: more than a page as PNG.
    QImage picture(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 37 + y * 11) & 0xff, (x * y) & 0xff, (x ^ y) * 5 & 0xff));
    TvlGeometryCollection areas;
    for (int32_t id = 1; id <= 20; ++id) {
        GeometryEntry entry;
        entry.id = id;
        entry.name = QStringLiteral("area %1").arg(id);
        entry.time = QDateTime::fromMSecsSinceEpoch(1766000000000 + id, Qt::UTC);
        entry.line = line;
        areas.append(entry);
    }
    const struct
    {
        const char *name;
        SaveOver save;
        bool fitsAPage;
    } writers[] = {
        { "world file",
            [](const QString &path, QString *reason) {
                return writeWorldFile(path, 1000.0, 2000.0, 0.5, 0.5, 10.0, reason);
            },
            true },
        { "KML overlay",
            [](const QString &path, QString *reason) {
                return writeKmlGroundOverlay(
                    path, QStringLiteral("chart.png"), 52.1, 5.2, 52.0, 5.1, 0.0, reason);
            },
            true },
        { "XYZ points",
            [&](const QString &path, QString *reason) {
                return writePointsXyz(path, line, 3, reason);
            },
            false },
        { "area file",
            [&](const QString &path, QString *reason) {
                return writeAreaFile(path, areas, nullptr, reason);
            },
            false },
        { "image with world file (view export)",
            [&](const QString &path, QString *reason) {
                return saveImageWithWorldFile(picture, path, QStringLiteral("PNG"), false, 0.0, 0.0,
                    1.0, 1.0, 0.0, reason);
            },
            false },
        { "file bytes (GPX export)",
            [](const QString &path, QString *reason) {
                const bool saved = writeFileBytes(QByteArray(6000, 'g'), path);
                if (!saved)
                    *reason = QStringLiteral("not written");
                return saved;
            },
            false },
    };
    for (const auto &writer : writers) {
        SCOPED_TRACE(writer.name);
        const QByteArray saved = saveOverOnFullDisks(writer.save, QStringLiteral("saved.file"));
        EXPECT_EQ(saved.size() <= 4096, writer.fitsAPage) << saved.size();
    }
}
