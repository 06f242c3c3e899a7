/*
 * Checks the S-57 cell reader against a saved ogrinfo listing, and the cell manager's catalogue
 * handling, cell order and background loading. The reader tests call read directly on a cell of
 * their own, while the manager tests build a catalogue with catalogOf, hand it to setCatalog and
 * let cellsInRect pick cells and, if asked, start loads. Loads finish asynchronously, so those
 * tests attach their signal spies before the query and then run the event loop through waitFor.
 * Cell states are read from the manager's own cell objects, which change as loads proceed.
 */
#include "util/ProgressDummy.h"
#include "viewlayers/enc/S57CellManager.h"
#include "viewlayers/enc/S57CellReader.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace Tvl::Enc;

namespace {

const QString CellFile = QStringLiteral(TVL_TEST_DATA_DIR "/s57/TS4TEST1.000");
const QString BrokenFile = QStringLiteral(TVL_TEST_DATA_DIR "/s57/broken.000");

// One feature as `ogrinfo -al` lists it.
struct OgrFeature
{
    QString layer;
    QString geometryKind;
    int vertices = 0;
    // Stays empty for a feature without a DEPTH line, which is how the comparison knows to leave
    // the depth out.
    QString depth;
};

// The features of ogrinfo's listing saved beside the cell, in listing order.
std::vector<OgrFeature> ogrinfoFeatures()
{
    QFile file(TVL_TEST_DATA_DIR "/s57/ogrinfo-al.txt");
    // A fatal ASSERT cannot be used in a function that returns a value, so a file that does not
    // open is only recorded here; the size check in the caller then stops the test.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<OgrFeature> result;
    const QRegularExpression header("^OGRFeature\\((\\w+)\\):");
    // The greedy group runs to the last parenthesis of the line, so for a polygon it still
    // contains the inner parentheses of its rings.
    const QRegularExpression geometry("^  (POINT|LINESTRING|POLYGON)( Z)? \\((.*)\\)$");
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (const auto m = header.match(line); m.hasMatch()) {
            // A header starts a new feature, and the geometry and depth lines after it fill the
            // newest one; the empty checks below keep back() off an empty vector.
            result.push_back({m.captured(1), {}, 0, {}});
        } else if (const auto g = geometry.match(line); g.hasMatch() && !result.empty()) {
            result.back().geometryKind = g.captured(1);
            // Commas separate the vertices, so "10 54,10.2 54" has one comma and two vertices, and
            // a POINT has none and counts as one. The comma between two rings also stands between
            // two vertices, so the sum holds for several rings too.
            result.back().vertices = g.captured(3).count(',') + 1;
        } else if (line.startsWith("  DEPTH (Real) = ") && !result.empty()) {
            // The prefix matched above is 17 characters long, so only the number's text is left.
            result.back().depth = line.mid(17);
        }
    }
    return result;
}

// Adds no behaviour; it gives the tests a manager with a public default constructor that can live
// on the stack.
class TestCellManager : public S57CellManager
{
public:
    TestCellManager() = default;
};

// Builds a catalogue from id, file name and bounds, deriving the usage band from the file name. A
// repeated id replaces the earlier entry, and the files need not exist as long as no load is asked
// for.
EncCatalog catalogOf(const std::vector<std::tuple<QString, QString, Tvl::Math::Rect2D>> &cells)
{
    EncCatalog catalog;
    catalog.addFolder("/charts", false);
    for (const auto &[id, file, bounds] : cells) {
        EncCellEntry e;
        e.id = id;
        e.fileName = file;
        e.usageBand = S57Cell::usageBandOf(file);
        e.bounds = bounds;
        catalog.cells[id] = e;
    }
    return catalog;
}

// Waits until the spy holds at least count signals in total, including those received before the
// call. Each wait runs the event loop for up to 50 ms and returns early on a signal, so 200 rounds
// give up after about 10 seconds instead of hanging.
bool waitFor(QSignalSpy &spy, int count)
{
    for (int i = 0; i < 200 && spy.count() < count; ++i)
        spy.wait(50);
    return spy.count() >= count;
}

} // namespace

