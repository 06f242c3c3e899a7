/*
 * Checks the workbench's small widgets and colour helpers against hand-built projects: combination
 * choice, combination, pair and file lists, status bar texts and line colours. Most tests fill a
 * ProjectData, hand it to the widget through setProject or Redraw and read back cell texts,
 * colours or signals. No widget is shown, so visibility is asked with isVisibleTo, which answers
 * as if the parent were visible. Indices are zero-based in the data and one-based in the texts,
 * and many checks turn on that shift.
 */
#include "mbecalc/ping/PingRecord.h"
#include "project/MbeFile.h"
#include "project/ProjectData.h"
#include "project/Transducer.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "workbench/CVStatusBar.h"
#include "workbench/CombiListWidget.h"
#include "workbench/CombiWidget.h"
#include "workbench/FileListWidget.h"
#include "workbench/LineColors.h"
#include "workbench/PairListWidget.h"

#include <QComboBox>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cfloat>

namespace {

// Transducers of the given combination counts; pair files are 0-1, 2-3 and 4-5.
void addTransducers(ProjectData &project, const std::vector<int> &counts)
{
    // Ids begin at 10 on each call and follow the order of the counts, so { 3, 2 } gives Head10
    // with three combinations and Head11 with two. A count of 0 still adds its transducer.
    int id = 10;
    for (int count : counts) {
        auto transducer = std::make_unique<Transducer>();
        transducer->transducerId = id;
        transducer->name = QStringLiteral("Head%1").arg(id);
        for (int i = 0; i < count; ++i) {
            CalCombi combi;
            combi.rollPair.nFileA = 0;
            combi.rollPair.nFileB = 1;
            combi.pitchPair.nFileA = 2;
            combi.pitchPair.nFileB = 3;
            combi.headingPair.nFileA = 4;
            combi.headingPair.nFileB = 5;
            transducer->combinations.push_back(combi);
        }
        project.transducers.push_back(std::move(transducer));
        ++id;
    }
}

} // namespace

TEST(CombiWidgetTest, AllTransducersResolveThroughTheEntryList)
{
    ProjectData project;
    addTransducers(project, { 3, 2 });
    CombiWidget widget;
    widget.setProject(project);
    EXPECT_TRUE(widget.transducerBox()->isVisibleTo(&widget));
    EXPECT_EQ(widget.transducerBox()->itemText(0), "All");
    EXPECT_EQ(widget.combiBox()->suffix(), "/5");
    QSignalSpy changes(&widget, &CombiWidget::modified);
    // The spin value counts from 1 over all transducers: entries 1 to 3 belong to transducer 10,
    // so entry 4 is the first combination, index 0, of transducer 11.
    widget.combiBox()->setValue(4);
    EXPECT_TRUE(widget.isAllTransducers());
    EXPECT_EQ(widget.currentTransducerID(), 11);
    EXPECT_EQ(widget.currentCombiIndex(), 0);
    // One step of the spin box must tell its listeners once, not once for each inner update.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].toInt(), 11);
    EXPECT_TRUE(changes[0][1].toBool());

    // The second transducer alone: the spin value stays within its two combinations.
    widget.transducerBox()->setCurrentIndex(2);
    EXPECT_EQ(widget.combiBox()->suffix(), "/2");
    EXPECT_EQ(widget.combiBox()->value(), 1);
    widget.combiBox()->setValue(2);
    EXPECT_EQ(widget.currentTransducerID(), 11);
    EXPECT_EQ(widget.currentCombiIndex(), 1);
    EXPECT_FALSE(widget.isAllTransducers());
}

TEST(CombiWidgetTest, OneTransducerHidesTheBoxAndOneCombinationDisablesTheSpin)
{
    ProjectData project;
    addTransducers(project, { 1 });
    CombiWidget widget;
    widget.setProject(project);
    EXPECT_FALSE(widget.transducerBox()->isVisibleTo(&widget));
    EXPECT_EQ(widget.combiBox()->suffix(), "/1");
    EXPECT_EQ(widget.combiBox()->value(), 1);
    EXPECT_FALSE(widget.combiBox()->isEnabled());
    // Nothing is asserted after these calls; they only take the widget through both layouts and
    // back.
    widget.changeOrientation(Qt::Vertical);
    widget.changeOrientation(Qt::Horizontal);
}

