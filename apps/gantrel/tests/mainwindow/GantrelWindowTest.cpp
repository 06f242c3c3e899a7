#include "WindowTestSupport.h"
#include "mainwindow/Gantrel.h"
#include "testing/FullDiskSettings.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

using namespace Tvl::Gantrel;

namespace {

class GantrelWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        QSettings().clear();
    }

    static void writeFile(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QString writeBlock(int sides)
    {
        QString facets;
        for (int i = 0; i < sides; ++i)
            facets += QStringLiteral("<Facet ID=\"%1\" Name=\"S%1\" Points=\"1,2,3,4\"/>").arg(i + 1);
        const QString path = dir.filePath(QStringLiteral("sides.xml"));
        writeFile(path,
            QStringLiteral("<Tarvelin><Format>BlockShapeDefinition</Format><ControlPoints>"
                           "<ControlPoint PointID=\"1\" ProfileID=\"1\" Fwd=\"0\" Stbd=\"0\" Down=\"0\"/>"
                           "<ControlPoint PointID=\"2\" ProfileID=\"1\" Fwd=\"1\" Stbd=\"0\" Down=\"0\"/>"
                           "<ControlPoint PointID=\"3\" ProfileID=\"1\" Fwd=\"1\" Stbd=\"1\" Down=\"0\"/>"
                           "<ControlPoint PointID=\"4\" ProfileID=\"1\" Fwd=\"0\" Stbd=\"1\" Down=\"0\"/>"
                           "</ControlPoints><Facets>%1</Facets></Tarvelin>")
                .arg(facets)
                .toUtf8());
        return path;
    }

    QTemporaryDir dir;
};

// x, y, z lines of a survey file.
void writePoints(const QString &path, const std::vector<std::array<double, 3>> &points)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&file);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(4);
    for (const auto &p : points)
        out << p[0] << ',' << p[1] << ',' << p[2] << '\n';
}

} // namespace

TEST_F(GantrelWindow, FirstStartShowsTheDefaults)
{
    Gantrel window;
    window.show();
    const GantrelForm &ui = window.form();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Gantrel"));
    EXPECT_EQ(window.size(), QSize(1542, 1271));
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_FALSE(ui.tabWidget->tabIcon(0).isNull());
    EXPECT_EQ(ui.tabWidget->currentWidget(), ui.tabAlign);
    EXPECT_EQ(ui.tabWidget->tabText(ui.tabWidget->currentIndex()), QStringLiteral("Align"));
    EXPECT_TRUE(ui.cbGridSurvey->isChecked());
    EXPECT_DOUBLE_EQ(ui.spinSurveyGridCellSize->value(), 0.02);
    EXPECT_DOUBLE_EQ(ui.spinTemplateGridCellSize->value(), 0.05);
    EXPECT_DOUBLE_EQ(ui.spFilterDistance->value(), 0.3);
    EXPECT_FALSE(ui.cbClipHeight->isChecked());
    EXPECT_FALSE(ui.spClipHeight->isEnabled());
    EXPECT_TRUE(ui.rbNDT->isChecked());
    EXPECT_FALSE(ui.rbICP->isChecked());
    EXPECT_FALSE(ui.cbFixHeading->isChecked() || ui.cbFixPitch->isChecked() || ui.cbFixRoll->isChecked());
    for (const QDoubleSpinBox *box : {ui.spHeading, ui.spPitch, ui.spRoll, ui.spXShift, ui.spYShift, ui.spZShift})
        EXPECT_EQ(box->value(), 0.0);
    EXPECT_EQ(ui.lbPointCount->text(), QStringLiteral("[0 Points, 0 Sides]"));
}

TEST_F(GantrelWindow, AnglesReachTheSlidersTruncated)
{
    Gantrel window;
    window.settings().transform.heading = 12.34;
    window.settings().transform.pitch = -0.25;
    window.settings().transform.roll = 0.99;
    window.SettingsToControls();
    EXPECT_EQ(window.form().slHeading->value(), 123);
    EXPECT_EQ(window.form().slPitch->value(), -2);
    EXPECT_EQ(window.form().slRoll->value(), 9);
    EXPECT_DOUBLE_EQ(window.form().spHeading->value(), 12.34);
}

