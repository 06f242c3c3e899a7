#include "geodesy/GeodeticReader.h"
#include "geodesy/GdalDatasetPtr.h"
#include "geodesy/OgrConversions.h"
#include "util/WorldFile.h"

#include <QImage>

#include <gdal_priv.h>

#include "GdalFileTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

using namespace Tvl::GDALWrapper;
using Tvl::Math::Point3D;

namespace {

using Dataset = GdalDatasetPtr;

// A small one-band GeoTIFF with the given coefficients and, when non-zero, an EPSG system.
Dataset createGeoTiff(const QString &path, const std::array<double, 6> &coefficients, int epsg)
{
    GDALDriver *driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    if (driver == nullptr)
        return Dataset();
    Dataset dataset(driver->Create(path.toUtf8().constData(), 4, 2, 1, GDT_Byte, nullptr));
    if (!dataset)
        return dataset;
    std::array<double, 6> copy = coefficients;
    dataset->SetGeoTransform(copy.data());
    if (epsg != 0)
        dataset->SetProjection(epsgToWkt(epsg).toUtf8().constData());
    return dataset;
}

void expectPoint(const Point3D &got, double x, double y)
{
    EXPECT_NEAR(got.x, x, 1e-9);
    EXPECT_NEAR(got.y, y, 1e-9);
    EXPECT_EQ(got.z, 0.0);
}

using GeodeticReaderTest = GdalFileTest;

} // namespace

TEST_F(GeodeticReaderTest, NorthUpGeoTiff)
{
    const QString path = file("north.tif");
    ASSERT_TRUE(createGeoTiff(path, { 1000.0, 0.5, 0.0, 2000.0, 0.0, -0.5 }, 32631));

    const GeodeticReader reader(path);
    ASSERT_TRUE(reader.isOk());
    EXPECT_EQ(reader.path(), path);
    EXPECT_TRUE(reader.hasProjection());
    EXPECT_EQ(reader.epsgCode(), 32631);
    double x = 0, y = 0, w = 0, h = 0, angle = -1;
    EXPECT_TRUE(reader.georeference(x, y, w, h, angle));
    EXPECT_EQ(x, 1000.0);
    EXPECT_EQ(y, 2000.0);
    EXPECT_EQ(w, 0.5);
    EXPECT_EQ(h, -0.5);
    EXPECT_EQ(angle, 0.0);

    expectPoint(reader.pixelToWorld(0, 0), 1000.0, 2000.0);
    expectPoint(reader.pixelToWorld(4, 2), 1002.0, 1999.0);
    expectPoint(reader.pixelToWorld(0.5, 0.5), 1000.25, 1999.75);

    const Tvl::Math::OrientedBox2D box = reader.footprint(4, 2);
    expectPoint(box.center(), 1001.0, 1999.5);
    EXPECT_DOUBLE_EQ(box.width(), 2.0);
    EXPECT_DOUBLE_EQ(box.length(), 1.0);
    EXPECT_DOUBLE_EQ(box.heading(), 0.0);
    expectPoint(box.topLeft(), 1000.0, 2000.0);
}

