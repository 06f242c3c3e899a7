#include "SweldraProjectMaker.h"
#include "WriterFixtures.h"

#include "areas/DiaDetectGridOutline.h"
#include "export/DiaExportProfiles.h"
#include "export/DiaExportTracks.h"
#include "planning/lines/PlannedLine.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "shell/MainWindow.h"
#include "testing/MessageBoxNotes.h"
#include "testing/ModalAnswer.h"
#include "testing/YesNoPrompt.h"
#include "views/ChartView.h"
#include "views/ChartViewDrawing.h"
#include "widgets/combos/QCheckComboBox.h"
#include "widgets/paths/PathWidget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString ogrinfo(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("ogrinfo"), { QStringLiteral("-al"), path });
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void shoot(QWidget &widget, const char *name)
{
    widget.show();
    widget.grab().toImage().save(QDir::temp().filePath(QString::fromLatin1(name)));
}

} // namespace

TEST(OutlineProfileTrackEndToEndTest, OutlineToAreaThenAProfileAlongAPlannedLineAndTheTracks)
{
    QTemporaryDir folder;
    QCoreApplication::setOrganizationName(QStringLiteral("TvlTest"));
    QCoreApplication::setApplicationName(QStringLiteral("SweldraOutlineTest"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings().clear();
    const QString index = makeQuayProject(folder.path(), QStringList { surface(folder.filePath("a.tvlres"), 0, 20),
            surface(folder.filePath("b.tvlres"), 20, 20) });
    ASSERT_FALSE(index.isEmpty());
    std::shared_ptr<Tvl::Testing::YesNoPrompt> prompt
        = std::make_shared<Tvl::Testing::YesNoPrompt>();
    QStringList &messages = prompt->messages;
    // The grid outline command tells through the window.
    // The exports tell a success in a message box with an Open button.
    const Tvl::Testing::MessageBoxNotes boxes(messages);
    MainWindow window(prompt);
    ASSERT_TRUE(window.loadProject(index));
    ProjectManagement &project = window.project();
    const QString exportFolder = project.getExportFolder();

    // The grid-outline tool: a click on an empty spot is refused, one on the grid is traced.
    QAction *outlineTool = window.findChild<QAction *>(QStringLiteral("actionDetect_Area"));
    ASSERT_NE(outlineTool, nullptr);
    outlineTool->setEnabled(true);
    outlineTool->trigger();
    ASSERT_TRUE(outlineTool->isChecked());
    const size_t areasBefore = project.selectedAreas().count();
    emit window.chartView()->OnLeftMouseButtonUp(QPointF(80.0, 80.0));
    EXPECT_EQ(messages, QStringList { "The clicked cell is empty, please click on a filled cell." });
    EXPECT_EQ(project.selectedAreas().count(), areasBefore);
    // Each click ends the tool; it is picked again for the next one.
    EXPECT_FALSE(outlineTool->isChecked());
    outlineTool->trigger();
    ASSERT_TRUE(outlineTool->isChecked());
    messages.clear();
    int offered = 0;
    {
        const Tvl::Testing::ModalAnswer<DiaDetectGridOutline> answer([&offered](DiaDetectGridOutline &dialog) {
            offered = dialog.findChild<QLabel *>("lbDetectInfo")->text().split(' ').at(5).toInt();
            shoot(dialog, "i61_grid_outline.png");
            dialog.findChild<QCheckBox *>("cbSetAsSurveyBoundary")->setChecked(false);
            dialog.accept();
        });
        emit window.chartView()->OnLeftMouseButtonUp(QPointF(10.5, 12.5));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    ASSERT_EQ(project.selectedAreas().count(), areasBefore + 1);
    const Tvl::Util::GeometryEntry &outline = project.selectedAreas().entries().back();
    EXPECT_EQ(outline.name, "Grid Outline");
    EXPECT_EQ(project.currentSelectedAreaId(), outline.id);
    EXPECT_EQ(int(outline.line.count()), offered);
    // The 40 x 30 cells from the origin.
    EXPECT_DOUBLE_EQ(outline.line.area(), 1200.0);
    const Tvl::Math::Rect2D box = outline.line.boundingRect();
    EXPECT_DOUBLE_EQ(box.left, 0.0);
    EXPECT_DOUBLE_EQ(box.right, 40.0);
    EXPECT_TRUE(QFile::exists(project.getSelectedAreasFilePath()));

    // A profile along a planned line across the grid, one sample a metre.
    project.projectSettings().plannedLineMode = 1;
    Tvl::Math::PolyLine3D vertices;
    vertices.addPoint(Tvl::Math::Point3D(0.5, 15.5));
    vertices.addPoint(Tvl::Math::Point3D(45.5, 15.5));
    project.plannedLines().fileLines().addLine(
        Tvl::Planning::PlannedLine(7, QStringLiteral("Cross 7"), Tvl::Math::StationedLine(vertices)), false);
    QAction *profiles = window.findChild<QAction *>(QStringLiteral("actionExport_Profiles"));
    ASSERT_NE(profiles, nullptr);
    ASSERT_TRUE(profiles->isEnabled());
    {
        const Tvl::Testing::ModalAnswer<DiaExportProfiles> answer([&exportFolder](DiaExportProfiles &dialog) {
            dialog.findChild<QRadioButton *>("rbPlannedLines")->click();
            dialog.findChild<QComboBox *>("cmbPointInterval")->setEditText("1");
            dialog.findChild<Tvl::Widgets::PathWidget *>("pathWidget")->setPath(exportFolder);
            shoot(dialog, "i61_export_profiles.png");
            dialog.accept();
        });
        profiles->trigger();
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Export of Profile(s) was successful.")) << messages[0].toStdString();
    const QStringList profile = linesOf(exportFolder + "/Cross 7.txt");
    ASSERT_EQ(profile.size(), 41); // the header and chainage 0 to 39; beyond the grid is dropped
    EXPECT_TRUE(profile[0].startsWith("#Line:Cross 7,ProfileLength2D:45.000,DataLength3D:")) << profile[0].toStdString();
    EXPECT_EQ(profile[1], "0.500,15.500,-8.000,0.000");
    EXPECT_EQ(profile[11], "10.500,15.500,-9.250,10.000"); // -8 - 0.125 x 10
    EXPECT_EQ(profile[40], "39.500,15.500,-12.875,39.000");
    EXPECT_EQ(window.profileExportOptions().selectionMethod, 1);
    EXPECT_EQ(window.profileExportOptions().selectionIds, QList<int> { 7 });

    // The tracks of both point files into one DXF.
    messages.clear();
    QAction *tracks = window.findChild<QAction *>(QStringLiteral("actionExport_Tracks"));
    ASSERT_NE(tracks, nullptr);
    {
        const Tvl::Testing::ModalAnswer<DiaExportTracks> answer([&exportFolder](DiaExportTracks &dialog) {
            dialog.findChild<QRadioButton *>("rbExportSingleFile")->click();
            dialog.findChild<Tvl::Widgets::PathWidget *>("pathWidget")->setPath(exportFolder + "/TrackExport.dxf");
            shoot(dialog, "i61_export_tracks.png");
            dialog.accept();
        });
        tracks->trigger();
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Export of Tracks was successful.")) << messages[0].toStdString();
    const QString info = ogrinfo(exportFolder + "/TrackExport.dxf");
    const QRegularExpression re(QStringLiteral("LINESTRING(?: Z)? \\(([^)]*)\\)"));
    QStringList firsts;
    for (auto it = re.globalMatch(info); it.hasNext();) {
        const QStringList v = it.next().captured(1).split(',');
        EXPECT_EQ(v.size(), 20);
        firsts << v.first().trimmed().section(' ', 0, 1);
    }
    EXPECT_EQ(firsts, (QStringList { "0.5 0.5", "20.5 0.5" })) << info.toStdString();

    // Grid features: the mean above -8.5 holds the four western columns, 120 touching cells.
    GridFeatureDef &features = window.gridFeatureDef();
    features.conditions = { { 1, 1, GridFeatureCondition::LargerThan, -8.5, 0.0, QColor(Qt::red) } };
    features.combineAdjacent = true;
    features.maxShownCount = 1000;
    QAction *refresh = window.findChild<QAction *>(QStringLiteral("actionRefresh_Problem_Areas"));
    ASSERT_NE(refresh, nullptr);
    refresh->setEnabled(true);
    refresh->trigger();
    ASSERT_EQ(window.gridFeatures().size(), 1u);
    ASSERT_EQ(window.gridFeatures()[0].size(), 1u);
    EXPECT_EQ(window.gridFeatures()[0][0].cells.count(), 120u);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(
        "description\tCell Count\tMedian Cell X\tMedian Cell Y\tMedian Cell Z\nCriterion1-Marker1\t120\t"));
    // The chart view draws the joined marker as one red symbol at its median cell; hiding
    // the markers takes it away.
    const QVector<QCPCurve *> &drawn = window.chartView()->drawing().gridFeatureCurves();
    ASSERT_EQ(drawn.size(), 1);
    ASSERT_EQ(drawn[0]->dataCount(), 1);
    EXPECT_DOUBLE_EQ(drawn[0]->data()->at(0)->key, window.gridFeatures()[0][0].medianCell.x);
    EXPECT_DOUBLE_EQ(drawn[0]->data()->at(0)->value, window.gridFeatures()[0][0].medianCell.y);
    EXPECT_EQ(drawn[0]->scatterStyle().pen().color(), QColor(Qt::red));
    window.chartView()->drawing().problemAreasShown = false;
    window.chartView()->refreshAll(false);
    EXPECT_TRUE(window.chartView()->drawing().gridFeatureCurves().isEmpty());
}
