#include "decode/widgets/cad/DiaImportCad.h"
#include "decode/widgets/cad/CadObjectNamer.h"
#include "decode/widgets/cad/CadPreviewPlot.h"
#include "geodesy/GdalData.h"
#include "testing/DxfText.h"
#include "testing/WidgetScreenshot.h"
#include "testing/ReferenceTool.h"
#include "util/areas/TvlGeometryCollection.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using Tvl::Math::CRSDef;
using Tvl::Math::PolyLine3D;
using Tvl::SharedWidgets::CadObjectNamer;
using Tvl::SharedWidgets::CadPreviewPlot;
using Tvl::SharedWidgets::DiaImportCad;

namespace {

// Answers the file dialog without showing one and keeps what it was asked.
class TestDialog : public DiaImportCad
{
public:
    using DiaImportCad::DiaImportCad;

    QString answer;
    QString caption;
    QString start;
    QString filter;
    QString preferred;

protected:
    QString chooseFile(
        const QString &c, const QString &s, const QString &f, const QString &p) override
    {
        caption = c;
        start = s;
        filter = f;
        preferred = p;
        return answer;
    }
};

// Clicks the button of every message box that opens while it lives; records title and text.
class BoxAnswer
{
public:
    explicit BoxAnswer(QMessageBox::StandardButton button)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this, button] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            titles << box->windowTitle();
            texts << box->text();
            icons << box->icon();
            box->button(button)->click();
        });
        m_timer.start();
    }

    QStringList titles;
    QStringList texts;
    QList<QMessageBox::Icon> icons;

private:
    QTimer m_timer;
};

// Three lines on layer A, one on B, a point on P and the text "Quay" beside the first line.
void writeDrawing(const QString &path)
{
    Testing::DxfText dxf;
    dxf.add({ { 0, "LWPOLYLINE" }, { 8, "A" }, { 90, "2" }, { 70, "0" }, { 38, "5.0" },
        { 10, "100.0" }, { 20, "200.0" }, { 10, "150.0" }, { 20, "250.0" } });
    dxf.add({ { 0, "LWPOLYLINE" }, { 8, "A" }, { 90, "3" }, { 70, "0" }, { 10, "0.0" },
        { 20, "0.0" }, { 10, "10.0" }, { 20, "0.0" }, { 10, "10.0" }, { 20, "10.0" } });
    dxf.add({ { 0, "LWPOLYLINE" }, { 8, "A" }, { 90, "2" }, { 70, "0" }, { 10, "20.0" },
        { 20, "20.0" }, { 10, "30.0" }, { 20, "30.0" } });
    dxf.add({ { 0, "LWPOLYLINE" }, { 8, "B" }, { 90, "2" }, { 70, "0" }, { 10, "40.0" },
        { 20, "40.0" }, { 10, "50.0" }, { 20, "50.0" } });
    dxf.add({ { 0, "POINT" }, { 8, "P" }, { 10, "60.0" }, { 20, "60.0" }, { 30, "0.0" } });
    dxf.add({ { 0, "TEXT" }, { 8, "T" }, { 10, "101.0" }, { 20, "201.0" }, { 30, "0.0" },
        { 40, "2.0" }, { 1, "Quay" } });
    dxf.write(path);
}

void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text), text.size());
}

class DiaImportCadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Tvl::GDALWrapper::initGdalData());
        QSettings().remove(QStringLiteral("DiaImportCad"));
        drawing = dir.filePath(QStringLiteral("drawing.dxf"));
        writeDrawing(drawing);
    }

    static QListWidget *list(DiaImportCad &dialog)
    {
        return dialog.findChild<QListWidget *>(QStringLiteral("widgetCadObjects"));
    }
    static CadPreviewPlot *plot(DiaImportCad &dialog)
    {
        return dialog.findChild<CadPreviewPlot *>(QStringLiteral("widgetPlot"));
    }
    static QPushButton *importButton(DiaImportCad &dialog)
    {
        return dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Ok);
    }
    static QString countText(DiaImportCad &dialog)
    {
        return dialog.findChild<QLabel *>(QStringLiteral("lbSelection"))->text();
    }
    static void setRule(DiaImportCad &dialog, int rule)
    {
        auto *box = dialog.findChild<QComboBox *>(QStringLiteral("cmbNamingRule"));
        box->setCurrentIndex(box->findData(rule));
    }
    static QStringList importedNames(DiaImportCad &dialog)
    {
        std::vector<PolyLine3D> lines;
        QStringList names;
        dialog.importObjects(lines, names);
        return names;
    }

    QTemporaryDir dir;
    QString drawing;
};

} // namespace

