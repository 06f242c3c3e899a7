#include "data/results/PingBeam.h"
#include "data/results/PingResult.h"
#include "decode/formats/FieldDef.h"
#include "decode/formats/FormatDef.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/export/CreateGridExporter.h"
#include "grid/export/GridExportSettings.h"
#include "grid/export/IGridExporter.h"
#include "grid/export/IPingDataProvider.h"
#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"

#include <QFile>
#include <QMetaType>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::Grid;
using namespace Tvl::Grid::Export;
using Tvl::Decode::Fmt::FieldDef;
using Tvl::Decode::Fmt::FormatDef;

namespace {

Tvl::Data::PingBeam sounding(double x, double y, double z, double time = 0.0)
{
    Tvl::Data::PingBeam beam;
    beam.easting = x;
    beam.northing = y;
    beam.height = z;
    beam.time = time;
    return beam;
}

class PingsProvider : public IPingDataProvider
{
public:
    std::shared_ptr<Tvl::Sp::PingResultIterator> pingsInArea(const Tvl::Math::OrientedBox2D &) override
    {
        return nullptr;
    }
    void visitPings(const Tvl::Math::OrientedBox2D &, const PingVisitor &visit) override { visit(ping); }
    Tvl::Data::PingResult ping;
};

FieldDef field(int item, int dataType, const char *format, int option = 0)
{
    FieldDef f;
    f.FieldType = item;
    f.DataType = dataType;
    f.FormatString = QString::fromLatin1(format);
    f.FieldOption = option;
    return f;
}

class UserDefinedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.OutputFile = dir.filePath(QStringLiteral("grid.txt"));
        settings.ExportKML = false;
        format.Separator = QStringLiteral(",");
        format.Terminator.clear();
    }

    void add(double x, double y, double z, double time = 0.0)
    {
        grid.layer(0)->addValue(sounding(x, y, z, time));
        provider.ping.beams.push_back(sounding(x, y, z, time));
    }

    QByteArray exportWith(IPingDataProvider *withProvider = nullptr)
    {
        settings.setUserFormat(format);
        auto exporter = createGridExporter(QStringLiteral("TARVELIN - USER-DEFINED"));
        EXPECT_EQ(exporter->init(settings, withProvider), IGridExporter::InitReady);
        EXPECT_TRUE(exporter->run(grid, {}, QString(), nullptr));
        QFile file(settings.OutputFile);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QTemporaryDir dir;
    GridExportSettings settings;
    FormatDef format;
    Grid grid;
    PingsProvider provider;
};

} // namespace

TEST_F(UserDefinedTest, CentreAndMeanWithTheDefaultTerminator)
{
    add(1000.3, 2000.7, -5.0);
    add(1000.4, 2000.6, -6.0);
    format.fields = { field(1001, QMetaType::Double, "%.2f"), field(1002, QMetaType::Double, "%.2f"),
        field(1003, QMetaType::Double, "%.2f") };
    EXPECT_EQ(exportWith(), QByteArray("1000.50,2000.50,-5.50\r\n"));
}

TEST_F(UserDefinedTest, HeaderScaleOffsetAndStatistics)
{
    add(1000.3, 2000.7, -5.0);
    add(1000.4, 2000.6, -6.0);
    format.headerLines = QStringList { QStringLiteral("X;N;Neg") };
    format.Separator = QStringLiteral(";");
    format.Terminator = QStringLiteral("\n");
    FieldDef negated = field(1003, QMetaType::Double, "%.2f");
    negated.ScaleFactor = -1.0;
    FieldDef offset = field(1004, QMetaType::Double, "%.1f");
    offset.CmO = 10.0;
    format.fields = { field(1001, QMetaType::Double, "%.1f"), field(1006, QMetaType::Double, "%.0f"),
        negated, offset, field(1013, QMetaType::Double, "%.1f"), field(1099, QMetaType::Double, "%.0f") };
    EXPECT_EQ(exportWith(), QByteArray("X;N;Neg\n1000.5;2;5.50;5.0;1.0;0\n"));
}