TEST(CombiListWidgetTest, RowsNameTheirPairsOneBased)
{
    ProjectData one;
    addTransducers(one, { 2 });
    CombiListWidget list;
    list.Redraw(one);
    ASSERT_EQ(list.rowCount(), 2);
    // With one transducer the number alone names the row. With two, as further down, the
    // transducer's name goes in front and the numbering starts again at 1 for each.
    EXPECT_EQ(list.item(1, 0)->text(), "2");
    EXPECT_EQ(list.item(0, 1)->text(), "1 - 2");
    EXPECT_EQ(list.item(0, 3)->text(), "5 - 6");
    EXPECT_EQ(list.horizontalHeaderItem(3)->text(), "Hdg");
    ProjectData two;
    addTransducers(two, { 1, 1 });
    // Redraw replaces the rows: two are expected, not the two old ones plus two new.
    list.Redraw(two);
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.item(1, 0)->text(), "Head11 - 1");
}

TEST(CVStatusBarTest, ModesAndReadOuts)
{
    CVStatusBar bar;
    // The last argument is the number shown in the grid label's brackets, printed without trailing
    // zeros.
    bar.setModes(false, false, false, false, 2.0);
    EXPECT_FALSE(bar.modeLabel()->isVisibleTo(&bar));
    EXPECT_EQ(bar.gridLabel()->text(), "GRID[2]");
    EXPECT_EQ(bar.heightLabel()->text(), "POS HGT");
    bar.setModes(true, true, true, true, 1.0);
    EXPECT_TRUE(bar.modeLabel()->isVisibleTo(&bar));
    EXPECT_EQ(bar.modeLabel()->text(), "LASER");
    EXPECT_EQ(bar.gridLabel()->text(), "LOCAL GRID[1]");
    EXPECT_EQ(bar.heightLabel()->text(), "SENSOR HGT");

    // An x of DBL_MAX stands for no cursor position and brings back the placeholder text. The span
    // is 11.25 - 10.0 = 1.25, and the last two values go from metres to centimetres: 0.012 becomes
    // 1.200.
    bar.setChartViewLabel(QPointF(DBL_MAX, 0), 10.5, 10.0, 11.25, 0.5, 1234, 0.012, 0.0345);
    EXPECT_EQ(bar.cursorLabel()->text(), " Cursor Info");
    EXPECT_EQ(bar.statisticsLabel()->text(),
        "Mean:  10.50  Span:   1.25  95%Conf:  0.50  Count: 1234  AvgSDEV:  1.200 cm  AvgERROR:  3.450 cm");
    // Coordinates are rounded to two decimals, 500000.126 to 500000.13, not cut off.
    bar.setChartViewLabel(QPointF(500000.126, 5761156.5), 0, 0, 0, 0, 1, 0, 0);
    EXPECT_EQ(bar.cursorLabel()->text(), "Easting:  500000.13  Northing: 5761156.50");
    bar.setCursorLabel(QPointF(12.5, -3.25));
    EXPECT_EQ(bar.cursorLabel()->text(), "Along:      12.50  Height:      -3.25");

    // While a progress runs the statistics are not shown.
    bar.showProgress(false);
    EXPECT_FALSE(bar.statisticsLabel()->isVisibleTo(&bar));
    bar.hideProgress();
    EXPECT_TRUE(bar.statisticsLabel()->isVisibleTo(&bar));
}