TEST(CadObjectNamerTest, Rules)
{
    struct Case
    {
        int rule;
        QStringList expected;
    };
    const QList<QPair<QString, QString>> objects { { "A", "n1" }, { "A", "n2" }, { "A", "n3" },
        { "B", "n4" }, { "", "n5" }, { "", "n6" }, { "", "n7" } };
    for (const Case &c : { Case { 0, { "n1", "n2", "n3", "n4", "n5", "n6", "n7" } },
             Case { 1, { "A", "A1", "A2", "B", "", "1", "2" } },
             Case { 2, { "A-n1", "A-n2", "A-n3", "B-n4", "-n5", "-n6", "-n7" } } }) {
        CadObjectNamer namer(c.rule);
        QStringList names;
        for (const auto &object : objects)
            names << namer.next(object.first, object.second);
        EXPECT_EQ(names, c.expected) << "rule " << c.rule;
    }
}

TEST_F(DiaImportCadTest, EmptyForm)
{
    DiaImportCad dialog(QString(), CRSDef(), 0);
    EXPECT_EQ(dialog.windowTitle(), QString("Import Selected Area(s) from CAD"));
    EXPECT_EQ(dialog.accessibleDescription(), QString("Import CAD"));
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(dialog.findChild<QGroupBox *>("groupSettings")->title(), QString("CAD Contents"));
    EXPECT_EQ(importButton(dialog)->text(), QString("Import"));
    EXPECT_FALSE(importButton(dialog)->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton *>("butSelectAll")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton *>("butSelectNone")->isEnabled());
    auto *rules = dialog.findChild<QComboBox *>("cmbNamingRule");
    EXPECT_FALSE(rules->isEnabled());
    ASSERT_EQ(rules->count(), 3);
    EXPECT_EQ(rules->itemText(0), QString("Use Polyline Name"));
    EXPECT_EQ(rules->itemText(1), QString("Use Layer Name"));
    EXPECT_EQ(rules->itemText(2), QString("Use Polyline + Layer Name"));
    EXPECT_EQ(rules->itemData(2).toInt(), 2);
    EXPECT_EQ(dialog.namingRule(), 0);
    EXPECT_EQ(countText(dialog), QString("Selected 0 Polylines"));
    EXPECT_TRUE(dialog.fileName().isEmpty());
    EXPECT_TRUE(dialog.findChild<QLineEdit *>("edtCadFileName")->isReadOnly());
}

TEST_F(DiaImportCadTest, MinimumPointCountInTheTitle)
{
    for (const int minimum : { 1, 0, -3 }) {
        DiaImportCad dialog(QString(), CRSDef(), minimum);
        EXPECT_EQ(dialog.findChild<QGroupBox *>("groupSettings")->title(), QString("CAD Contents"));
    }
    DiaImportCad dialog(QString(), CRSDef(), 2);
    EXPECT_EQ(dialog.findChild<QGroupBox *>("groupSettings")->title(),
        QString("CAD Contents (polyline points > 1 only)"));
    ASSERT_TRUE(dialog.loadFile(drawing));
    // The single point is not offered.
    EXPECT_EQ(list(dialog)->count(), 4);
}