TEST_F(UserDefinedTest, OutputCoordinatesWithoutReferenceSystemAreZero)
{
    add(1000.3, 2000.7, -5.0);
    format.fields = { field(1001, QMetaType::Double, "%.2f", 2), field(1003, QMetaType::Double, "%.2f", 2) };
    EXPECT_EQ(exportWith(), QByteArray("0.00,-5.00\r\n"));
}

TEST_F(UserDefinedTest, Wgs84CoordinatesOfTheCellCentre)
{
    // The first value centres partition (0, 0) on the nearest multiple of 128 m; the cell centre
    // is then 602972.5 5762100.5, which cs2cs EPSG:32631 EPSG:4326 puts at 52.000000181 N
    // 4.499992989 E.
    add(602972.9817, 5762100.4897, -5.0);
    settings.OutputCRS = Tvl::Math::CRSDef(32631);
    format.fields = { field(1001, QMetaType::Double, "%.3f"), field(1002, QMetaType::Double, "%.3f"),
        field(1001, QMetaType::Double, "%.9f", 2), field(1002, QMetaType::Double, "%.9f", 2) };
    const QList<QByteArray> values = exportWith().trimmed().split(',');
    ASSERT_EQ(values.size(), 4);
    EXPECT_EQ(values[0], QByteArray("602972.500"));
    EXPECT_EQ(values[1], QByteArray("5762100.500"));
    EXPECT_NEAR(values[2].toDouble(), 4.499992989, 1e-9);
    EXPECT_NEAR(values[3].toDouble(), 52.000000181, 1e-9);
}

TEST_F(UserDefinedTest, DatesTimesAndShoalestFromTheSoundings)
{
    // 2021-03-04 05:06:07 and 05:36:07 UTC (python3 datetime(...).timestamp()).
    add(1000.3, 2000.7, -5.0, 1614834367.0);
    add(1000.4, 2000.6, -4.0, 1614836167.0);
    format.Separator = QStringLiteral(" ");
    format.fields = { field(1014, QMetaType::QDate, "yyyy-MM-dd"), field(1017, QMetaType::QTime, "hh:mm:ss"),
        field(1021, QMetaType::Double, "%.1f"), field(1019, QMetaType::Double, "%.1f"),
        field(101, QMetaType::QString, "end") };
    EXPECT_EQ(exportWith(&provider), QByteArray("2021-03-04 05:06:07 30.0 1000.4 end\r\n"));
}

TEST_F(UserDefinedTest, WithoutProviderTimesAndShoalestAreZero)
{
    add(1000.3, 2000.7, -5.0, 1614834367.0);
    format.fields = { field(1021, QMetaType::Double, "%.1f"), field(1019, QMetaType::Double, "%.1f"),
        field(1020, QMetaType::Double, "%.1f") };
    EXPECT_EQ(exportWith(), QByteArray("0.0,0.0,0.0\r\n"));
}

TEST_F(UserDefinedTest, ReferenceAndIntensityCells)
{
    add(1000.3, 2000.7, -5.0);
    add(1001.3, 2000.7, -3.0);
    grid.layer(1)->addValue(sounding(1000.5, 2000.5, -5.5));
    grid.layer(3)->addValue(sounding(1000.5, 2000.5, 42.0));
    settings.LayerID2 = 1;
    settings.LayerIntensityID = 3;
    format.fields = { field(1010, QMetaType::Double, "%.2f"), field(1011, QMetaType::Double, "%.2f"),
        field(1012, QMetaType::Double, "%.2f"), field(1018, QMetaType::Double, "%.1f") };
    EXPECT_EQ(exportWith(), QByteArray("-5.50,0.50,-0.50,42.0\r\n0.00,0.00,0.00,0.0\r\n"));
}