TEST(LineColorsTest, PaletteRepeatsAndCombinationUse)
{
    EXPECT_EQ(lineColor(0), QColor(255, 0, 0));
    // Red occurs at 0 and at 25, so equal colours do not by themselves prove that the palette
    // starts again. The check of index 35 pins the entry before the repeat at 36.
    EXPECT_EQ(lineColor(25), QColor(255, 0, 0));
    EXPECT_EQ(lineColor(36), lineColor(0));
    EXPECT_EQ(lineColor(35), QColor(178, 34, 34));

    CalCombi combi;
    combi.rollPair.nFileA = 2;
    combi.rollPair.nFileB = 5;
    combi.rollPair.nType = PairRollPitch;
    combi.pitchPair.nFileA = 2;
    combi.pitchPair.nFileB = 5;
    combi.headingPair.nFileA = 2;
    combi.headingPair.nFileB = 5;
    combi.headingPair.nType = PairHeading;
    // Three pairs over the same two files give two entries, not six; each file's set gathers the
    // numbers from the pairs that use it.
    const auto use = combinationFileUse(combi);
    ASSERT_EQ(use.size(), 2u);
    EXPECT_EQ(use.at(2), (std::set<int32_t> { 1, 2, 3 }));
    EXPECT_EQ(use.at(5), (std::set<int32_t> { 1, 2, 3 }));

    // Four files; one used only by a pair of no listed type keeps an empty set.
    combi.pitchPair.nFileA = 7;
    combi.pitchPair.nFileB = 8;
    combi.pitchPair.nType = PairSoundVelo;
    const auto four = combinationFileUse(combi);
    ASSERT_EQ(four.size(), 4u);
    // at() throws for a missing key, so this also shows that file 7 has an entry although its set
    // is empty.
    EXPECT_TRUE(four.at(7).empty());
}

TEST(PairListWidgetTest, PairsWithTheirTypesAndColours)
{
    PairListWidget list;
    // Without a project there are no rows, but the columns and their headers are already in place.
    list.Redraw(nullptr);
    EXPECT_EQ(list.rowCount(), 0);
    ASSERT_EQ(list.columnCount(), 5);
    EXPECT_EQ(list.horizontalHeaderItem(1)->text(), QString(QChar(916)) + "Heading");

    ProjectData project;
    // Zero combinations each: this list reads the transducers' pairs, not their combinations.
    addTransducers(project, { 0, 0 });
    sLinePair latency;
    latency.strName = QStringLiteral("P1");
    latency.nType = PairLatency;
    latency.dOverlap = 87.26;
    project.transducers[0]->pairs.push_back(latency);
    // A copy, so the overlap of 87.26 carries over and only name and type change.
    sLinePair roll = latency;
    roll.strName = QStringLiteral("P2");
    roll.nType = PairRollPitch;
    project.transducers[1]->pairs.push_back(roll);
    sLinePair none = latency;
    none.nType = PairNone;
    project.transducers[1]->pairs.push_back(none);
    list.Redraw(&project);
    // Rows run transducer by transducer, each in the order of its pairs: the latency pair first,
    // then P2, then the pair without a type, which is listed as "Additional".
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.item(0, 4)->text(), "Latency");
    EXPECT_EQ(list.item(0, 4)->background().color(), QColor(0, 255, 255));
    EXPECT_EQ(list.item(0, 4)->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(list.item(0, 3)->text(), "87.3");
    EXPECT_EQ(list.item(1, 0)->text(), "P2");
    EXPECT_EQ(list.item(1, 4)->text(), "Roll-Pitch");
    EXPECT_EQ(list.item(1, 4)->background().color(), QColor(173, 255, 47));
    EXPECT_EQ(list.item(2, 4)->text(), "Additional");
    EXPECT_FALSE(list.item(0, 0)->icon().isNull());
}

TEST(FileListWidgetTest, RatesAreComparedRoundedAgainstTheirLimits)
{
    // An invalid QColor() means no colouring. The rate is rounded to one decimal before it is
    // compared: 4.96 becomes 5.0 and meets the limit of 5, while 4.94 becomes 4.9 and falls short.
    // A rate of zero has a colour of its own.
    const struct
    {
        double rate, limit;
        const char *text;
        QColor colour;
    } cases[] = {
        { 4.96, 5, "5.0 Hz", QColor() },
        { 4.94, 5, "4.9 Hz", QColor(252, 207, 17) },
        { 0.0, 5, "0.0 Hz", QColor(Qt::red) },
        { 10.0, 15, "10.0 Hz", QColor(252, 207, 17) },
        { 10.0, 5, "10.0 Hz", QColor() },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FileListWidget::rateText(c.rate), c.text);
        EXPECT_EQ(FileListWidget::rateColour(c.rate, c.limit), c.colour) << c.rate;
    }
}