TEST(S57CellReader, GivesTheFeaturesKindsAndDepthsOgrinfoLists)
{
    S57Cell cell;
    S57CellReader reader(cell, CellFile, false);
    Tvl::Util::ProgressDummy progress;
    ASSERT_TRUE(reader.read(progress));
    EXPECT_TRUE(reader.opened());
    EXPECT_EQ(cell.name, QString("TS4TEST1.000"));
    EXPECT_EQ(cell.usageBand, 4);
    // Rect2D takes left, top, right, bottom, so the larger latitude comes first.
    EXPECT_EQ(cell.bounds, Tvl::Math::Rect2D(10.0, 54.1, 10.2, 54.0));

    const auto expected = ogrinfoFeatures();
    ASSERT_EQ(expected.size(), 5u); // DSID, COALNE, DEPARE and two soundings
    // Counts the features already compared per layer: the second SOUNDG of the listing is checked
    // against list[1]. The order must therefore agree within a layer, but not between layers.
    std::map<QString, size_t> seen;
    for (const OgrFeature &o : expected) {
        if (o.layer == "DSID")
            continue;
        const auto &list = cell.data->at(o.layer);
        // Fatal, because the next line would otherwise index past the end of the list.
        ASSERT_LT(seen[o.layer], list.size());
        const S57Feature &f = list[seen[o.layer]++];
        EXPECT_EQ(f.acronym, o.layer);
        const int kind = o.geometryKind == "POINT" ? S57Feature::Point
            : o.geometryKind == "LINESTRING"       ? S57Feature::Line
                                                   : S57Feature::Area;
        EXPECT_EQ(f.geometryKind, kind) << o.layer.toStdString();
        EXPECT_EQ(static_cast<int>(f.points.size()), o.vertices) << o.layer.toStdString();
        if (!o.depth.isEmpty()) {
            EXPECT_DOUBLE_EQ(f.DEPTH, o.depth.toDouble());
            // The depth has to end up in the DEPTH field only, not as a text attribute as well.
            EXPECT_EQ(f.attributes.count("DEPTH"), 0u);
        }
        EXPECT_NE(f.id, 0u);
    }
    // The reverse check: the cell may hold nothing beyond the listing. A layer that was not
    // compared above gets a fresh count of 0 here, so a single feature in it fails the test.
    for (const auto &[layer, list] : *cell.data)
        EXPECT_EQ(list.size(), seen[layer]) << layer.toStdString();

    const S57Feature &area = cell.data->at("DEPARE").front();
    EXPECT_EQ(area.OBJL, 42);
    EXPECT_EQ(area.attributeText("DRVAL1"), QString("5"));
    // The point is the middle of the cell's bounds, with longitude as x and latitude as y.
    EXPECT_TRUE(area.path.contains(QPointF(10.1, 54.05)));
    EXPECT_EQ(area.SCAMIN, std::numeric_limits<double>::max());
    EXPECT_EQ(area.SCAMAX, 0.0);
    EXPECT_EQ(area.bounds, Tvl::Math::Rect2D(10.0, 54.1, 10.2, 54.0));
}

TEST(S57CellReader, HeaderOnlyKeepsNameAndBoundsWithoutFeatures)
{
    S57Cell cell;
    S57CellReader reader(cell, CellFile, true);
    Tvl::Util::ProgressDummy progress;
    ASSERT_TRUE(reader.read(progress));
    EXPECT_EQ(cell.name, QString("TS4TEST1.000"));
    EXPECT_FALSE(cell.bounds.isNull());
    EXPECT_GT(cell.modificationTime, 0.0);
    // Without features the map itself still exists, so it can be dereferenced.
    EXPECT_TRUE(cell.data->empty());
}

