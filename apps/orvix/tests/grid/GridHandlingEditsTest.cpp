#include "onlinegrid/GridHandling.h"

#include "data/results/PingResult.h"
#include "decode/gsf/GsfWriter.h"
#include "grid/Grid.h"
#include "grid/GridFile.h"
#include "grid/GridLayerKind.h"
#include "grid/Partition.h"
#include "grid/cells/Cell.h"
#include "decode/gsf/GsfRecords.h"
#include "grid/LayerCells.h"
#include "math/PolyLine3D.h"

#include <QComboBox>
#include <QStringList>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cfloat>

using namespace Tvl;

namespace {

Data::PingResult pingOf(std::initializer_list<Math::Point3D> points)
{
    Data::PingResult ping;
    for (const Math::Point3D &p : points) {
        Data::PingBeam beam;
        beam.easting = p.x;
        beam.northing = p.y;
        beam.height = p.z;
        ping.beams.push_back(beam);
    }
    return ping;
}

Math::PolyLine3D square(double x0, double y0, double x1, double y1, double z = 0.0)
{
    Math::PolyLine3D line;
    line.addPoint(Math::Point3D(x0, y0, z));
    line.addPoint(Math::Point3D(x1, y0, z));
    line.addPoint(Math::Point3D(x1, y1, z));
    line.addPoint(Math::Point3D(x0, y1, z));
    return line;
}

class GridHandlingEditsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QObject::connect(&handling, &GridHandling::hasChanged,
            [this](int change) { changes.push_back(change); });
        ASSERT_TRUE(handling.openGridFile(path("online.grid"), false));
        // Four 1 m cells with means 1, 2, 3 and 4 inside one 2 m cell.
        handling.addPingResult(pingOf({ { 0.5, 0.5, 1.0 }, { 1.5, 0.5, 2.0 }, { 0.5, 1.5, 3.0 },
                                   { 1.5, 1.5, 4.0 } }),
            0, -1, -1, -1);
        // The new file's announcement belongs to the set-up.
        changes.clear();
    }
    QString path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }
    QVector<double> values(std::initializer_list<Math::Point3D> points, int layer = 0)
    {
        return handling.gridValuesForPing(pingOf(points), layer);
    }

    QTemporaryDir folder;
    GridHandling handling;
    std::vector<int> changes;
};

} // namespace

TEST_F(GridHandlingEditsTest, NewPathOnlySavesUnderIt)
{
    GridSetup setup = GridHandling::setupForPath(path("renamed.grid"));
    setup.layers = handling.layerDefinitions().layers;
    ASSERT_TRUE(handling.applyGridSetup(setup, nullptr));
    EXPECT_EQ(changes, std::vector<int> { GridHandling::FileChanged });
    EXPECT_EQ(path("renamed.grid"), handling.gridFile());
    Grid::Grid back;
    ASSERT_TRUE(Grid::GridFile(back).read(path("renamed.grid")));
    EXPECT_EQ(1.0, back.cellSize());
    EXPECT_EQ(1, back.layer(0)->partitionCount());
}

TEST_F(GridHandlingEditsTest, NewCellSizeMergesTheCells)
{
    GridSetup setup = GridHandling::setupForPath(handling.gridFile());
    setup.layers = handling.layerDefinitions().layers;
    setup.cellSize = 2.0;
    ASSERT_TRUE(handling.applyGridSetup(setup, nullptr));
    ASSERT_EQ(1u, changes.size());
    EXPECT_EQ(GridHandling::CellSizeChanged | GridHandling::FileChanged, changes.front());
    handling.lock();
    EXPECT_EQ(2.0, handling.grid().cellSize());
    handling.unlock();
    // (1 + 2 + 3 + 4) / 4.
    EXPECT_EQ(values({ { 1.0, 1.0, 0.0 } }), QVector<double> { 2.5 });
}

TEST_F(GridHandlingEditsTest, LayersAreRenamedRemovedAndAdded)
{
    GridSetup setup = GridHandling::setupForPath(handling.gridFile());
    Grid::GridLayerDefinitionList layers = handling.layerDefinitions().layers;
    QVector<Grid::GridLayerDefinition> entries = layers.entries();
    ASSERT_EQ(3, entries.size());
    entries[0].name = QStringLiteral("Survey");
    Grid::GridLayerDefinition design;
    design.name = QStringLiteral("Design");
    design.layerKind = 4;
    design.cellKind = 2;
    entries.append(design);
    setup.layers = Grid::GridLayerDefinitionList(entries);
    ASSERT_TRUE(handling.applyGridSetup(setup, nullptr));
    EXPECT_EQ(changes, std::vector<int> { GridHandling::Layers });
    GridInfo info = handling.layerDefinitions();
    ASSERT_EQ(4, info.layers.size());
    EXPECT_EQ(QStringLiteral("Survey"), info.layers.at(0).name);
    EXPECT_EQ(QStringLiteral("Design"), info.layers.at(3).name);

    entries = info.layers.entries();
    for (auto &entry : entries) {
        entry.flags |= 0x1;
    }
    entries[3].flags |= 0x2;
    setup.layers = Grid::GridLayerDefinitionList(entries);
    ASSERT_TRUE(handling.applyGridSetup(setup, nullptr));
    EXPECT_EQ(3, handling.layerDefinitions().layers.size());
}

