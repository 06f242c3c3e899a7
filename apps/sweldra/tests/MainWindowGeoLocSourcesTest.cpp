// The geo-locator commands that take their shapes from the grid, from files and from the
// grid's own findings, run through their menu entries on the Harbour line project.

#include "SweldraProjectMaker.h"

#include "areas/GridFeatureDef.h"
#include "decode/widgets/cad/DiaImportCad.h"
#include "geodesy/GdalData.h"
#include "grid/Grid.h"
#include "gridtools/widgets/GridToolCommands.h"
#include "math/CRSDef.h"
#include "math/PolyLine3D.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "planning/geolocators/GeoLocator.h"
#include "project/ProjectManagement.h"
#include "shell/MainWindow.h"
#include "testing/YesNoPrompt.h"
#include "surveyconfig/svp/SvpProfile.h"
#include "surveyconfig/svp/SvpProfileCollection.h"
#include "testing/OgrInfo.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;

// Works the modal windows that open while it lives: a message box keeps its text and is
// answered with the button of the given text, a file dialog gets the file (and the name filter
// that ends as given), any other dialog goes to the callback.
class ModalWork
{
public:
    explicit ModalWork(QString button, QString file = QString(), QString filterEnd = QString(),
        std::function<void(QDialog &)> other = {})
        : m_button(std::move(button))
        , m_file(std::move(file))
        , m_filterEnd(std::move(filterEnd))
        , m_other(std::move(other))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    QStringList texts;
    QStringList fileCaptions;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            texts << box->text();
            QAbstractButton *chosen = box->buttons().first();
            for (QAbstractButton *button : box->buttons())
                if (button->text().remove(QLatin1Char('&')) == m_button)
                    chosen = button;
            chosen->click();
        } else if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            fileCaptions << files->windowTitle();
            for (const QString &filter : files->nameFilters())
                if (!m_filterEnd.isEmpty() && filter.endsWith(m_filterEnd))
                    files->selectNameFilter(filter);
            if (m_file.isEmpty()) {
                files->reject();
                return;
            }
            files->selectFile(m_file);
            // Through the base: the file dialog's own accept is not public.
            static_cast<QDialog *>(files)->accept();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            if (m_other)
                m_other(*dialog);
            else
                dialog->reject();
        }
    }

    QString m_button;
    QString m_file;
    QString m_filterEnd;
    std::function<void(QDialog &)> m_other;
    QTimer m_timer;
};

// Each vertex's (x, y), once, sorted: a hull's start and direction do not matter.
QStringList cornersOf(const PolyLine3D &line)
{
    QStringList corners;
    for (uint32_t i = 0; i < line.count(); ++i)
        corners << QStringLiteral("%1 %2").arg(line[i].x).arg(line[i].y);
    corners.removeDuplicates();
    corners.sort();
    return corners;
}

Tvl::GL::GeoLocator mark(const QString &name, const std::vector<Point3D> &points, bool selected)
{
    Tvl::GL::GeoLocator locator;
    locator.setDescription(name);
    PolyLine3D shape;
    for (const Point3D &p : points)
        shape.addPoint(p);
    locator.setVertices(shape);
    locator.setSelected(selected);
    return locator;
}

