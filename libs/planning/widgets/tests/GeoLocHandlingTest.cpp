#include "planning/widgets/GeoLocHandling.h"

#include "FakeGLAccess.h"
#include "data/results/PingBeam.h"
#include "data/traject/Trajectory.h"
#include "grid/LayerCells.h"
#include "decode/widgets/cad/DiaImportCad.h"
#include "geodesy/GdalData.h"
#include "geodesy/widgets/IPolygonExportPrompts.h"
#include "surveyconfig/svp/SvpProfileCollection.h"
#include "testing/OgrInfo.h"
#include "testing/ReferenceTool.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using Tvl::AppWidgets::GeoLocHandling;
using Tvl::Testing::FakeAccess;
using Tvl::GL::GeoLocator;
using Tvl::GL::GeoLocCollection;
using Tvl::GL::GLCollectionWrapper;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;

namespace {

class TestHandling : public GeoLocHandling
{
public:
    using GeoLocHandling::GeoLocHandling;
    QString chosenFile;
    QString lastStart;

protected:
    QString openFileName(const QString &, const QString &start, const QString &) override
    {
        lastStart = start;
        return chosenFile;
    }
};

// Works every modal window that opens while it lives: message boxes are answered
// and their texts kept, other dialogs are handed to the callback.
class ModalDriver
{
public:
    ModalDriver(QMessageBox::StandardButton answer, std::function<void(QDialog *)> dialogs = {})
        : m_answer(answer)
        , m_dialogs(std::move(dialogs))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                texts << box->text();
                titles << box->windowTitle();
                QAbstractButton *button = box->button(m_answer);
                (button ? button : box->buttons().first())->click();
            } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                ++dialogCount;
                if (m_dialogs)
                    m_dialogs(dialog);
                else
                    dialog->accept();
            }
        });
        m_timer.start();
    }

    QStringList texts;
    QStringList titles;
    int dialogCount = 0;

private:
    QMessageBox::StandardButton m_answer;
    std::function<void(QDialog *)> m_dialogs;
    QTimer m_timer;
};

void expectPoint(const Point3D &p, double x, double y, double z)
{
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
    EXPECT_EQ(p.z, z);
}

GeoLocator mark(const QString &name, std::initializer_list<Point3D> points, bool selected = false)
{
    GeoLocator locator;
    locator.setDescription(name);
    PolyLine3D line;
    for (const Point3D &p : points)
        line.addPoint(p);
    locator.setVertices(line);
    locator.setSelected(selected);
    locator.setTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
    return locator;
}

class GeoLocHandlingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings().clear();
        access.folder = dir.path();
        QObject::connect(&access.wrapper, &GLCollectionWrapper::changed, [this](int change) {
            // Announced after the lock is released: the receiver may lock again.
            access.wrapper.lockCollection(false);
            access.wrapper.unlockQuietly();
            changes << change;
        });
    }

    void fill(std::initializer_list<GeoLocator> marks)
    {
        GeoLocCollection *c = access.wrapper.lockCollection(false);
        for (const GeoLocator &m : marks)
            c->add(m);
        access.wrapper.unlockQuietly();
        changes.clear();
    }

    GeoLocCollection held() { return access.wrapper.copy(); }

    QTemporaryDir dir;
    FakeAccess access;
    QList<int> changes;
};

} // namespace