TEST_F(GantrelWindow, SavedSidesSurviveAStartWithOtherIntervalAndClipHeight)
{
    {
        QSettings store;
        store.setValue(QStringLiteral("window/geometry"), QRect(10, 10, 800, 600));
        DetectionSettings saved;
        saved.gridInterval = 0.1;
        saved.clipHeight = 0.4;
        saved.facets = QStringList{QStringLiteral("S2")};
        saved.save(store);
    }
    Gantrel window;
    EXPECT_EQ(window.settings().facets, QStringList{QStringLiteral("S2")});
    EXPECT_DOUBLE_EQ(window.form().spinTemplateGridCellSize->value(), 0.1);
    EXPECT_DOUBLE_EQ(window.form().spClipHeight->value(), 0.4);
}

TEST_F(GantrelWindow, FiveSidesFillThreeRowsOfTwo)
{
    Gantrel window;
    window.settings().templateFile = writeBlock(5);
    window.OnOpenTemplate(true);
    const QTableWidget *table = window.form().tableBlockSides;
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->columnCount(), 2);
    ASSERT_NE(table->item(2, 0), nullptr);
    EXPECT_EQ(table->item(2, 0)->text(), QStringLiteral("S5"));
    EXPECT_EQ(table->item(2, 1), nullptr);
    EXPECT_EQ(table->item(0, 1)->checkState(), Qt::Checked);
    EXPECT_EQ(window.settings().facets.size(), 5);
    EXPECT_EQ(window.form().edtTemplateFile->text(), window.settings().templateFile);
}

TEST_F(GantrelWindow, UnreadableBlockDefinitionIsReported)
{
    Gantrel window;
    window.show();
    window.settings().templateFile = dir.filePath(QStringLiteral("none.xml"));
    writeFile(window.settings().templateFile, "<Other/>");
    MessageCatcher catcher;
    catcher.answerNext(QMessageBox::Ok);
    window.OnOpenTemplate(true);
    EXPECT_EQ(catcher.title, QStringLiteral("Gantrel"));
    EXPECT_EQ(catcher.text, QStringLiteral("Failed to load block shape from file, please check format"));
}

TEST_F(GantrelWindow, LastFilesAreOfferedOnlyWhenBothExist)
{
    const QString survey = dir.filePath(QStringLiteral("s.pts"));
    writePoints(survey, {{1, 2, -3}, {2, 3, -4}});
    Gantrel window;
    window.show();
    window.settings().surveyFile = survey;
    window.settings().templateFile = writeBlock(2);
    MessageCatcher catcher;
    catcher.answerNext(QMessageBox::No);
    window.LoadLastFiles();
    EXPECT_EQ(catcher.text, QStringLiteral("Do you want to load the last used point files?"));
    EXPECT_TRUE(window.settings().surveyFile.isEmpty());
    EXPECT_TRUE(window.form().edtTemplateFile->text().isEmpty());

    window.settings().surveyFile = survey;
    window.settings().templateFile = dir.filePath(QStringLiteral("gone.xml"));
    MessageCatcher none;
    none.answerNext(QMessageBox::Yes);
    window.LoadLastFiles();
    QApplication::processEvents();
    EXPECT_EQ(none.seen, 0);
    EXPECT_TRUE(window.settings().templateFile.isEmpty());
}

TEST_F(GantrelWindow, ArgumentFileAndRememberedBlockLoadWithoutAQuestion)
{
    const QString survey = dir.filePath(QStringLiteral("s.pts"));
    writePoints(survey, {{1, 2, -3}, {2, 3, -4}, {3, 3, -2}});
    Gantrel window;
    window.show();
    window.settings().templateFile = writeBlock(2);
    window.setArgumentFile(survey);
    window.LoadLastFiles();
    EXPECT_EQ(window.clouds().surveySize(), 3u);
    EXPECT_EQ(window.blockShape().facets().size(), 2u);
    // The placement stays: only a file picked in the dialog moves the block.
    EXPECT_EQ(window.settings().transform, BlockTransform());
    EXPECT_TRUE(window.form().lbPointCount->text().endsWith(QStringLiteral(" points, 2/2 sides]")));
}