TEST_F(DiaImportCadTest, ListLinesOfADrawing)
{
    DiaImportCad dialog(QString(), CRSDef(), 1);
    ASSERT_TRUE(dialog.loadFile(drawing));
    EXPECT_EQ(dialog.fileName(), drawing);
    QListWidget *objects = list(dialog);
    ASSERT_EQ(objects->count(), 5);
    EXPECT_EQ(objects->item(0)->text(),
        QString("#  1\t    2 Points\tE:    100.00\tN:    200.00\tName:Quay   \tLayer:A"));
    EXPECT_EQ(objects->item(1)->text(),
        QString("#  2\t    3 Points\tE:      0.00\tN:      0.00\tName:Poly 2\tLayer:A"));
    EXPECT_EQ(objects->item(4)->text(),
        QString("#  5\t    1 Points\tE:     60.00\tN:     60.00\tName:Poly 5\tLayer:P"));
    for (int i = 0; i < objects->count(); ++i) {
        EXPECT_EQ(objects->item(i)->checkState(), Qt::Unchecked);
        EXPECT_EQ(objects->item(i)->data(Qt::UserRole).toInt(), i);
        EXPECT_EQ(plot(dialog)->curveAt(i)->property("TVL_ID").toInt(), i + 1);
    }
    EXPECT_FALSE(importButton(dialog)->isEnabled());
    EXPECT_TRUE(dialog.findChild<QPushButton *>("butSelectAll")->isEnabled());
    EXPECT_TRUE(dialog.findChild<QComboBox *>("cmbNamingRule")->isEnabled());
}

TEST_F(DiaImportCadTest, ChoiceFollowsListAndPreview)
{
    DiaImportCad dialog(QString(), CRSDef(), 1);
    ASSERT_TRUE(dialog.loadFile(drawing));
    QListWidget *objects = list(dialog);
    CadPreviewPlot *preview = plot(dialog);

    objects->item(1)->setCheckState(Qt::Checked);
    objects->item(3)->setCheckState(Qt::Checked);
    EXPECT_TRUE(CadPreviewPlot::isCurveSelected(preview->curveAt(1)));
    EXPECT_TRUE(CadPreviewPlot::isCurveSelected(preview->curveAt(3)));
    EXPECT_FALSE(CadPreviewPlot::isCurveSelected(preview->curveAt(0)));
    EXPECT_EQ(countText(dialog), QString("Selected 2 Polylines"));
    EXPECT_TRUE(importButton(dialog)->isEnabled());

    // A click on empty space leaves nothing selected in the preview: the list's choice returns.
    CadPreviewPlot::setCurveSelected(preview->curveAt(1), false);
    CadPreviewPlot::setCurveSelected(preview->curveAt(3), false);
    dialog.OnSelectionChanged(-1, QString(), -1);
    EXPECT_TRUE(CadPreviewPlot::isCurveSelected(preview->curveAt(1)));
    EXPECT_TRUE(CadPreviewPlot::isCurveSelected(preview->curveAt(3)));

    // A pick in the preview replaces the list's choice.
    CadPreviewPlot::setCurveSelected(preview->curveAt(1), false);
    CadPreviewPlot::setCurveSelected(preview->curveAt(0), true);
    dialog.OnSelectionChanged(-1, QString("Quay"), 1);
    EXPECT_EQ(objects->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(objects->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(objects->item(3)->checkState(), Qt::Checked);
    EXPECT_EQ(countText(dialog), QString("Selected 2 Polylines"));

    dialog.OnSelectAll();
    EXPECT_EQ(countText(dialog), QString("Selected 5 Polylines"));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(CadPreviewPlot::isCurveSelected(preview->curveAt(i)));
    dialog.OnSelectNone();
    EXPECT_EQ(countText(dialog), QString("Selected 0 Polylines"));
    EXPECT_FALSE(importButton(dialog)->isEnabled());
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(CadPreviewPlot::isCurveSelected(preview->curveAt(i)));
}

TEST_F(DiaImportCadTest, APickInThePreviewReachesTheList)
{
    DiaImportCad dialog(QString(), CRSDef(), 1);
    ASSERT_TRUE(dialog.loadFile(drawing));
    CadPreviewPlot *preview = plot(dialog);
    QList<QList<QVariant>> reports;
    QObject::connect(
        preview, &CadPreviewPlot::OnSelectionChanged, [&reports](int type, QString name, int id) {
            reports.append({ type, name, id });
        });

    // As the plot reports a user's pick of the third curve.
    CadPreviewPlot::setCurveSelected(preview->curveAt(2), true);
    emit preview->selectionChangedByUser();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], QList<QVariant>({ -1, QString(), 3 }));
    EXPECT_EQ(list(dialog)->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(countText(dialog), QString("Selected 1 Polylines"));

    // Nothing left selected: type, name and id -1, "" and -1; the list's choice returns.
    CadPreviewPlot::setCurveSelected(preview->curveAt(2), false);
    emit preview->selectionChangedByUser();
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[1], QList<QVariant>({ -1, QString(), -1 }));
    EXPECT_TRUE(CadPreviewPlot::isCurveSelected(preview->curveAt(2)));

    // Type and name of the first selected curve.
    preview->curveAt(0)->setProperty("TVL_TYPE", 7);
    CadPreviewPlot::setCurveSelected(preview->curveAt(0), true);
    emit preview->selectionChangedByUser();
    EXPECT_EQ(reports[2], QList<QVariant>({ 7, QString("Quay"), 1 }));
}