int32_t floorDiv(int32_t value, int32_t divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// The hole-list address of the cell under (x, y): partition and cell within it.
Tvl::Grid::HoleList::HoleCell cellUnder(const Tvl::Grid::Grid &grid, double x, double y)
{
    int32_t column = 0;
    int32_t row = 0;
    EXPECT_TRUE(grid.cellIndexAt(x, y, column, row));
    const int32_t n = grid.cellsPerPartition();
    Tvl::Grid::HoleList::HoleCell cell;
    cell.partitionColumn = floorDiv(column, n);
    cell.partitionRow = floorDiv(row, n);
    cell.cellColumn = column - cell.partitionColumn * n;
    cell.cellRow = row - cell.partitionRow * n;
    return cell;
}

class MainWindowGeoLocSourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraGeoLocSourcesTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        index = makeHarbourLineProject(folder.path(), nullptr);
        ASSERT_FALSE(index.isEmpty());
        // The window reads its settings when it is made: after the paths above.
        m_window = std::make_unique<MainWindow>(std::make_shared<Tvl::Testing::YesNoPrompt>());
        ASSERT_TRUE(window().loadProject(index));
    }
    void TearDown() override { m_window.reset(); }

    MainWindow &window() { return *m_window; }

    void fill(const std::vector<Tvl::GL::GeoLocator> &marks)
    {
        Tvl::GL::GeoLocCollection *held = window().project().geoLocators().lockCollection(false);
        for (const Tvl::GL::GeoLocator &m : marks)
            held->add(m);
        window().project().geoLocators().unlockWithDataChange();
        window().EnableMainMenu();
    }
    Tvl::GL::GeoLocCollection held() { return window().project().geoLocators().copy(); }

    // The entry must be offered before it is used.
    void trigger(const char *name)
    {
        QAction *entry = window().actionNamed(QString::fromLatin1(name));
        ASSERT_NE(entry, nullptr) << name;
        ASSERT_TRUE(entry->isEnabled()) << name;
        entry->trigger();
    }

    QTemporaryDir folder;
    QString index;
    std::unique_ptr<MainWindow> m_window;
};

} // namespace

// Harbour cells: row 0 (y 0.5) holds soundings of -4, row 1 (y 1.5) of -5, columns 0 to 7.
TEST_F(MainWindowGeoLocSourcesTest, HeightsFromTheGridMeanForTheSelectedOrForAll)
{
    fill(
        { mark(QStringLiteral("Picked"), { { 2.5, 0.5, 9 }, { 3.5, 1.5, 9 }, { 50, 50, 9 } }, true),
            mark(QStringLiteral("Other"), { { 6.2, 1.2, 7 } }, false) });
    {
        ModalWork work(QStringLiteral("Cancel"));
        trigger("actionGL_Load_Heights_From_Grid_Mean");
        EXPECT_EQ(work.texts,
            QStringList {
                QStringLiteral("Replace Geo Locators heights with values from mean grid layer?") });
    }
    EXPECT_EQ(held().items()[0].shape()[0].z, 9.0) << "cancelled";
    {
        ModalWork work(QStringLiteral("Load Heights (Only Selected)"));
        trigger("actionGL_Load_Heights_From_Grid_Mean");
    }
    Tvl::GL::GeoLocCollection after = held();
    ASSERT_EQ(after.count(), 2);
    EXPECT_EQ(after.items()[0].shape()[0].z, -4.0);
    EXPECT_EQ(after.items()[0].shape()[1].z, -5.0);
    EXPECT_EQ(after.items()[0].shape()[2].z, 9.0) << "off the grid";
    EXPECT_EQ(after.items()[1].shape()[0].z, 7.0) << "not selected";
    {
        ModalWork work(QStringLiteral("Load Heights (All)"));
        trigger("actionGL_Load_Heights_From_Grid_Mean");
    }
    EXPECT_EQ(held().items()[1].shape()[0].z, -5.0);
}