TEST_F(GantrelWindow, PickedPointShowsTheCursorPosition)
{
    Gantrel window;
    window.OnPointSelected(0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Cursor: E:-?\\d+\\.\\d\\d N:-?\\d+\\.\\d\\d Hgt:-?\\d+\\.\\d\\d$"))
                    .match(window.form().lbCursor->text())
                    .hasMatch())
        << window.form().lbCursor->text().toStdString();
}

TEST_F(GantrelWindow, ExportWithoutABlockListsTheBlockFailure)
{
    const QString survey = dir.filePath(QStringLiteral("s.pts"));
    writePoints(survey, {{1, 2, -3}, {2, 3, -4}});
    Gantrel window;
    window.show();
    window.settings().surveyFile = survey;
    window.OnOpenSurvey(true);
    MessageCatcher catcher;
    catcher.answerNext(QMessageBox::Ok);
    window.OnClickExport();
    EXPECT_EQ(catcher.title, QStringLiteral("Export Report"));
    EXPECT_EQ(catcher.text, QStringLiteral("Errors occurred during export:\r\nExport of Block Data Failed\r\n"));
    const QStringList written = QDir(dir.path()).entryList({QStringLiteral("*_MB.pts"), QStringLiteral("*_Report.txt")});
    EXPECT_EQ(written.size(), 2);
}

TEST_F(GantrelWindow, ClippingAtZeroChangesNothing)
{
    const QString survey = dir.filePath(QStringLiteral("s.pts"));
    writePoints(survey, {{0.5, 0.5, 0}, {0.2, 0.7, 0}, {5, 5, 0}});
    Gantrel window;
    window.settings().surveyFile = survey;
    window.settings().gridSurvey = false;
    window.OnOpenSurvey(true);
    window.settings().templateFile = writeBlock(1);
    window.OnOpenTemplate(true);
    ASSERT_GT(window.clouds().blockSize(), 0u);
    const_cast<QDoubleSpinBox *>(window.form().spFilterDistance)->setValue(0.0);
    window.OnClickFilter();
    EXPECT_EQ(window.clouds().surveySize(), 3u);
    const_cast<QDoubleSpinBox *>(window.form().spFilterDistance)->setValue(0.5);
    window.OnClickFilter();
    EXPECT_EQ(window.clouds().surveySize(), 2u);
    window.OnResetFilter();
    EXPECT_EQ(window.clouds().surveySize(), 3u);
}

TEST_F(GantrelWindow, ClosingSavesWhatTheControlsShow)
{
    {
        Gantrel window;
        window.show();
        const_cast<QDoubleSpinBox *>(window.form().spPitch)->setValue(2.5);
        const_cast<QCheckBox *>(window.form().cbFixRoll)->setChecked(true);
        window.close();
    }
    QSettings store;
    EXPECT_TRUE(store.contains(QStringLiteral("window/geometry")));
    EXPECT_DOUBLE_EQ(store.value(QStringLiteral("m_dPitch")).toDouble(), 2.5);
    EXPECT_TRUE(store.value(QStringLiteral("m_bFixedRoll")).toBool());

    Gantrel again;
    EXPECT_DOUBLE_EQ(again.settings().transform.pitch, 2.5);
    EXPECT_FALSE(again.form().spRoll->isEnabled());
    EXPECT_FALSE(again.form().slRoll->isEnabled());
}

TEST_F(GantrelWindow, OnlyAFocusedControlMovesTheBlock)
{
    Gantrel window;
    window.show();
    QApplication::setActiveWindow(&window);
    auto *slider = const_cast<QSlider *>(window.form().slPitch);
    slider->setValue(30);
    EXPECT_DOUBLE_EQ(window.settings().transform.pitch, 0.0);
    slider->setFocus();
    QApplication::processEvents();
    if (!slider->hasFocus())
        GTEST_SKIP() << "the display gives no keyboard focus";
    slider->setValue(-45);
    EXPECT_DOUBLE_EQ(window.settings().transform.pitch, -4.5);
    EXPECT_DOUBLE_EQ(window.form().spPitch->value(), -4.5);
}