TEST_F(DiaImportCadTest, AClickOnACurveTicksIt)
{
    DiaImportCad dialog(QString(), CRSDef(), 1);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_TRUE(dialog.loadFile(drawing));
    CadPreviewPlot *preview = plot(dialog);
    preview->replot();
    const QPoint pixel(static_cast<int>(preview->xAxis->coordToPixel(25.0)),
        static_cast<int>(preview->yAxis->coordToPixel(25.0)));
    // The middle of the line from (20, 20) to (30, 30).
    QTest::mouseClick(preview, Qt::LeftButton, Qt::NoModifier, pixel);
    EXPECT_EQ(list(dialog)->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(countText(dialog), QString("Selected 1 Polylines"));
}

TEST_F(DiaImportCadTest, ImportedNamesByRule)
{
    DiaImportCad dialog(QString(), CRSDef(), 1);
    ASSERT_TRUE(dialog.loadFile(drawing));
    dialog.OnSelectAll();
    setRule(dialog, 0);
    EXPECT_EQ(
        importedNames(dialog), QStringList({ "Quay", "Poly 2", "Poly 3", "Poly 4", "Poly 5" }));
    setRule(dialog, 1);
    EXPECT_EQ(importedNames(dialog), QStringList({ "A", "A1", "A2", "B", "P" }));
    setRule(dialog, 2);
    EXPECT_EQ(importedNames(dialog),
        QStringList({ "A-Quay", "A-Poly 2", "A-Poly 3", "B-Poly 4", "P-Poly 5" }));

    // Only the chosen, in preview order; heights dropped.
    list(dialog)->item(1)->setCheckState(Qt::Unchecked);
    list(dialog)->item(4)->setCheckState(Qt::Unchecked);
    std::vector<PolyLine3D> lines { PolyLine3D(3) };
    QStringList names { "old" };
    dialog.importObjects(lines, names);
    EXPECT_EQ(names, QStringList({ "A-Quay", "A-Poly 3", "B-Poly 4" }));
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(lines[0].count(), 2u);
    EXPECT_EQ(lines[0][0].x, 100.0);
    EXPECT_EQ(lines[0][0].y, 200.0);
    EXPECT_EQ(lines[0][0].z, 0.0);
    EXPECT_EQ(lines[0][1].x, 150.0);
    EXPECT_EQ(lines[0][1].y, 250.0);
    EXPECT_EQ(lines[0][1].z, 0.0);
    EXPECT_EQ(lines[2][1].x, 50.0);
}

TEST_F(DiaImportCadTest, AnObjectOfSeveralLinesShowsItsLast)
{
    const QString path = dir.filePath("holes.geojson");
    writeText(path,
        R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{},
        "geometry":{"type":"Polygon","coordinates":[[[0,0],[100,0],[100,100],[0,100],[0,0]],
        [[10,10],[20,10],[20,20],[10,10]]]}}]})");
    DiaImportCad dialog(QString(), CRSDef(), 1);
    ASSERT_TRUE(dialog.loadFile(path));
    ASSERT_EQ(list(dialog)->count(), 1);
    dialog.OnSelectAll();
    std::vector<PolyLine3D> lines;
    QStringList names;
    dialog.importObjects(lines, names);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].count(), 4u);
    EXPECT_EQ(lines[0][0].x, 10.0);
    EXPECT_EQ(lines[0][1].x, 20.0);
    EXPECT_EQ(names, QStringList({ "Poly 1" }));
}