TEST_F(MainWindowGeoLocSourcesTest, GridHolesOnShowBecomeHullsOfTheirCellCentres)
{
    {
        ModalWork work(QStringLiteral("OK"));
        trigger("actionGeoLocImport_Holes");
        EXPECT_EQ(work.texts,
            QStringList {
                QStringLiteral("There are no holes available. Make sure to show them first.") });
    }
    Tvl::Grid::HoleList &holes = window().gridTools().holes;
    Tvl::Grid::HoleList::Hole wide;
    wide.id = 3;
    const Tvl::Grid::Grid &grid = window().project().getGrid();
    // Cells by a point inside each; (1.2, 0.7) lies within the hull of the others.
    wide.cells = { cellUnder(grid, 0.2, 0.3), cellUnder(grid, 1.2, 0.7), cellUnder(grid, 3.9, 0.1),
        cellUnder(grid, 3.5, 1.5), cellUnder(grid, 0.6, 1.8) };
    Tvl::Grid::HoleList::Hole single;
    single.id = 4;
    single.cells = { cellUnder(grid, 5.7, 1.4) };
    holes.holes = { wide, single };
    {
        ModalWork work(QStringLiteral("No"));
        trigger("actionGeoLocImport_Holes");
        EXPECT_EQ(work.texts, QStringList { QStringLiteral("Import 2  Grid Hole(s)?") });
    }
    EXPECT_EQ(held().count(), 0);
    {
        ModalWork work(QStringLiteral("Yes"));
        trigger("actionGeoLocImport_Holes");
    }
    const Tvl::GL::GeoLocCollection after = held();
    ASSERT_EQ(after.count(), 2);
    EXPECT_EQ(after.items()[0].description(), QStringLiteral("Hole-3-5-cells"));
    EXPECT_EQ(after.items()[0].sourceKind(), 4);
    // The 1 m cells have their edges on whole metres, their centres on the half metres.
    EXPECT_EQ(cornersOf(after.items()[0].shape()),
        (QStringList { QStringLiteral("0.5 0.5"), QStringLiteral("0.5 1.5"),
            QStringLiteral("3.5 0.5"), QStringLiteral("3.5 1.5") }));
    EXPECT_EQ(after.items()[1].description(), QStringLiteral("Hole-4-1-cells"));
    EXPECT_EQ(cornersOf(after.items()[1].shape()), QStringList { QStringLiteral("5.5 1.5") });
}

TEST_F(MainWindowGeoLocSourcesTest, GridFeatureMarkersOnShowBecomeHullsOfTheirCells)
{
    {
        ModalWork work(QStringLiteral("OK"));
        trigger("actionGeoLocImport_Grid_Feature_Markers");
        EXPECT_EQ(work.texts,
            QStringList { QStringLiteral(
                "There are no Grid Feature Markers available. Make sure to show them first.") });
    }
    GridFeatureDef &features = window().gridFeatureDef();
    features.combineAdjacent = true;
    features.maxShownCount = 1000;
    QAction *refresh = window().actionNamed(QStringLiteral("actionRefresh_Problem_Areas"));
    ASSERT_NE(refresh, nullptr);
    refresh->setEnabled(true);
    // No cell lies above 0: the search keeps one empty group, which is no marker either.
    features.conditions = { { 1, 1, GridFeatureCondition::LargerThan, 0.0, 0.0, QColor(Qt::red) } };
    refresh->trigger();
    ASSERT_EQ(window().gridFeatures().size(), 1u);
    ASSERT_TRUE(window().gridFeatures()[0].empty());
    {
        ModalWork work(QStringLiteral("OK"));
        trigger("actionGeoLocImport_Grid_Feature_Markers");
        EXPECT_EQ(work.texts,
            QStringList { QStringLiteral(
                "There are no Grid Feature Markers available. Make sure to show them first.") });
    }
    // A mean above -5.5 holds all sixteen cells, which join into one marker.
    features.conditions
        = { { 1, 1, GridFeatureCondition::LargerThan, -5.5, 0.0, QColor(Qt::red) } };
    refresh->trigger();
    ASSERT_EQ(window().gridFeatures().size(), 1u);
    ASSERT_EQ(window().gridFeatures()[0].size(), 1u);
    {
        ModalWork work(QStringLiteral("Yes"));
        trigger("actionGeoLocImport_Grid_Feature_Markers");
        EXPECT_EQ(work.texts, QStringList { QStringLiteral("Import 1 Grid Feature Marker(s)?") });
    }
    const Tvl::GL::GeoLocCollection after = held();
    ASSERT_EQ(after.count(), 1);
    EXPECT_EQ(after.items()[0].description(), QStringLiteral("Criterion1-Marker1"));
    EXPECT_EQ(after.items()[0].sourceKind(), 5);
    EXPECT_EQ(cornersOf(after.items()[0].shape()),
        (QStringList { QStringLiteral("0.5 0.5"), QStringLiteral("0.5 1.5"),
            QStringLiteral("7.5 0.5"), QStringLiteral("7.5 1.5") }));
}

