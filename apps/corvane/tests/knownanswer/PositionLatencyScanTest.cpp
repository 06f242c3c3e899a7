#include "KnownAnswerProject.h"

#include "calibration/AnalyzeResults.h"
#include "dialogs/AnalyzePaneBase.h"
#include "dialogs/DiaAdjust.h"
#include "project/Adjust.h"
#include "project/LinePair.h"
#include "project/ProjectData.h"
#include "project/Transducer.h"

#include "util/ProgressDummy.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The known-answer lines with their positions stamped 50 ms late, and a fourth line over the
// first one's track at twice its speed: the same-direction pair of two speeds is what the
// position-latency scan measures on, and the mounting angles shift both of its lines alike.
TEST(PositionLatencyScanTest, QualityCurveIsBestWithinOneStepOfTheLatencyAdded)
{
    QTemporaryDir folder;
    ASSERT_TRUE(CorvaneTest::writeKnownAnswerProject(folder.path(),
        { QStringLiteral("--position-latency"), QStringLiteral("0.050"), QStringLiteral("--latency-line") }));
    QStandardPaths::setTestModeEnabled(true);
    ProjectData project;
    setCurrentProject(&project);
    Tvl::Util::ProgressDummy progress;
    project.load(folder.filePath(QStringLiteral("patch.prj")), progress);
    ASSERT_EQ(project.fileCount(), 4);
    ASSERT_EQ(project.transducerCount(), 1);
    const Transducer &transducer = *project.transducers.front();
    for (const sLinePair &p : transducer.pairs)
        std::printf("pair %s type %d overlap %.1f speed difference %.2f\n", qPrintable(p.strName),
            p.nType, p.dOverlap, p.dSpeedDiff);
    // Lines 1 and 4 (files 0 and 3) are the only pair of two speeds.
    const auto latencyPair = std::find_if(transducer.pairs.begin(), transducer.pairs.end(),
        [](const sLinePair &p) { return p.nType == PairLatency; });
    ASSERT_NE(latencyPair, transducer.pairs.end());
    EXPECT_EQ(std::min(latencyPair->nFileA, latencyPair->nFileB), 0);
    EXPECT_EQ(std::max(latencyPair->nFileA, latencyPair->nFileB), 3);

    // The scan as the adjustment dialog runs it: the position latency's row and pane, the
    // pane's own range (1 second) and steps (Normal, 21), its Start button.
    const std::vector<AdjustParameter> parameters = project.adjust().parameters();
    const auto parameter = std::find_if(parameters.begin(), parameters.end(),
        [](const AdjustParameter &p) { return p.type == AdjustPositionLatency; });
    ASSERT_NE(parameter, parameters.end());
    const int row = static_cast<int>(parameter - parameters.begin());
    DiaAdjust dialog(&project);
    dialog.findChild<QTableWidget *>(QStringLiteral("tableParams"))->selectRow(row);
    AnalyzePaneBase *pane = dialog.pane(row);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->findChild<QComboBox *>(QStringLiteral("cmbRange"))->currentData().toDouble(), 1000.0);
    EXPECT_EQ(pane->findChild<QComboBox *>(QStringLiteral("cmbSteps"))->currentData().toInt(), 21);
    sAnalyzeResults results;
    QObject::connect(pane, &AnalyzePaneBase::analyzeFinished, [&results](sAnalyzeResults r) { results = r; });
    pane->findChild<QPushButton *>(QStringLiteral("btnStart"))->click();

    ASSERT_EQ(results.steps.size(), 21u);
    EXPECT_EQ(results.nParameterType, AdjustPositionLatency);
    for (const sAnalyzeStep &s : results.steps)
        std::printf("latency %7.1f ms quality %.5f\n", s.dValue, s.dQuality);
    const double step = pane->manager().step();
    EXPECT_DOUBLE_EQ(step, 50.0);
    const double best = pane->findChild<QDoubleSpinBox *>(QStringLiteral("spCenter"))->value();
    EXPECT_LE(std::abs(best - 50.0), step) << best;
    // Only offered: the project keeps its adjustment.
    EXPECT_EQ(project.adjust().dPositionLatency, 0.0);
    setCurrentProject(nullptr);
}

} // namespace