TEST_F(DiaImportCadTest, KmlIsConvertedIntoTheTargetCrs)
{
    const QString path = dir.filePath("track.kml");
    writeText(path,
        R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document><Placemark><name>Track</name>
<LineString><coordinates>3,52,0 3.001,52.001,0</coordinates></LineString>
</Placemark></Document></kml>)");
    for (const bool convert : { true, false }) {
        DiaImportCad dialog(QString(), convert ? CRSDef(32631) : CRSDef(), 1);
        ASSERT_TRUE(dialog.loadFile(path));
        dialog.OnSelectAll();
        std::vector<PolyLine3D> lines;
        QStringList names;
        dialog.importObjects(lines, names);
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(lines[0].count(), 2u);
        if (convert) {
            // cs2cs EPSG:4326 EPSG:32631 (PROJ 9.1)
            EXPECT_NEAR(lines[0][0].x, 500000.000, 0.001);
            EXPECT_NEAR(lines[0][0].y, 5761038.213, 0.001);
            EXPECT_NEAR(lines[0][1].x, 500068.649, 0.001);
            EXPECT_NEAR(lines[0][1].y, 5761149.436, 0.001);
        } else {
            EXPECT_EQ(lines[0][0].x, 3.0);
            EXPECT_EQ(lines[0][0].y, 52.0);
        }
    }
}

// A geographic vertex that does not convert (latitude 91) is left out with a message that
// names its line (by its place in the file: the reader keeps no KML names) and vertex; a line left with too few vertices is left out as a whole. cs2cs
// EPSG:4326 EPSG:32631 gives 500000.000 5761038.213 and 500068.649 5761149.436 for the good
// vertices; "91 3" gives "* *" (invalid latitude).
TEST_F(DiaImportCadTest, KmlVerticesThatDoNotConvertAreLeftOutAndNamed)
{
    const QString path = dir.filePath("lines.kml");
    writeText(path,
        R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document>
<Placemark><name>Track</name>
<LineString><coordinates>3,52,0 3,91,0 3.001,52.001,0</coordinates></LineString></Placemark>
<Placemark><name>Spur</name>
<LineString><coordinates>3,52,0 3,91,0</coordinates></LineString></Placemark>
<Placemark><name>Good</name>
<LineString><coordinates>3,52,0 3.001,52.001,0</coordinates></LineString></Placemark>
</Document></kml>)");
    struct Case
    {
        CRSDef crs;
        std::vector<std::vector<std::pair<double, double>>> lines;
        QStringList messageParts; // empty: no message
    };
    const std::pair<double, double> a { 500000.000, 5761038.213 };
    const std::pair<double, double> b { 500068.649, 5761149.436 };
    const Case cases[] = {
        { CRSDef(32631), { { a, b }, { a, b } },
            { "Line 1 of the file: vertex 2 ", "Line 2 of the file: vertex 2 ",
                "Line 2 of the file: too few vertices", "left out" } },
        { CRSDef(), { { { 3, 52 }, { 3, 91 }, { 3.001, 52.001 } }, { { 3, 52 }, { 3, 91 } },
                        { { 3, 52 }, { 3.001, 52.001 } } },
            {} },
    };
    for (const Case &c : cases) {
        DiaImportCad dialog(QString(), c.crs, 2);
        bool loaded = false;
        QStringList texts;
        {
            BoxAnswer answer(QMessageBox::Ok);
            loaded = dialog.loadFile(path);
            texts = answer.texts;
        }
        ASSERT_TRUE(loaded) << c.crs.kind;
        dialog.OnSelectAll();
        std::vector<PolyLine3D> lines;
        QStringList names;
        dialog.importObjects(lines, names);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.crs.kind;
        for (size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i].count(), c.lines[i].size()) << c.crs.kind << " line " << i;
            for (size_t k = 0; k < c.lines[i].size(); ++k) {
                EXPECT_NEAR(lines[i][k].x, c.lines[i][k].first, 0.001) << i << " " << k;
                EXPECT_NEAR(lines[i][k].y, c.lines[i][k].second, 0.001) << i << " " << k;
            }
        }
        if (c.messageParts.isEmpty()) {
            EXPECT_TRUE(texts.isEmpty()) << texts.join('\n').toStdString();
        } else {
            ASSERT_EQ(texts.size(), 1) << texts.join('\n').toStdString();
            for (const QString &part : c.messageParts)
                EXPECT_TRUE(texts[0].contains(part)) << texts[0].toStdString();
            EXPECT_FALSE(texts[0].contains("Line 3")) << texts[0].toStdString();
        }
    }
}