TEST_F(GridHandlingEditsTest, EraseWholeLayersOrInsideAnArea)
{
    ASSERT_TRUE(handling.eraseArea({ 0 }, square(0.0, 0.0, 1.0, 2.0), 0.0, 0.0, nullptr));
    EXPECT_EQ(changes, std::vector<int> { GridHandling::AreaErased });
    EXPECT_EQ(values({ { 0.5, 0.5, 0.0 }, { 1.5, 0.5, 0.0 }, { 0.5, 1.5, 0.0 }, { 1.5, 1.5, 0.0 } }),
        (QVector<double> { DBL_MAX, 2.0, DBL_MAX, 4.0 }));
    ASSERT_TRUE(handling.eraseArea({ 0 }, Math::PolyLine3D(), 0.0, 0.0, nullptr));
    EXPECT_EQ(values({ { 1.5, 0.5, 0.0 }, { 1.5, 1.5, 0.0 } }), (QVector<double> { DBL_MAX, DBL_MAX }));
    // The file was saved.
    Grid::Grid back;
    ASSERT_TRUE(Grid::GridFile(back).read(handling.gridFile()));
    handling.lock();
    EXPECT_EQ(handling.grid().layer(0)->partitionCount(), back.layer(0)->partitionCount());
    handling.unlock();
}

TEST_F(GridHandlingEditsTest, FillWithAHeightOrTheOutline)
{
    ASSERT_TRUE(handling.fillDesign(1, -7.0, square(10.0, 10.0, 12.0, 12.0), 0.0, nullptr));
    EXPECT_EQ(changes, std::vector<int> { GridHandling::Imported });
    EXPECT_EQ(values({ { 10.5, 10.5, 0.0 }, { 11.5, 11.5, 0.0 } }, 1),
        (QVector<double> { -7.0, -7.0 }));
    // The outline's own heights: a plane rising 1 per metre to the north.
    Math::PolyLine3D sloped;
    sloped.addPoint(Math::Point3D(20.0, 20.0, 20.0));
    sloped.addPoint(Math::Point3D(24.0, 20.0, 20.0));
    sloped.addPoint(Math::Point3D(24.0, 24.0, 24.0));
    sloped.addPoint(Math::Point3D(20.0, 24.0, 24.0));
    ASSERT_TRUE(handling.fillDesign(2, DBL_MAX, sloped, 0.0, nullptr));
    const QVector<double> filled = values({ { 22.5, 20.5, 0.0 }, { 22.5, 23.5, 0.0 } }, 2);
    EXPECT_NEAR(20.5, filled[0], 1e-9);
    EXPECT_NEAR(23.5, filled[1], 1e-9);
}