TEST_F(GantrelWindow, PlacingWithoutCloudsWarns)
{
    Gantrel window;
    window.show();
    MessageCatcher shift;
    shift.answerNext(QMessageBox::Ok);
    window.QuickShift();
    EXPECT_EQ(shift.title, QStringLiteral("Quick Shift"));
    EXPECT_EQ(shift.text, QStringLiteral("Please load clouds first"));
    MessageCatcher align;
    align.answerNext(QMessageBox::Ok);
    window.Align();
    EXPECT_EQ(align.title, QStringLiteral("Align"));
    EXPECT_EQ(align.text, QStringLiteral("Please load clouds first"));
}

TEST_F(GantrelWindow, QuickShiftTakesTheMeanPositionAndTheHighestPoint)
{
    const QString survey = dir.filePath(QStringLiteral("s.pts"));
    writePoints(survey, {{1, 2, -3}, {3, 6, -4}, {5, 1, -2.5}});
    Gantrel window;
    window.show();
    window.settings().surveyFile = survey;
    window.OnOpenSurvey(true);
    window.settings().templateFile = writeBlock(2);
    window.OnOpenTemplate(true);
    window.settings().transform.heading = 12.0;
    window.QuickShift();
    const BlockTransform &t = window.settings().transform;
    EXPECT_DOUBLE_EQ(t.x, 3.0);
    EXPECT_DOUBLE_EQ(t.y, 3.0);
    EXPECT_DOUBLE_EQ(t.z, -2.5);
    EXPECT_DOUBLE_EQ(t.heading, 12.0);
    EXPECT_DOUBLE_EQ(window.form().spXShift->value(), 3.0);
}

TEST_F(GantrelWindow, NewIntervalResamplesTheBlock)
{
    Gantrel window;
    window.settings().templateFile = writeBlock(1);
    window.OnOpenTemplate(true);
    // A 1 m square at 0.05: 21 x 21 points less the two edges the polygon test leaves out.
    const size_t fine = window.clouds().referenceSize();
    const_cast<QDoubleSpinBox *>(window.form().spinTemplateGridCellSize)->setValue(0.25);
    const size_t coarse = window.clouds().referenceSize();
    EXPECT_GT(fine, coarse);
    EXPECT_EQ(coarse, 16u);
    const_cast<QTableWidget *>(window.form().tableBlockSides)->item(0, 0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(window.clouds().referenceSize(), 0u);
    EXPECT_TRUE(window.settings().facets.isEmpty());
    EXPECT_TRUE(window.form().lbPointCount->text().startsWith(QStringLiteral("[0 points, 0/1 sides]")));
}

TEST_F(GantrelWindow, ClosestPointWithoutNeighboursFails)
{
    const QString survey = dir.filePath(QStringLiteral("s.pts"));
    writePoints(survey, {{100, 100, 0}, {101, 100, 0}, {100, 101, 0}, {101, 101, 1}});
    Gantrel window;
    window.show();
    window.settings().surveyFile = survey;
    window.settings().gridSurvey = false;
    window.OnOpenSurvey(true);
    window.settings().templateFile = writeBlock(1);
    window.OnOpenTemplate(true);
    const_cast<QRadioButton *>(window.form().rbICP)->setChecked(true);
    MessageCatcher catcher;
    catcher.answerNext(QMessageBox::Ok);
    window.Align();
    EXPECT_EQ(catcher.text, QStringLiteral("The Alginment failed to convert!!"));
    EXPECT_EQ(window.clouds().blockSize(), 0u);
    EXPECT_EQ(window.settings().transform, BlockTransform());
}

// The settings written as the window closes on a full disk: the old file stays and the close
// says so in a box naming the file, or the new file is whole.
TEST_F(GantrelWindow, SettingsThatCannotBeSavedAtTheCloseKeepTheOldFileAndAreTold)
{
    Tvl::Testing::FullDiskSettings settings;
    if (!settings.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    Tvl::Testing::expectSessionsOnFullDiskKeepOldAndTellInBoxes(settings, [] {
        auto window = std::make_shared<Gantrel>();
        window->show();
        return [window] { EXPECT_TRUE(window->close()); };
    });
}