TEST(S57CellReader, FileGdalCannotOpenLeavesTheCellEmpty)
{
    S57Cell cell;
    // A leftover name shows that a failed read clears the cell rather than leaving it as it was.
    cell.name = "old";
    S57CellReader reader(cell, BrokenFile, false);
    Tvl::Util::ProgressDummy progress;
    // read returns true even though the file could not be opened, so its result alone does not
    // tell success; opened() does.
    EXPECT_TRUE(reader.read(progress));
    EXPECT_FALSE(reader.opened());
    EXPECT_TRUE(cell.name.isEmpty());
    EXPECT_TRUE(cell.fileName.isEmpty());
    EXPECT_TRUE(cell.bounds.isNull());
}

TEST(S57Cell, UsageBandFromTheThirdCharacterOfTheBaseName)
{
    struct Case { const char *path; int band; };
    // The third character counts only if it is a digit: "GB3X0001" gives 3, "GBA10001" gives 0,
    // and in "GB.000" no digit stands there, so it gives 0 as well. "ab6" shows that no extension
    // is needed.
    const Case cases[] = {{"/c/GB3X0001.000", 3}, {"/c/GB.000", 0}, {"/c/GBA10001.000", 0},
        {"/c/US5NY1CM.000", 5}, {"/c/ab6", 6}};
    for (const Case &c : cases)
        EXPECT_EQ(S57Cell::usageBandOf(c.path), c.band) << c.path;
}

TEST(S57CellManager, EqualCatalogueIsKeptUnlessForced)
{
    TestCellManager manager;
    QSignalSpy initialised(&manager, &S57CellManager::hasInitialized);
    const EncCatalog catalog = catalogOf({{"A", "/c/AA1A.000", {0, 1, 1, 0}}, {"B", "/c/BB2B.000", {1, 1, 2, 0}}});
    EXPECT_TRUE(manager.setCatalog(catalog, false));
    ASSERT_EQ(manager.cells().size(), 2u);
    EXPECT_EQ(manager.cells()[1]->index, 1);
    EXPECT_EQ(manager.cells()[1]->usageBand, 2);
    // Set by hand as a marker: it survives when the equal catalogue is ignored, and is back at
    // NotLoaded once the forced call has built new cells.
    manager.cells()[0]->loadState = S57Cell::Loaded;
    EXPECT_FALSE(manager.setCatalog(catalog, false));
    EXPECT_EQ(initialised.count(), 1);
    EXPECT_EQ(manager.cells()[0]->loadState, S57Cell::Loaded);
    EXPECT_TRUE(manager.setCatalog(catalog, true));
    EXPECT_EQ(initialised.count(), 2);
    EXPECT_EQ(manager.cells()[0]->loadState, S57Cell::NotLoaded);
    EXPECT_EQ(manager.cellByIndex(1)->name, QString("B"));
    EXPECT_EQ(manager.cellByIndex(5), nullptr);
}

TEST(S57CellManager, CellsOrderedByBandThenDistance)
{
    TestCellManager manager;
    // Three of the cells are in band 1 and near5 is in band 5. near1 surrounds the query's centre
    // (5, 5) and far1 lies out at 8 to 9, so near1 comes first; outside does not touch the query
    // and is dropped.
    manager.setCatalog(catalogOf({{"far1", "/c/XX1A.000", {8, 9, 9, 8}}, {"near5", "/c/XX5B.000", {0, 1, 1, 0}},
                                     {"near1", "/c/XX1C.000", {4, 6, 6, 4}}, {"outside", "/c/XX1D.000", {20, 21, 21, 20}}}),
        false);
    const auto cells = manager.cellsInRect(Tvl::Math::Rect2D(0, 10, 10, 0), false);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->name, QString("near1"));
    EXPECT_EQ(cells[1]->name, QString("far1"));
    EXPECT_EQ(cells[2]->name, QString("near5"));
    // With false as the second argument the query only selects cells and starts no load.
    EXPECT_EQ(manager.loadsInFlight(), 0);
}