TEST_F(GridHandlingEditsTest, ImportOfPointFiles)
{
    EXPECT_FALSE(handling.importFiles({}, nullptr, 0, false, false, Math::PolyLine3D(), false));
    QByteArray text("x,y,z\r\n");
    for (int i = 0; i < 10; ++i)
        text += QByteArray::number(100.5 + i) + " 200.5 -" + QByteArray::number(i) + "\r\n";
    QFile file(path("points.xyz"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    ASSERT_TRUE(handling.importFiles({ path("points.xyz"), path("missing.xyz") }, nullptr, 0,
        false, false, Math::PolyLine3D(), false));
    EXPECT_EQ(changes, std::vector<int> { GridHandling::Imported });
    EXPECT_EQ(values({ { 100.5, 200.5, 0.0 }, { 109.5, 200.5, 0.0 } }),
        (QVector<double> { 0.0, -9.0 }));

    QFile junk(path("junk.bin"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(64, '\x01'));
    junk.close();
    EXPECT_FALSE(handling.importFiles(
        { path("junk.bin") }, nullptr, 0, false, false, Math::PolyLine3D(), false));
}

namespace {

// One GSF ping of one beam straight below 3 E 52 N, 12.5 m deep.
bool writeGeographicFile(const QString &path)
{
    Decode::Gsf::SwathPing ping;
    ping.seconds = 1600000000;
    ping.longitude = 3.0;
    ping.latitude = 52.0;
    ping.numberOfBeams = 1;
    ping.depth = { 12.5 };
    ping.acrossTrack = { 0.0 };
    ping.alongTrack = { 0.0 };
    ping.beamAngle = { 0.0 };
    ping.mrAmplitude = { 0.0 };
    ping.beamFlags = { 0 };
    Decode::Gsf::GsfWriter writer;
    return writer.open(path) && writer.writePing(ping) && writer.close();
}

} // namespace

TEST_F(GridHandlingEditsTest, GeographicPointFileWithoutACrsIsRefused)
{
    ASSERT_TRUE(writeGeographicFile(path("geographic.gsf")));
    EXPECT_FALSE(handling.importFiles(
        { path("geographic.gsf") }, nullptr, 0, false, false, Math::PolyLine3D(), false));
    // Degrees are no metres: nothing lands at E 3, N 52.
    EXPECT_EQ(values({ { 3.0, 52.0, 0.0 } }), (QVector<double> { DBL_MAX }));
}

TEST_F(GridHandlingEditsTest, GeographicPointFileIsProjectedIntoTheGridsCrs)
{
    ASSERT_TRUE(writeGeographicFile(path("geographic.gsf")));
    struct Case
    {
        const char *name;
        Math::CRSDef crs;
        bool imported;
        Math::Point3D sounding; // where the beam lands
    };
    // cs2cs +proj=longlat +datum=WGS84 +to EPSG:32631 of 3 E 52 N: 500000.0000 5761038.2126.
    const Case cases[] = { { "no CRS", Math::CRSDef(), false, { 3.0, 52.0, 0.0 } },
        { "UTM 31 N", Math::CRSDef(32631), true, { 500000.0, 5761038.2126, 0.0 } } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList refused;
        EXPECT_EQ(handling.importFiles({ path("geographic.gsf") }, nullptr, 1, false, false,
                      Math::PolyLine3D(), false, c.crs, &refused),
            c.imported);
        EXPECT_EQ(refused.size(), c.imported ? 0 : 1);
        if (!c.imported) {
            EXPECT_TRUE(refused.value(0).startsWith(QStringLiteral("geographic.gsf: "))) << refused.value(0).toStdString();
        }
        EXPECT_EQ(values({ c.sounding }, 1), (QVector<double> { c.imported ? -12.5 : DBL_MAX }));
        EXPECT_EQ(values({ { 3.0, 52.0, 0.0 } }, 1), (QVector<double> { DBL_MAX }));
    }
}

// Two beams at one spot, intensities 10 (accepted) and 90 (flagged): the depth layer counts the
// rejected one as rejected, the intensity layer takes only the accepted one (count 1, mean 10).
TEST_F(GridHandlingEditsTest, AnImportsRejectedSoundingsStayOutOfTheIntensityLayer)
{
    Decode::Gsf::SwathPing ping;
    ping.seconds = 1600000000;
    ping.longitude = 3.0;
    ping.latitude = 52.0;
    ping.numberOfBeams = 2;
    ping.depth = { 12.5, 12.5 };
    ping.acrossTrack = { 0.0, 0.0 };
    ping.alongTrack = { 0.0, 0.0 };
    ping.beamAngle = { 0.0, 0.0 };
    ping.mrAmplitude = { 10.0, 90.0 };
    ping.beamFlags = { 0, Decode::Gsf::BeamFlagIgnore };
    {
        Decode::Gsf::GsfWriter writer;
        ASSERT_TRUE(writer.open(path("flagged.gsf")) && writer.writePing(ping) && writer.close());
    }
    const int32_t intensity = handling.indexOfLayerKind(Grid::LayerIntensity);
    ASSERT_GE(intensity, 0);
    ASSERT_TRUE(handling.importFiles({ path("flagged.gsf") }, nullptr, 0, false, false,
        Math::PolyLine3D(), false, Math::CRSDef(32631)));
    // cs2cs +proj=longlat +datum=WGS84 +to EPSG:32631 of 3 E 52 N: 500000.0000 5761038.2126.
    const Math::Point3D spot(500000.0, 5761038.2126, 0.0);
    EXPECT_EQ(values({ spot }, intensity), (QVector<double> { 10.0 }));
    handling.lock();
    const Grid::LayerCells *layer = handling.grid().layer(intensity);
    ASSERT_NE(layer, nullptr);
    uint32_t cells = 0;
    uint32_t soundings = 0;
    for (const auto &partition : layer->partitions())
        for (int32_t i = 0; i < Grid::Partition::CellCount; ++i)
            if (const std::shared_ptr<Grid::Cell> cell = partition.second->cell(i)) {
                cells += cell->count() > 0 ? 1u : 0u;
                soundings += cell->count();
            }
    handling.unlock();
    EXPECT_EQ(cells, 1u);
    EXPECT_EQ(soundings, 1u);
}

TEST_F(GridHandlingEditsTest, LayerComboBox)
{
    QComboBox box;
    handling.fillLayerComboBox(box, 2);
    ASSERT_EQ(3, box.count());
    EXPECT_EQ(QStringLiteral("Default"), box.itemText(0));
    EXPECT_EQ(2, box.currentIndex());
    EXPECT_EQ(2, box.currentData().toInt());
    EXPECT_EQ(1, box.itemData(0, Qt::UserRole + 1).toInt());
    handling.fillLayerComboBox(box, 7);
    EXPECT_EQ(0, box.currentIndex());
}