TEST_F(MainWindowGeoLocSourcesTest, SvpProfilesComeInAtTheirPlaceInTheProjectCrs)
{
    window().project().setProjectCrs(Tvl::Math::CRSDef(32631));
    Tvl::SurveyConfig::SvpProfileCollection profiles;
    Tvl::SurveyConfig::SvpProfile cast;
    cast.setName(QStringLiteral("Quay"));
    cast.setId(12);
    cast.setPosition(4.502, 52.001, 0.0);
    cast.setPosIsWgs84(true);
    profiles.addProfile(cast, false);
    const QString path = folder.filePath(QStringLiteral("casts.tvlsvp"));
    ASSERT_TRUE(profiles.saveToFile(path));
    {
        ModalWork work(QStringLiteral("OK"), path);
        trigger("actionImportFromTarvelinSVPCollection");
        EXPECT_EQ(
            work.fileCaptions, QStringList { QStringLiteral("Select Tarvelin SVP Collection") });
    }
    const Tvl::GL::GeoLocCollection after = held();
    ASSERT_EQ(after.count(), 1);
    EXPECT_EQ(after.items()[0].description(), QStringLiteral("Quay[12]"));
    // cs2cs EPSG:4326 EPSG:32631 on 52.001 4.502: 603107.9735 5762214.5382.
    ASSERT_EQ(after.items()[0].shape().count(), 1u);
    EXPECT_NEAR(after.items()[0].shape()[0].x, 603107.9735, 1e-3);
    EXPECT_NEAR(after.items()[0].shape()[0].y, 5762214.5382, 1e-3);
}

TEST_F(MainWindowGeoLocSourcesTest, CadLinesComeInAndAllGoOutToDxf)
{
    ASSERT_TRUE(Tvl::GDALWrapper::initGdalData());
    QSettings().remove(QStringLiteral("DiaImportCad"));
    const QString drawing = folder.filePath(QStringLiteral("quay.geojson"));
    QFile file(drawing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"type":"FeatureCollection","features":[
        {"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[1,2],[11,2],[11,12]]}},
        {"type":"Feature","properties":{},"geometry":{"type":"Point","coordinates":[5,5]}}]})");
    file.close();
    QString title;
    {
        ModalWork work(QStringLiteral("OK"), QString(), QString(), [&](QDialog &dialog) {
            auto *cad = qobject_cast<Tvl::SharedWidgets::DiaImportCad *>(&dialog);
            if (!cad) {
                dialog.reject();
                return;
            }
            title = cad->windowTitle();
            if (!cad->loadFile(drawing)) {
                cad->reject();
                return;
            }
            cad->OnSelectAll();
            cad->accept();
        });
        trigger("actionGeoLocImport_CAD_File");
    }
    EXPECT_EQ(title, QStringLiteral("Import Geo Locators from CAD File"));
    Tvl::GL::GeoLocCollection after = held();
    ASSERT_EQ(after.count(), 1) << "a point alone is no line";
    ASSERT_EQ(after.items()[0].shape().count(), 3u);
    EXPECT_EQ(after.items()[0].shape()[2].x, 11.0);
    EXPECT_EQ(after.items()[0].shape()[2].y, 12.0);

    fill({ mark(QStringLiteral("Post"), { { 4, 1, -4 }, { 6, 1, -4 } }, false) });
    const QString exported = folder.filePath(QStringLiteral("marks.dxf"));
    {
        ModalWork work(QStringLiteral("OK"), exported, QStringLiteral("(*.dxf)"));
        trigger("actionGeoLocExport_All_to_CAD_File");
        EXPECT_EQ(work.fileCaptions,
            QStringList { QStringLiteral("Select a filename for the exported lines") });
        EXPECT_EQ(work.texts,
            QStringList { QStringLiteral(
                "Exported file successfully.\nPress Open to view file in Explorer.") });
    }
    // Each line goes out as it came in: the open outline gains no segment back to its start.
    const QString listing = Testing::ogrInfo(exported);
    EXPECT_EQ(Testing::ogrGeometries(listing).filter(QStringLiteral("LINESTRING")),
        (QStringList { QStringLiteral("LINESTRING Z (1 2 0,11 2 0,11 12 0)"),
            QStringLiteral("LINESTRING Z (4 1 -4,6 1 -4)") }))
        << listing.toStdString();
}