TEST_F(DiaImportCadTest, AreaFile)
{
    Tvl::Util::TvlGeometryCollection areas;
    for (int i = 0; i < 2; ++i) {
        Tvl::Util::GeometryEntry entry;
        entry.line.addPoint({ 10.0 * i, 0.0 });
        entry.line.addPoint({ 10.0 * i + 5, 5.0 });
        areas.append(entry);
    }
    const QString path = dir.filePath("areas.bin");
    ASSERT_TRUE(areas.saveToFile(path));

    DiaImportCad dialog(QString(), CRSDef(), 1);
    ASSERT_TRUE(dialog.loadFile(path));
    ASSERT_EQ(list(dialog)->count(), 2);
    // No layer column for area entries.
    EXPECT_EQ(list(dialog)->item(1)->text(),
        QString("#  2\t    2 Points\tE:     10.00\tN:      0.00\tName:Poly 2"));
    dialog.OnSelectAll();
    setRule(dialog, 1);
    EXPECT_EQ(importedNames(dialog), QStringList({ "", "1" }));
    setRule(dialog, 2);
    EXPECT_EQ(importedNames(dialog), QStringList({ "-Poly 1", "-Poly 2" }));
}

// An area file cut inside its last area is refused, the file named with what is wrong, and
// nothing of it is offered.
TEST_F(DiaImportCadTest, AnAreaFileCutInsideItsLastAreaIsRefusedAndNamed)
{
    Tvl::Util::TvlGeometryCollection areas;
    for (int i = 0; i < 2; ++i) {
        Tvl::Util::GeometryEntry entry;
        for (int k = 0; k < 4; ++k)
            entry.line.addPoint({ 10.0 * i + k, 5.0 * k });
        areas.append(entry);
    }
    const QString path = dir.filePath("areas.bin");
    ASSERT_TRUE(areas.saveToFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray cut = file.readAll().chopped(30);
    file.close();
    writeText(path, cut);

    DiaImportCad dialog(QString(), CRSDef(), 1);
    BoxAnswer answer(QMessageBox::Ok);
    EXPECT_FALSE(dialog.loadFile(path));
    EXPECT_EQ(answer.texts,
        QStringList({ "Failed to read CAD file\n" + path
            + ": it is cut short or damaged: area 2 of the 2 it counts needs 30 bytes more than "
              "the file holds" }));
    EXPECT_TRUE(dialog.fileName().isEmpty());
    EXPECT_EQ(list(dialog)->count(), 0);
    EXPECT_FALSE(importButton(dialog)->isEnabled());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), cut);
}