TEST(S57CellManager, AThirdLoadWaitsWhileTwoRun)
{
    TestCellManager manager;
    const Tvl::Math::Rect2D b(10.0, 54.1, 10.2, 54.0);
    // The same file three times under three names: three cells, three loads.
    EncCatalog catalog = catalogOf({{"A", CellFile, b}});
    for (const char *id : {"B", "C"}) {
        EncCellEntry e = catalog.cells.at("A");
        e.id = id;
        // Each id moves the bounds half a degree east: B covers 10.5 to 10.7 and C covers 11.0 to
        // 11.2. All three stay inside the query below.
        e.bounds = Tvl::Math::Rect2D(10.0 + (id[0] - 'A') * 0.5, 54.1, 10.2 + (id[0] - 'A') * 0.5, 54.0);
        catalog.cells[id] = e;
    }
    manager.setCatalog(catalog, false);
    // Must be attached before the query starts the loads, or the counts waited for below could
    // fall short.
    QSignalSpy loaded(&manager, &S57CellManager::cellLoaded);
    const auto cells = manager.cellsInRect(Tvl::Math::Rect2D(9.0, 60.0, 12.0, 50.0), true);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(manager.loadsInFlight(), 2);
    EXPECT_EQ(cells[0]->loadState, S57Cell::Loading);
    EXPECT_EQ(cells[1]->loadState, S57Cell::Loading);
    EXPECT_EQ(cells[2]->loadState, S57Cell::NotLoaded);
    ASSERT_TRUE(waitFor(loaded, 1));
    // One load has finished and freed a place, so after repeating the query the waiting cell is
    // Loading. The pointers from the first query show it, as they refer to the same cells.
    manager.cellsInRect(Tvl::Math::Rect2D(9.0, 60.0, 12.0, 50.0), true);
    EXPECT_EQ(cells[2]->loadState, S57Cell::Loading);
    // The count is a total, so this waits for two more results after the first.
    ASSERT_TRUE(waitFor(loaded, 3));
    EXPECT_EQ(manager.loadsInFlight(), 0);
    // All three share the file: each result goes to the first cell of that name.
    EXPECT_EQ(loaded.at(0).at(0).toString(), CellFile);
    const S57Cell_Ptr first = manager.cells()[0];
    EXPECT_EQ(first->loadState, S57Cell::Loaded);
    EXPECT_EQ(first->index, 0);
    EXPECT_EQ(first->data->at("SOUNDG").size(), 2u);
    // Loading fills the data but leaves viewBounds unset.
    EXPECT_TRUE(first->viewBounds.isNull());
}

TEST(S57CellManager, ACellGdalCannotOpenFailsAndIsReportedOnce)
{
    TestCellManager manager;
    manager.setCatalog(catalogOf({{"X", BrokenFile, {0, 1, 1, 0}}}), false);
    QSignalSpy loaded(&manager, &S57CellManager::cellLoaded);
    QSignalSpy failed(&manager, &S57CellManager::cellFailed);
    manager.cellsInRect(Tvl::Math::Rect2D(0, 1, 1, 0), true);
    // cellLoaded is emitted for a failed load too, so it marks the end of a load and not its
    // success.
    ASSERT_TRUE(waitFor(loaded, 1));
    EXPECT_EQ(manager.cells()[0]->loadState, S57Cell::Failed);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), BrokenFile);
    EXPECT_TRUE(failed.at(0).at(1).toString().contains(BrokenFile));
    // Not loaded again, not reported again, also after the list is rebuilt.
    manager.cellsInRect(Tvl::Math::Rect2D(0, 1, 1, 0), true);
    EXPECT_EQ(manager.loadsInFlight(), 0);
    // Forced, since an equal catalogue would otherwise be ignored and the Failed cell kept.
    manager.setCatalog(manager.catalog(), true);
    manager.cellsInRect(Tvl::Math::Rect2D(0, 1, 1, 0), true);
    // After the rebuild a second cellLoaded arrives, while cellFailed stays at one: the report is
    // held back per file even though the cell object is new.
    ASSERT_TRUE(waitFor(loaded, 2));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(manager.cells()[0]->loadState, S57Cell::Failed);
}