TEST_F(GeoLocHandlingTest, AddWithInheritNamesAndCopiesTheLast)
{
    TestHandling handling(&access);
    {
        ModalDriver driver(QMessageBox::Ok);
        handling.addGeoLocator(mark(QString(), {{3, 4, 0}}), true, QString());
    }
    ASSERT_EQ(held().count(), 1);
    EXPECT_EQ(held().items()[0].description(), QStringLiteral("GL1"));
    EXPECT_EQ(held().items()[0].type(), 0);
    EXPECT_EQ(held().items()[0].meanDeltaX(), 3.0);
    EXPECT_EQ(held().items()[0].meanMp(), 4.0);
    EXPECT_EQ(changes, QList<int>({1}));

    GeoLocator last = mark(QStringLiteral("Last"), {{1, 1, 0}}, true);
    last.setType(7);
    last.setMetaValue(2, QStringLiteral("steel"));
    fill({mark("B", {{1, 1, 0}}, true), mark("C", {{1, 1, 0}}), mark("D", {{1, 1, 0}}), last});
    Tvl::GL::GLSetup setup;
    setup.setEditDialogItems({Tvl::GL::ItemDescription, Tvl::GL::ItemType, Tvl::GL::ItemMetaField3});
    handling.setSetup(setup, false);
    QString type;
    QString meta;
    {
        ModalDriver driver(QMessageBox::Ok, [&](QDialog *d) {
            type = d->findChild<QComboBox *>("cmbType")->currentText();
            meta = d->findChild<QComboBox *>("cmbMeta3")->currentText();
            d->accept();
        });
        handling.addGeoLocator(mark(QString(), {{5, 6, 0}}, true), true, QString());
    }
    // The proposal carries the last one's type and meta values.
    EXPECT_EQ(type, QStringLiteral("7"));
    EXPECT_EQ(meta, QStringLiteral("steel"));
    const GeoLocCollection after = held();
    ASSERT_EQ(after.count(), 6);
    EXPECT_EQ(after.items()[5].description(), QStringLiteral("GL6"));
    EXPECT_EQ(after.items()[5].metaValue(2).toString(), QStringLiteral("steel"));
    EXPECT_TRUE(after.items()[5].isSelected());
    EXPECT_FALSE(after.items()[1].isSelected());
    EXPECT_FALSE(after.items()[4].isSelected());
}