TEST_F(DiaImportCadTest, AFileThatDoesNotReadFails)
{
    const QString broken = dir.filePath("broken.dxf");
    writeText(broken, "this is not a drawing\n");
    const QString empty = dir.filePath("empty.dxf");
    Testing::DxfText().write(empty);
    DiaImportCad dialog(QString(), CRSDef(), 1);
    ASSERT_TRUE(dialog.loadFile(drawing));
    for (const QString &path : { broken, empty, dir.filePath("missing.dxf") }) {
        BoxAnswer answer(QMessageBox::Ok);
        EXPECT_FALSE(dialog.loadFile(path)) << path.toStdString();
        EXPECT_EQ(answer.titles, QStringList({ "Import CAD Data" }));
        EXPECT_EQ(answer.texts, QStringList({ "Failed to read CAD file" }));
        ASSERT_EQ(answer.icons.size(), 1);
        EXPECT_EQ(answer.icons[0], QMessageBox::Critical);
        EXPECT_TRUE(dialog.fileName().isEmpty());
        EXPECT_EQ(list(dialog)->count(), 0);
        EXPECT_FALSE(importButton(dialog)->isEnabled());
    }
    // An empty name is no load at all.
    EXPECT_FALSE(dialog.loadFile(QString()));
}

TEST_F(DiaImportCadTest, TheLastFileIsOfferedOnce)
{
    {
        BoxAnswer answer(QMessageBox::Yes);
        DiaImportCad dialog(drawing, CRSDef(), 1);
        EXPECT_EQ(dialog.fileName(), drawing);
        QTest::qWait(500);
        EXPECT_EQ(answer.titles, QStringList({ "Import CAD Data" }));
        EXPECT_EQ(answer.texts,
            QStringList({ "Load CAD Data from last used file:\n '" + drawing + "' ?" }));
        EXPECT_EQ(dialog.fileName(), drawing);
        EXPECT_EQ(list(dialog)->count(), 5);
    }
    {
        BoxAnswer answer(QMessageBox::No);
        DiaImportCad dialog(drawing, CRSDef(), 1);
        QTest::qWait(500);
        EXPECT_EQ(answer.texts.size(), 1);
        EXPECT_TRUE(dialog.fileName().isEmpty());
        EXPECT_EQ(list(dialog)->count(), 0);
    }
    {
        // Gone: dropped without a question. A folder is kept until the question's turn.
        BoxAnswer answer(QMessageBox::Yes);
        DiaImportCad missing(dir.filePath("gone.dxf"), CRSDef(), 1);
        EXPECT_TRUE(missing.fileName().isEmpty());
        DiaImportCad folder(dir.path(), CRSDef(), 1);
        EXPECT_EQ(folder.fileName(), dir.path());
        QTest::qWait(500);
        EXPECT_TRUE(answer.texts.isEmpty());
        EXPECT_TRUE(folder.fileName().isEmpty());
    }
}

TEST_F(DiaImportCadTest, BrowseAsksWithTheDriverFilters)
{
    BoxAnswer no(QMessageBox::No);
    TestDialog dialog(drawing, CRSDef(), 1);
    QTest::qWait(400);
    ASSERT_TRUE(dialog.fileName().isEmpty());
    dialog.answer = drawing;
    dialog.OnBrowseFile();
    EXPECT_EQ(dialog.caption,
        QString("Open Area File or any CAD/Vector Format as supported by GDAL/OGR"));
    EXPECT_EQ(dialog.start, drawing); // the last file while the field is empty
    EXPECT_TRUE(dialog.filter.startsWith("All Files (*.*);;"));
    EXPECT_TRUE(dialog.filter.endsWith(";;Tarvelin Area File (*.bin)"));
    EXPECT_TRUE(dialog.preferred.contains("*.dxf", Qt::CaseInsensitive));
    EXPECT_EQ(dialog.fileName(), drawing);
    EXPECT_EQ(list(dialog)->count(), 5);

    // Cancelling the file dialog loads nothing and keeps the drawing.
    dialog.answer = QString();
    dialog.OnBrowseFile();
    EXPECT_EQ(dialog.start, drawing);
    EXPECT_EQ(dialog.fileName(), drawing);
    EXPECT_EQ(list(dialog)->count(), 5);
}