TEST_F(GeodeticReaderTest, RotatedRasterDecomposesAndCoversItsPixels)
{
    // Pixels of 2 m turned 30 degrees clockwise: A = 2 cos 30, D = -2 sin 30, B = -2 sin 30,
    // E = -2 cos 30.
    const double c = 2.0 * std::sqrt(3.0) / 2.0;
    const QString path = file("turned.tif");
    ASSERT_TRUE(createGeoTiff(path, { 100.0, c, -1.0, 200.0, -1.0, -c }, 0));

    const GeodeticReader reader(path);
    ASSERT_TRUE(reader.isOk());
    EXPECT_FALSE(reader.hasProjection());
    EXPECT_EQ(reader.epsgCode(), 0);
    double x = 0, y = 0, w = 0, h = 0, angle = 0;
    EXPECT_TRUE(reader.georeference(x, y, w, h, angle));
    EXPECT_NEAR(w, 2.0, 1e-12);
    EXPECT_NEAR(h, -2.0, 1e-12);
    EXPECT_NEAR(angle, 30.0, 1e-9);

    expectPoint(reader.pixelToWorld(0, 0), 100.0, 200.0);
    expectPoint(reader.pixelToWorld(1, 1), 100.0 + c - 1.0, 200.0 - 1.0 - c);

    // The top row lies ahead along the heading, the first column on the left: the front left
    // corner is the top-left pixel's corner.
    const Tvl::Math::OrientedBox2D box = reader.footprint(4, 2);
    EXPECT_NEAR(box.width(), 8.0, 1e-9);
    EXPECT_NEAR(box.length(), 4.0, 1e-9);
    EXPECT_NEAR(box.heading(), 30.0, 1e-9);
    const Point3D corner = box.topLeft();
    EXPECT_NEAR(corner.x, 100.0, 1e-9);
    EXPECT_NEAR(corner.y, 200.0, 1e-9);

    // Two by one pixels from column 2, row 1: their corner is 2 (A, D) + 1 (B, E) from the
    // origin.
    const Tvl::Math::OrientedBox2D block = reader.blockFootprint(2, 1, 2, 1);
    EXPECT_NEAR(block.width(), 4.0, 1e-9);
    EXPECT_NEAR(block.length(), 2.0, 1e-9);
    EXPECT_NEAR(block.topLeft().x, 100.0 + 2.0 * c - 1.0, 1e-9);
    EXPECT_NEAR(block.topLeft().y, 200.0 - 2.0 - c, 1e-9);
}

TEST_F(GeodeticReaderTest, WorldFileOriginIsThePixelCorner)
{
    // The world file names the centre of the top-left pixel; GDAL's origin is its corner.
    const QString image = file("grid.png");
    QImage pixels(4, 2, QImage::Format_RGB32);
    pixels.fill(Qt::gray);
    ASSERT_TRUE(pixels.save(image, "PNG"));
    ASSERT_TRUE(Tvl::Util::writeWorldFile(file("grid.wld"), 1000.0, 2000.0, 0.5, 0.5, 0.0));

    const GeodeticReader reader(image);
    ASSERT_TRUE(reader.isOk());
    expectPoint(reader.pixelToWorld(0, 0), 999.75, 2000.25);
    expectPoint(reader.pixelToWorld(0.5, 0.5), 1000.0, 2000.0);
}

TEST_F(GeodeticReaderTest, FileWithoutGeoreference)
{
    const QString image = file("plain.png");
    QImage pixels(4, 2, QImage::Format_RGB32);
    pixels.fill(Qt::white);
    ASSERT_TRUE(pixels.save(image, "PNG"));

    const GeodeticReader reader(image);
    EXPECT_FALSE(reader.isOk());
    EXPECT_FALSE(reader.hasGeoreference());
    EXPECT_FALSE(reader.hasProjection());
    double x = 1, y = 1, w = 1, h = 1, angle = 1;
    EXPECT_FALSE(reader.georeference(x, y, w, h, angle));
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(w, 0.0);
    EXPECT_EQ(h, 0.0);
    EXPECT_EQ(angle, 0.0);
}

TEST_F(GeodeticReaderTest, UnreadableFileKeepsPathAndZeros)
{
    const QString path = file("missing.tif");
    const GeodeticReader reader(path);
    EXPECT_FALSE(reader.isOk());
    EXPECT_EQ(reader.path(), path);
    EXPECT_FALSE(reader.hasGeoreference());
    for (double c : reader.geoTransform())
        EXPECT_EQ(c, 0.0);
    expectPoint(reader.pixelToWorld(3, 4), 0.0, 0.0);
}

TEST_F(GeodeticReaderTest, OpenDatasetStaysTheCallers)
{
    const QString path = file("open.tif");
    Dataset dataset = createGeoTiff(path, { 10.0, 1.0, 0.0, 20.0, 0.0, -1.0 }, 4326);
    ASSERT_TRUE(dataset);

    const GeodeticReader reader(dataset.get());
    ASSERT_TRUE(reader.isOk());
    EXPECT_EQ(reader.path(), path);
    EXPECT_EQ(reader.epsgCode(), 4326);
    expectPoint(reader.pixelToWorld(2, 1), 12.0, 19.0);
    // Still open and usable after the reader is gone.
    EXPECT_EQ(dataset->GetRasterXSize(), 4);

    const GeodeticReader none(static_cast<GDALDataset *>(nullptr));
    EXPECT_FALSE(none.isOk());
    EXPECT_TRUE(none.path().isEmpty());
}