TEST_F(GeoLocHandlingTest, CancelledAddOrCloneChangesNothing)
{
    fill({mark("A", {{1, 1, 0}}, true)});
    TestHandling handling(&access);
    ModalDriver driver(QMessageBox::Ok, [](QDialog *d) { d->reject(); });
    handling.addGeoLocator(mark(QString(), {{3, 4, 0}}), true, QString());
    handling.cloneGeoLocator(0);
    EXPECT_EQ(held().count(), 1);
    EXPECT_TRUE(held().items()[0].isSelected());
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(GeoLocHandlingTest, CloneProposals)
{
    TestHandling handling(&access);
    QString proposed;
    const auto readName = [&](QDialog *d) {
        proposed = d->findChild<QLineEdit *>("edtDescription")->text();
        d->accept();
    };
    {
        ModalDriver driver(QMessageBox::Ok, readName);
        handling.cloneGeoLocator(-1);
    }
    EXPECT_EQ(proposed, QStringLiteral("New Geo Locator"));
    fill({mark("Wreck", {{1, 1, 0}}), mark("Buoy", {{2, 2, 0}})});
    {
        ModalDriver driver(QMessageBox::Ok, readName);
        handling.cloneGeoLocator(-1);
    }
    EXPECT_EQ(proposed, QStringLiteral("Cloned From Buoy"));
    {
        ModalDriver driver(QMessageBox::Ok, readName);
        handling.cloneGeoLocator(1);
    }
    EXPECT_EQ(proposed, QStringLiteral("Cloned From Wreck"));
}

TEST_F(GeoLocHandlingTest, ANewProposalOverAGridHasOneVertexAtTheGridsReferencePoint)
{
    access.withGrid = true;
    TestHandling handling(&access);
    {
        ModalDriver driver(QMessageBox::Ok, [](QDialog *d) { d->accept(); });
        handling.cloneGeoLocator(-1);
    }
    const auto after = held();
    ASSERT_EQ(after.count(), 1);
    const Tvl::Math::PolyLine3D &shape = after.items()[0].shape();
    ASSERT_EQ(shape.count(), 1u);
    EXPECT_EQ(shape.at(0).x, 0.0);
    EXPECT_EQ(shape.at(0).y, 0.0);
    EXPECT_EQ(shape.at(0).z, 0.0);
}

TEST_F(GeoLocHandlingTest, MoveTakesTheCentroidToThePosition)
{
    fill({mark("A", {{0, 0, 0}, {2, 0, 2}}, true), mark("B", {{5, 5, 5}}, true)});
    TestHandling handling(&access);
    EXPECT_FALSE(handling.moveGeoLocator({10, 10, 5}, false));
    EXPECT_FALSE(handling.moveGeoLocator({10, 10, 5}, true));
    EXPECT_TRUE(changes.isEmpty());

    GeoLocCollection one = held();
    one.setSelection({0});
    handling.setCollection(one, 2);
    changes.clear();
    ASSERT_TRUE(handling.moveGeoLocator({10, 10, 5}, false));
    const PolyLine3D moved = held().items()[0].shape();
    expectPoint(moved.at(0), 9, 10, 4);
    expectPoint(moved.at(1), 11, 10, 6);
    EXPECT_EQ(held().items()[0].meanDeltaX(), 10.0);
    EXPECT_EQ(changes, QList<int>({1}));

    ModalDriver no(QMessageBox::No);
    EXPECT_FALSE(handling.moveGeoLocator({0, 0, 0}, true));
    ASSERT_EQ(no.texts.size(), 1);
    EXPECT_EQ(no.texts[0], QStringLiteral("Move the Geolocator 'A' to the new position?"));
    EXPECT_EQ(no.titles[0], QString());
}

TEST_F(GeoLocHandlingTest, RemoveAsksWithTheCount)
{
    fill({mark("A", {{0, 0, 0}}), mark("B", {{1, 0, 0}})});
    TestHandling handling(&access);
    {
        ModalDriver driver(QMessageBox::Yes);
        handling.removeGeoLocators();
        EXPECT_TRUE(driver.texts.isEmpty());
    }
    fill({mark("C", {{0, 0, 0}}, true), mark("D", {{0, 0, 0}}, true), mark("E", {{0, 0, 0}}, true)});
    ModalDriver driver(QMessageBox::Yes);
    handling.removeGeoLocators();
    ASSERT_EQ(driver.texts.size(), 1);
    EXPECT_EQ(driver.texts[0], QStringLiteral("Remove 3 Geo Locator(s)?"));
    EXPECT_EQ(driver.titles[0], QStringLiteral("Geo Locators"));
    ASSERT_EQ(held().count(), 2);
    EXPECT_EQ(changes, QList<int>({1}));
}

TEST_F(GeoLocHandlingTest, AdvancedSelectionByHeightAndArea)
{
    fill({mark("Low", {{1, 1, -5}}), mark("OnLimit", {{1, 1, 0}}), mark("Out", {{50, 50, -1}}),
        mark("In", {{2, 2, -1}})});
    Tvl::Util::GeometryEntry square;
    square.id = 3;
    square.name = QStringLiteral("Square");
    for (const Point3D &p : {Point3D(0, 0), Point3D(10, 0), Point3D(10, 10), Point3D(0, 10), Point3D(0, 0)})
        square.line.addPoint(p);
    access.areas.append(square);
    TestHandling handling(&access);

    QSettings settings;
    settings.setValue("DiaGeoLocSelection/UpperLimitChecked", false);
    settings.setValue("DiaGeoLocSelection/LowerLimitChecked", false);
    {
        ModalDriver driver(QMessageBox::Ok);
        EXPECT_TRUE(handling.selectAdvanced());
    }
    EXPECT_EQ(held().selectedIndices().size(), 4);
    EXPECT_EQ(changes, QList<int>({2}));

    settings.setValue("DiaGeoLocSelection/UpperLimitChecked", true);
    settings.setValue("DiaGeoLocSelection/UpperLimitValue", 0.0);
    settings.setValue("DiaGeoLocSelection/LowerLimitChecked", true);
    settings.setValue("DiaGeoLocSelection/LowerLimitValue", -5.0);
    access.areas.entries()[0].id = 3;
    {
        ModalDriver driver(QMessageBox::Ok, [](QDialog *d) {
            auto *area = d->findChild<QComboBox *>("cmbSelectedArea");
            area->setCurrentIndex(area->findData(3));
            d->accept();
        });
        EXPECT_TRUE(handling.selectAdvanced());
    }
    // Limits are strict, and only "In" lies inside the square.
    EXPECT_EQ(held().selectedIndices(), QVector<int>({3}));

    access.withAreas = false;
    EXPECT_FALSE(handling.selectAdvanced());
}

TEST_F(GeoLocHandlingTest, ManualHeightsOnlySelected)
{
    fill({mark("A", {{0, 0, 0}, {1, 1, 1}}), mark("B", {{0, 0, 0}})});
    TestHandling handling(&access);
    const auto onlySelected = [](QDialog *d) {
        d->findChild<QCheckBox *>("cbOnlySelected")->setChecked(true);
        d->accept();
    };
    {
        ModalDriver driver(QMessageBox::Ok, onlySelected);
        handling.loadHeightsManually();
    }
    EXPECT_TRUE(changes.isEmpty());
    {
        ModalDriver driver(QMessageBox::Ok);
        handling.loadHeightsManually();
    }
    expectPoint(held().items()[0].shape().at(1), 1, 1, 1000);
    EXPECT_EQ(held().items()[1].shape().at(0).z, 1000.0);
    EXPECT_EQ(changes, QList<int>({1}));
}

TEST_F(GeoLocHandlingTest, FileImportKeepsNoIdsAndRefusesLaterVersions)
{
    GeoLocCollection other;
    GeoLocator a = mark("FromFile", {{1, 2, 3}});
    a.setId(1);
    other.add(a);
    const QString path = dir.filePath("GeoLocators.csv");
    ASSERT_TRUE(other.writeFile(path));
    fill({mark("Here", {{0, 0, 0}})});
    TestHandling handling(&access);
    handling.chosenFile = path;
    handling.importCsv();
    EXPECT_EQ(handling.lastStart, dir.path() + QStringLiteral("/GeoLocators.csv"));
    ASSERT_EQ(held().count(), 2);
    EXPECT_EQ(held().items()[1].id(), 2);
    EXPECT_EQ(held().items()[1].description(), QStringLiteral("FromFile"));

    // The same file from a later program version.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextCodec *utf16 = QTextCodec::codecForName("UTF-16LE");
    QString text = utf16->toUnicode(file.readAll().mid(2));
    file.close();
    text.replace(QStringLiteral("Version=2"), QStringLiteral("Version=3"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\xff\xfe", 2) + utf16->fromUnicode(text));
    file.close();
    ModalDriver driver(QMessageBox::Ok);
    handling.importCsv();
    ASSERT_EQ(driver.texts.size(), 1);
    EXPECT_EQ(driver.texts[0], QStringLiteral("Import of Geo Locators failed, please check the format."));
    EXPECT_EQ(held().count(), 2);
}

TEST_F(GeoLocHandlingTest, SonarWizContactsAreAppended)
{
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite.isEmpty())
        TVL_MISSING_TOOL("sqlite3 is not installed");
    const QString path = dir.filePath("contacts.db3");
    QProcess process;
    process.start(sqlite, {path});
    process.write("CREATE TABLE ContactData (Name TEXT, deletedYN INTEGER, ClickX REAL, ClickY REAL, "
                  "CaptureDTUTC TEXT);\nINSERT INTO ContactData VALUES ('C1', 0, 7, 8, '');\n");
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(10000));
    fill({mark("Here", {{0, 0, 0}})});
    TestHandling handling(&access);
    handling.chosenFile = path;
    handling.importSonarWizContacts();
    ASSERT_EQ(held().count(), 2);
    EXPECT_EQ(held().items()[1].description(), QStringLiteral("C1"));
    EXPECT_EQ(held().items()[1].id(), 2);

    handling.chosenFile = dir.filePath("contacts.db3-missing");
    ModalDriver driver(QMessageBox::Ok);
    handling.importSonarWizContacts();
    EXPECT_EQ(driver.texts, QStringList({"Import of Geo Locators failed, please check the format."}));
}

TEST_F(GeoLocHandlingTest, SelectedAreasBecomeClosedOutlines)
{
    Tvl::Util::GeometryEntry triangle;
    triangle.name = QStringLiteral("T");
    triangle.selected = true;
    for (const Point3D &p : {Point3D(0, 0), Point3D(4, 0), Point3D(0, 4)})
        triangle.line.addPoint(p);
    Tvl::Util::GeometryEntry empty;
    empty.name = QStringLiteral("Empty");
    empty.selected = true;
    access.areas.append(triangle);
    access.areas.append(empty);
    TestHandling handling(&access);
    ModalDriver driver(QMessageBox::Yes);
    handling.importSelectedAreas(true);
    ASSERT_EQ(driver.texts.size(), 1);
    EXPECT_EQ(driver.texts[0], QStringLiteral("Import 2 Selected Area(s)?"));
    ASSERT_EQ(held().count(), 1);
    EXPECT_EQ(held().items()[0].shape().count(), 4u);
    EXPECT_EQ(held().items()[0].sourceKind(), 1);
}

TEST_F(GeoLocHandlingTest, RecalculateNeedsAnActiveLine)
{
    fill({mark("A", {{3, 4, 0}})});
    TestHandling handling(&access);
    access.lineActive = false;
    {
        ModalDriver driver(QMessageBox::Yes);
        handling.recalculateLineOffsets();
        EXPECT_EQ(driver.texts,
            QStringList({"There is no active/selected Planned Line. Please select one first."}));
    }
    access.lineActive = true;
    ModalDriver driver(QMessageBox::Yes);
    handling.recalculateLineOffsets();
    EXPECT_EQ(driver.texts, QStringList({"Recalculate all line offsets of the GeoLocators to line 'L1'?"}));
    EXPECT_EQ(held().items()[0].meanDeltaX(), 3.0);
    EXPECT_EQ(held().items()[0].meanMp(), 4.0);
    EXPECT_EQ(handling.defaultZoomSize(), QSizeF(100, 100));
}

TEST_F(GeoLocHandlingTest, SoundVelocityProfilesBecomePointsInTheSurveyCrs)
{
    Tvl::SurveyConfig::SvpProfileCollection profiles;
    Tvl::SurveyConfig::SvpProfile cast;
    cast.setName(QStringLiteral("Cast"));
    cast.setId(7);
    cast.setPosition(4.5, 52.0, 1.5);
    cast.setPosIsWgs84(true);
    cast.setTime(1700000000.0);
    profiles.addProfile(cast, false);
    const QString path = dir.filePath("profiles.tvlsvp");
    ASSERT_TRUE(profiles.saveToFile(path));
    const QString empty = dir.filePath("empty.tvlsvp");
    ASSERT_TRUE(Tvl::SurveyConfig::SvpProfileCollection().saveToFile(empty));
    const QString broken = dir.filePath("broken.tvlsvp");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no profiles here");
    file.close();

    access.crsDef = Tvl::Math::CRSDef(32631);
    fill({mark("Here", {{0, 0, 0}})});
    TestHandling handling(&access);
    handling.chosenFile = path;
    handling.importSvpCollection();
    EXPECT_EQ(handling.lastStart, dir.path());
    ASSERT_EQ(held().count(), 2);
    const GeoLocator added = held().items()[1];
    EXPECT_EQ(added.description(), QStringLiteral("Cast[7]"));
    EXPECT_EQ(added.id(), 2);
    EXPECT_EQ(added.sourceKind(), 3);
    // cs2cs EPSG:4326 EPSG:32631 on 52.0 4.5 1.5: 602972.9817 5762100.4897 1.5.
    ASSERT_EQ(added.shape().count(), 1u);
    EXPECT_NEAR(added.shape()[0].x, 602972.9817, 1e-3);
    EXPECT_NEAR(added.shape()[0].y, 5762100.4897, 1e-3);
    EXPECT_NEAR(added.meanDeltaX(), 602972.9817, 1e-3);
    EXPECT_EQ(added.time(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
    EXPECT_EQ(changes, QList<int>({1}));

    struct Case
    {
        QString file;
        QString message;
    };
    const Case cases[] = {
        {empty, QStringLiteral("The SVP Collection is empty.")},
        {broken, QStringLiteral("Import of Geo Locators failed, please check the format.")},
    };
    for (const Case &c : cases) {
        handling.chosenFile = c.file;
        ModalDriver driver(QMessageBox::Ok);
        handling.importSvpCollection();
        EXPECT_EQ(driver.texts, QStringList({c.message}));
        EXPECT_EQ(driver.titles, QStringList({QStringLiteral("Geo Locators")}));
        EXPECT_EQ(held().count(), 2);
    }
}

TEST_F(GeoLocHandlingTest, TrajectoryEditsBecomeOutlines)
{
    Tvl::Traject::Trajectory trajectory;
    trajectory.coordinateState = Tvl::Traject::Trajectory::StateProjected;
    trajectory.crs = Tvl::Math::CRSDef(32631);
    for (int i = 0; i < 12; ++i) {
        Tvl::Traject::Position p;
        p.time = 1700000000.0 + i;
        p.x = 600000.0 + i;
        p.y = 5760000.0;
        if ((i >= 3 && i <= 5) || i == 9)
            p.flags = Tvl::Traject::Position::FlagEdited;
        trajectory.positions.push_back(p);
    }
    const QString path = dir.filePath("run.tvltrj");
    ASSERT_TRUE(trajectory.saveToFile(path));
    for (Tvl::Traject::Position &p : trajectory.positions)
        p.flags = 0;
    const QString unedited = dir.filePath("unedited.tvltrj");
    ASSERT_TRUE(trajectory.saveToFile(unedited));

    TestHandling handling(&access);
    handling.chosenFile = path;
    {
        ModalDriver driver(QMessageBox::Ok);
        handling.importTrajectory();
        EXPECT_EQ(driver.texts, QStringList({QStringLiteral(
            "Please define a CRS (Survey Datum) first, this is required for trajectory import.")}));
        EXPECT_TRUE(handling.lastStart.isEmpty());
    }
    access.crsDef = Tvl::Math::CRSDef(32631);
    handling.importTrajectory();
    ASSERT_EQ(held().count(), 2);
    EXPECT_EQ(held().items()[0].description(), QStringLiteral("Velmora1"));
    EXPECT_EQ(held().items()[0].shape().count(), 3u);
    EXPECT_EQ(held().items()[0].meanDeltaX(), 600004.0);
    EXPECT_EQ(held().items()[1].description(), QStringLiteral("Velmora2"));
    EXPECT_EQ(held().items()[1].shape().count(), 1u);
    EXPECT_EQ(held().items()[1].shape()[0].x, 600009.0);

    struct Case
    {
        QString file;
        QString message;
    };
    const Case cases[] = {
        {unedited, QStringLiteral("No edits found in trajectory.")},
        {dir.filePath("missing.tvltrj"), QStringLiteral("Trajectory failed to load.")},
    };
    for (const Case &c : cases) {
        handling.chosenFile = c.file;
        ModalDriver driver(QMessageBox::Ok);
        handling.importTrajectory();
        EXPECT_EQ(driver.texts, QStringList({c.message}));
        EXPECT_EQ(held().count(), 2);
    }
}

TEST_F(GeoLocHandlingTest, CadLinesOfMoreThanOnePointComeIn)
{
    ASSERT_TRUE(Tvl::GDALWrapper::initGdalData());
    QSettings().remove(QStringLiteral("DiaImportCad"));
    const QString path = dir.filePath("drawing.geojson");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"type":"FeatureCollection","features":[
        {"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[0,0],[10,0],[10,10]]}},
        {"type":"Feature","properties":{},"geometry":{"type":"Point","coordinates":[5,5]}},
        {"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[20,0],[30,0]]}}]})");
    file.close();
    fill({mark("Here", {{0, 0, 0}})});
    TestHandling handling(&access);
    QString title;
    QStringList names;
    {
        ModalDriver driver(QMessageBox::Ok, [&](QDialog *dialog) {
            auto *cad = qobject_cast<Tvl::SharedWidgets::DiaImportCad *>(dialog);
            ASSERT_NE(cad, nullptr);
            title = cad->windowTitle();
            if (cad->fileName().isEmpty()) {
                ASSERT_TRUE(cad->loadFile(path));
                cad->OnSelectAll();
                std::vector<PolyLine3D> lines;
                cad->importObjects(lines, names);
            }
            cad->accept();
        });
        handling.importCad();
    }
    EXPECT_EQ(title, QStringLiteral("Import Geo Locators from CAD File"));
    ASSERT_EQ(names.size(), 2);
    ASSERT_EQ(held().count(), 3);
    const GeoLocator first = held().items()[1];
    EXPECT_EQ(first.description(), names[0]);
    EXPECT_EQ(first.sourceKind(), 3);
    EXPECT_EQ(first.id(), 2);
    ASSERT_EQ(first.shape().count(), 3u);
    expectPoint(first.shape()[2], 10, 10, 0);
    EXPECT_EQ(held().items()[2].description(), names[1]);
    EXPECT_EQ(held().items()[2].shape().count(), 2u);
    EXPECT_EQ(changes, QList<int>({1}));

    // The next run starts at the file loaded last.
    changes.clear();
    ModalDriver cancel(QMessageBox::Ok, [&](QDialog *dialog) {
        auto *cad = qobject_cast<Tvl::SharedWidgets::DiaImportCad *>(dialog);
        ASSERT_NE(cad, nullptr);
        names = QStringList({cad->fileName()});
        cad->reject();
    });
    handling.importCad();
    EXPECT_EQ(names, QStringList({path}));
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(held().count(), 3);
}

namespace {

// Answers the save dialog with a DXF file.
class DxfPrompts : public Tvl::GDALWrapper::IPolygonExportPrompts
{
public:
    QString saveFileName(QWidget *, const QString &caption, const QString &start,
        const QString &filters, QString &selectedFilter) override
    {
        seenCaption = caption;
        seenStart = start;
        for (const QString &entry : filters.split(QStringLiteral(";;"))) {
            if (entry.endsWith(QStringLiteral("(*.dxf)")))
                selectedFilter = entry;
        }
        return answer;
    }
    void showCritical(QWidget *, const QString &text) override { messages << text; }
    bool showSuccess(QWidget *, const QString &text) override
    {
        messages << text;
        return false;
    }
    void openFolder(const QUrl &) override { }

    QString answer;
    QString seenCaption, seenStart;
    QStringList messages;
};

class CadExportHandling : public TestHandling
{
public:
    using TestHandling::TestHandling;
    DxfPrompts prompts;

protected:
    Tvl::GDALWrapper::IPolygonExportPrompts *polygonExportPrompts() override { return &prompts; }
};

} // namespace

TEST_F(GeoLocHandlingTest, CadExportWritesEveryGeoLocator)
{
    ASSERT_TRUE(Tvl::GDALWrapper::initGdalData());
    // An open line of three vertices stays open; a closed one stays closed.
    fill({mark("Line", {{0, 0, 1}, {4, 0, 1}}), mark("Box", {{10, 10, 0}, {12, 10, 0}, {12, 12, 0}, {10, 10, 0}}),
        mark("Open", {{20, 0, 2}, {24, 0, 2}, {24, 3, 2}})});
    CadExportHandling handling(&access);
    const QString path = dir.filePath("marks.dxf");
    handling.prompts.answer = path;
    handling.exportCad();
    EXPECT_EQ(handling.prompts.seenCaption, QStringLiteral("Select a filename for the exported lines"));
    EXPECT_TRUE(handling.prompts.seenStart.startsWith(dir.filePath("ExportedPolygons")))
        << handling.prompts.seenStart.toStdString();
    const QString listing = Testing::ogrInfo(path);
    EXPECT_EQ(Testing::ogrGeometries(listing).filter(QStringLiteral("LINESTRING")),
        (QStringList {QStringLiteral("LINESTRING Z (0 0 1,4 0 1)"),
            QStringLiteral("LINESTRING Z (10 10 0,12 10 0,12 12 0,10 10 0)"),
            QStringLiteral("LINESTRING Z (20 0 2,24 0 2,24 3 2)")}))
        << listing.toStdString();
}

namespace {

// The vertices' (x, y) as text, sorted, so hull order does not matter.
QStringList cornersOf(const PolyLine3D &line)
{
    QStringList corners;
    for (uint32_t i = 0; i < line.count(); ++i)
        corners << QStringLiteral("%1 %2 %3").arg(line[i].x).arg(line[i].y).arg(line[i].z);
    corners.removeDuplicates();
    corners.sort();
    return corners;
}

Tvl::Grid::HoleList::HoleCell holeCell(int pc, int pr, int cc, int cr)
{
    Tvl::Grid::HoleList::HoleCell cell;
    cell.partitionColumn = pc;
    cell.partitionRow = pr;
    cell.cellColumn = cc;
    cell.cellRow = cr;
    return cell;
}

} // namespace

TEST_F(GeoLocHandlingTest, HeightsFromTheGridMean)
{
    access.withGrid = true;
    // Partition (0, 0) centred on (64, 64): cell (c, r) spans [c, c + 1) x [r, r + 1).
    access.grid.setOrigin(64.0, 64.0, 1.0, false);
    Tvl::Data::PingBeam beam;
    for (const double z : {-2.0, -4.0}) {
        beam.easting = 3.5;
        beam.northing = 3.5;
        beam.height = z;
        access.grid.layer(0)->addValue(beam);
    }
    fill({mark("A", {{3.2, 3.7, 9}, {50.5, 50.5, 7}, {-5000, 0, 6}}, true),
        mark("B", {{3.9, 3.1, 1}})});
    TestHandling handling(&access);
    {
        ModalDriver driver(QMessageBox::Cancel);
        handling.loadHeightsFromGrid();
        EXPECT_EQ(driver.texts,
            QStringList({"Replace Geo Locators heights with values from mean grid layer?"}));
        EXPECT_EQ(driver.titles, QStringList({"Geo Locators"}));
        EXPECT_TRUE(changes.isEmpty());
    }
    {
        ModalDriver driver(QMessageBox::RestoreDefaults);
        handling.loadHeightsFromGrid();
    }
    expectPoint(held().items()[0].shape()[0], 3.2, 3.7, -3.0);
    expectPoint(held().items()[0].shape()[1], 50.5, 50.5, 7);
    expectPoint(held().items()[0].shape()[2], -5000, 0, 6);
    expectPoint(held().items()[1].shape()[0], 3.9, 3.1, 1);
    EXPECT_EQ(changes, QList<int>({1}));
    {
        ModalDriver driver(QMessageBox::Ok);
        handling.loadHeightsFromGrid();
    }
    expectPoint(held().items()[1].shape()[0], 3.9, 3.1, -3.0);
}

TEST_F(GeoLocHandlingTest, GridHolesBecomeHullsOfTheirCellCentres)
{
    access.withGrid = true;
    access.grid.setOrigin(64.0, 64.0, 1.0, false);
    TestHandling handling(&access);
    {
        ModalDriver driver(QMessageBox::Yes);
        handling.importGridHoles();
        EXPECT_EQ(driver.texts,
            QStringList({"There are no holes available. Make sure to show them first."}));
    }
    Tvl::Grid::HoleList::Hole square;
    square.id = 3;
    square.cells = {
        holeCell(0, 0, 1, 1), holeCell(0, 0, 2, 1), holeCell(0, 0, 1, 2), holeCell(0, 0, 2, 2)};
    Tvl::Grid::HoleList::Hole west;
    west.id = 4;
    // Partition -1, cell 127: global column -1, centre x -0.5.
    west.cells = {holeCell(-1, 0, 127, 5)};
    access.holes.holes = {square, west};
    {
        ModalDriver driver(QMessageBox::No);
        handling.importGridHoles();
        EXPECT_EQ(driver.texts, QStringList({"Import 2  Grid Hole(s)?"}));
        EXPECT_TRUE(held().isEmpty());
    }
    ModalDriver driver(QMessageBox::Yes);
    handling.importGridHoles();
    ASSERT_EQ(held().count(), 2);
    const GeoLocator first = held().items()[0];
    EXPECT_EQ(first.description(), QStringLiteral("Hole-3-4-cells"));
    EXPECT_EQ(first.sourceKind(), 4);
    EXPECT_EQ(cornersOf(first.shape()),
        QStringList({"1.5 1.5 0", "1.5 2.5 0", "2.5 1.5 0", "2.5 2.5 0"}));
    // The fake's line offsets are the centroid's x and y.
    EXPECT_DOUBLE_EQ(first.meanDeltaX(), 2.0);
    EXPECT_EQ(held().items()[1].description(), QStringLiteral("Hole-4-1-cells"));
    EXPECT_EQ(cornersOf(held().items()[1].shape()), QStringList({"-0.5 5.5 0"}));
    EXPECT_EQ(changes, QList<int>({1}));
}

TEST_F(GeoLocHandlingTest, GridFeatureMarkersOfAllGroupsComeIn)
{
    access.withGrid = true;
    TestHandling handling(&access);
    {
        ModalDriver driver(QMessageBox::Yes);
        handling.importGridFeatureMarkers();
        EXPECT_EQ(driver.texts, QStringList({"There are no Grid Feature Markers available. Make "
                                             "sure to show them first."}));
    }
    auto outline = [](const QString &name, std::initializer_list<Point3D> points) {
        Tvl::GL::GridFeatureOutline marker;
        marker.name = name;
        for (const Point3D &p : points)
            marker.vertices.addPoint(p);
        return marker;
    };
    access.markers = {{outline("Deep1", {{0, 0, -1}, {1, 0, -2}, {1, 1, -3}, {0, 1, -4}, {0.5, 0.5, -5}})},
        {outline("Shoal1", {{5, 5, 1}}), outline("Shoal2", {{7, 7, 1}, {8, 7, 1}})}};
    ModalDriver driver(QMessageBox::Yes);
    handling.importGridFeatureMarkers();
    EXPECT_EQ(driver.texts, QStringList({"Import 3 Grid Feature Marker(s)?"}));
    ASSERT_EQ(held().count(), 3);
    EXPECT_EQ(held().items()[0].description(), QStringLiteral("Deep1"));
    EXPECT_EQ(held().items()[0].sourceKind(), 5);
    // The inner cell is not on the hull.
    EXPECT_EQ(cornersOf(held().items()[0].shape()),
        QStringList({"0 0 -1", "0 1 -4", "1 0 -2", "1 1 -3"}));
    EXPECT_EQ(held().items()[2].description(), QStringLiteral("Shoal2"));
    EXPECT_EQ(held().items()[2].shape().count(), 2u);
}