TEST_F(DiaImportCadTest, SettingsOnAcceptAndReject)
{
    {
        DiaImportCad dialog(QString(), CRSDef(), 1);
        setRule(dialog, 2);
        dialog.reject();
    }
    QSettings settings;
    EXPECT_EQ(settings.value("DiaImportCad/NamingRule").toInt(), 2);
    EXPECT_TRUE(settings.contains("DiaImportCad/splitterSize1"));
    EXPECT_TRUE(settings.contains("DiaImportCad/splitterSize2"));
    EXPECT_FALSE(settings.value("DiaImportCad/geometry").toByteArray().isEmpty());
    {
        DiaImportCad dialog(QString(), CRSDef(), 1);
        EXPECT_EQ(dialog.namingRule(), 2);
        setRule(dialog, 1);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(settings.value("DiaImportCad/NamingRule").toInt(), 1);
    settings.setValue("DiaImportCad/NamingRule", 9);
    DiaImportCad dialog(QString(), CRSDef(), 1);
    EXPECT_EQ(dialog.namingRule(), 0);
}

TEST_F(DiaImportCadTest, Screenshot)
{
    DiaImportCad dialog(QString(), CRSDef(), 2);
    dialog.setWindowTitle("Import Line(s) from CAD file");
    dialog.setColors(Qt::darkBlue, QColor(250, 250, 240));
    dialog.resize(760, 560);
    dialog.show();
    ASSERT_TRUE(dialog.loadFile(drawing));
    list(dialog)->item(0)->setCheckState(Qt::Checked);
    list(dialog)->item(2)->setCheckState(Qt::Checked);
    const QImage image = Tvl::Testing::screenshot(dialog, "DiaImportCad");
    EXPECT_FALSE(image.isNull());
}

TEST_F(DiaImportCadTest, ObjectCountEqualsTheFeatureCountOfOgrinfo)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("ogrinfo"));
    if (program.isEmpty())
        TVL_MISSING_TOOL("ogrinfo (gdal-bin) is not installed");
    // Lines, a closed polygon and a point; no texts, which the dialog takes as labels.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("count.dxf"));
    Testing::DxfText dxf;
    dxf.add({ { 0, "LWPOLYLINE" }, { 8, "A" }, { 90, "2" }, { 70, "0" }, { 10, "0.0" }, { 20, "0.0" },
        { 10, "5.0" }, { 20, "5.0" } });
    dxf.add({ { 0, "LWPOLYLINE" }, { 8, "A" }, { 90, "3" }, { 70, "1" }, { 10, "10.0" }, { 20, "0.0" },
        { 10, "20.0" }, { 20, "0.0" }, { 10, "15.0" }, { 20, "8.0" } });
    dxf.add({ { 0, "LINE" }, { 8, "B" }, { 10, "0.0" }, { 20, "10.0" }, { 30, "0.0" }, { 11, "9.0" },
        { 21, "12.0" }, { 31, "0.0" } });
    dxf.add({ { 0, "POINT" }, { 8, "P" }, { 10, "3.0" }, { 20, "4.0" }, { 30, "0.0" } });
    dxf.write(path);
    QProcess ogrinfo;
    ogrinfo.start(program, { QStringLiteral("-ro"), QStringLiteral("-al"), QStringLiteral("-so"), path });
    ASSERT_TRUE(ogrinfo.waitForFinished(60000));
    const QString summary = QString::fromUtf8(ogrinfo.readAllStandardOutput());
    int features = 0;
    const QRegularExpression count(QStringLiteral("Feature Count: (\\d+)"));
    for (auto it = count.globalMatch(summary); it.hasNext();)
        features += it.next().captured(1).toInt();
    ASSERT_GT(features, 0) << summary.toStdString();
    DiaImportCad dialog(QString(), CRSDef(), 1);
    ASSERT_TRUE(dialog.loadFile(path));
    EXPECT_EQ(list(dialog)->count(), features);
}