TEST(FileListWidgetTest, PingRateIsPerTransducer)
{
    MbeFile file;
    // The times run from 1000.0 to 1100.0 s. The rate counts intervals, not pings: 200 / 100 s =
    // 2.0, where 201 / 100 would give 2.01.
    for (int i = 0; i < 201; ++i) {
        Tvl::MbeCalc::PingRecord ping;
        Tvl::MbeCalc::BeamEntry beam;
        beam.txTime = 1000.0 + i * 0.5;
        ping.beams = { beam, beam, beam };
        file.pings.push_back(ping);
    }
    // 201 pings over 100 s.
    EXPECT_DOUBLE_EQ(FileListWidget::pingRate(file), 2.0);
    Tvl::SurveyConfig::Vehicle vessel;
    Tvl::SurveyConfig::SystemMultibeam dual(Tvl::SurveyConfig::MbeManufacturerGeneric,
        Tvl::SurveyConfig::MbeModelGenericCombinedDual);
    vessel.getSystems().append(dual.clone());
    file.setup.vehicles.append(vessel);
    ASSERT_EQ(dual.getTransducerCount(), 2);
    // The same pings now come from two transducers, so each has half the rate.
    EXPECT_DOUBLE_EQ(FileListWidget::pingRate(file), 1.0);
    // A single ping spans no time, and the rate must come out as 0 instead of a division by zero.
    file.pings.resize(1);
    EXPECT_DOUBLE_EQ(FileListWidget::pingRate(file), 0.0);
}

TEST(FileListWidgetTest, ChecksAreToldOnceAfterTheLastAndCombinationsMarkTheirFiles)
{
    ProjectData project;
    for (int i = 0; i < 3; ++i) {
        // The second argument is the file's index, the number that getSelectedFiles returns and
        // that pairs refer to.
        project.files.push_back(std::make_unique<MbeFile>(QStringLiteral("/data/line%1.all").arg(i), i));
    }
    FileListWidget list;
    QSignalSpy changes(&list, &FileListWidget::onFileSelectionChanged);
    list.Redraw(&project);
    // Three files and the sound-velocity row; no trajectory.
    ASSERT_EQ(list.rowCount(), 4);
    EXPECT_EQ(list.item(0, 1)->text(), "line0.all");
    EXPECT_EQ(list.horizontalHeaderItem(4)->text(), "Multibeam");
    EXPECT_EQ(list.getSelectedFiles(), (std::set<int> { 0, 1, 2 }));

    for (int i = 0; i < 3; ++i)
        list.item(i, 0)->setCheckState(Qt::Unchecked);
    // The signal is delayed and needs a running event loop, hence the processEvents loops. The
    // clock is not restarted between the first two: nothing may arrive within 600 ms, and exactly
    // one signal for all three clicks by 1200 ms.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 600)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(changes.size(), 0);
    while (waited.elapsed() < 1200)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(list.getSelectedFiles().empty());
    // Redraw sets check states itself; the count has to stay at 1, so filling the list is not
    // reported as a change by the user.
    list.Redraw(&project);
    waited.restart();
    while (waited.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(changes.size(), 1);

    CalCombi combi;
    combi.rollPair.nFileA = 0;
    combi.rollPair.nFileB = 2;
    combi.rollPair.nType = PairTiltedRoll;
    // The pitch and heading pairs name the same files but have type PairNone, so the mark on the
    // rows comes from the roll pair.
    combi.pitchPair = combi.rollPair;
    combi.pitchPair.nType = PairNone;
    combi.headingPair = combi.pitchPair;
    list.HighlightFiles(&combi);
    // An icon cannot be asked where it was loaded from, so the check reads the resource path that
    // the cell keeps under Qt::UserRole. File 1 is in no pair and has an empty path.
    EXPECT_EQ(list.item(0, 8)->data(Qt::UserRole).toString(), ":/Resources/Ball_RH.png");
    EXPECT_TRUE(list.item(1, 8)->data(Qt::UserRole).toString().isEmpty());
    EXPECT_FALSE(list.item(2, 8)->icon().isNull());
    list.HighlightFiles(nullptr);
    EXPECT_TRUE(list.item(0, 8)->icon().isNull());
}
