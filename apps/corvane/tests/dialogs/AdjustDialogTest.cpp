#include "dialogs/AnalyzePaneBase.h"
#include "dialogs/DiaAdjust.h"
#include "project/ProjectData.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace {

// Answers the first modal box that opens and keeps its text.
class BoxCatcher : public QObject
{
public:
    BoxCatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->accept();
            }
        });
        m_timer.start(20);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

class AdjustDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings().clear();
        project.adjust().resetTransducers({ { 21, 4, "Port" }, { 22, 5, "Stbd" } }, false);
        project.adjust().dSvpOffset = 1.5;
    }

    static int rowOf(const DiaAdjust &dialog, const QString &name)
    {
        for (int r = 0; r < dialog.table()->rowCount(); ++r) {
            if (dialog.table()->item(r, 0)->text() == name)
                return r;
        }
        return -1;
    }

    ProjectData project;
};

TEST_F(AdjustDialogTest, OpensFoldedWithOneEditorPerParameter)
{
    DiaAdjust dialog(&project);
    EXPECT_EQ(dialog.windowTitle(), "Adjust");
    EXPECT_FALSE(dialog.isExpanded());
    EXPECT_EQ(dialog.findChild<QPushButton *>("btnAnalyse")->text(), "Analyze >>");
    EXPECT_FALSE(dialog.findChild<QPushButton *>("btnApply")->isEnabled());
    ASSERT_EQ(dialog.table()->rowCount(), 10);
    EXPECT_EQ(dialog.table()->horizontalHeaderItem(1)->text(), "Adjust");
    EXPECT_DOUBLE_EQ(dialog.editor(rowOf(dialog, "SVP Offset"))->value(), 1.5);
    struct Case
    {
        const char *name;
        int decimals;
        double step;
    };
    const Case cases[] = {
        { "SVP Offset", 1, 0.1 },
        { "Position Latency", 2, 0.05 },
        { "Motion Latency", 0, 1.0 },
        { "Motion Misalignment", 1, 0.1 },
        { "Multibeam Latency2", 0, 1.0 },
        { "Multibeam Offset Starboard - Stbd", 3, 1.0 / 30.0 },
        { "Multibeam Offset Forward - Port", 3, 1.0 / 30.0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int row = rowOf(dialog, c.name);
        ASSERT_GE(row, 0);
        ASSERT_NE(dialog.editor(row), nullptr);
        EXPECT_EQ(dialog.editor(row)->decimals(), c.decimals);
        EXPECT_DOUBLE_EQ(dialog.editor(row)->singleStep(), c.step);
    }
    // The starboard offsets carry the advice button.
    EXPECT_NE(dialog.table()->cellWidget(rowOf(dialog, "Multibeam Offset Starboard - Port"), 2), nullptr);
    EXPECT_EQ(dialog.table()->cellWidget(rowOf(dialog, "Multibeam Offset Forward - Port"), 2), nullptr);
}

TEST_F(AdjustDialogTest, ApplyEmitsTheWholeAdjustment)
{
    DiaAdjust dialog(&project);
    std::vector<Adjust> emitted;
    QObject::connect(&dialog, &DiaAdjust::onApplyAdjust, [&](Adjust a) { emitted.push_back(a); });
    dialog.findChild<QPushButton *>("btnApply")->setEnabled(true);
    dialog.findChild<QPushButton *>("btnApply")->click();
    ASSERT_EQ(emitted.size(), 1u);
    EXPECT_EQ(emitted[0].parameters().size(), project.adjust().parameters().size());
    for (const AdjustParameter &p : project.adjust().parameters())
        EXPECT_DOUBLE_EQ(emitted[0].value(p), project.adjust().value(p)) << p.name.toStdString();

    const int row = rowOf(dialog, "Multibeam Latency2");
    // Only a change made by the user counts as an edit: the editor has the focus.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.editor(row)->setFocus();
    QApplication::processEvents();
    dialog.editor(row)->setValue(12.0);
    EXPECT_TRUE(dialog.findChild<QPushButton *>("btnApply")->isEnabled());
    dialog.findChild<QPushButton *>("btnApply")->click();
    ASSERT_EQ(emitted.size(), 2u);
    const std::vector<AdjustParameter> parameters = project.adjust().parameters();
    EXPECT_DOUBLE_EQ(emitted[1].value(parameters[static_cast<std::size_t>(row)]), 12.0);
    EXPECT_DOUBLE_EQ(emitted[1].value(parameters[static_cast<std::size_t>(row - 1)]), 0.0);
    EXPECT_FALSE(dialog.findChild<QPushButton *>("btnApply")->isEnabled());
}

TEST_F(AdjustDialogTest, AnalysisProposesTheEarlierOfEqualLowestScoresForItsOwnRow)
{
    DiaAdjust dialog(&project);
    const int first = rowOf(dialog, "Multibeam Latency1");
    const int second = rowOf(dialog, "Multibeam Latency2");
    AnalyzePaneBase *pane = dialog.pane(second);
    ASSERT_NE(pane, nullptr);
    emit pane->analyzeStarted();
    EXPECT_FALSE(dialog.table()->isEnabled());
    sAnalyzeResults result;
    result.nTransducerID = 22;
    result.nParameterType = 5;
    result.steps = { { -10.0, 0.5 }, { -5.0, 0.2 }, { 0.0, 0.3 }, { 5.0, 0.2 } };
    emit pane->analyzeFinished(result);
    EXPECT_TRUE(dialog.table()->isEnabled());
    EXPECT_DOUBLE_EQ(dialog.editor(second)->value(), -5.0);
    EXPECT_DOUBLE_EQ(dialog.editor(first)->value(), 0.0);
    // The mark goes to the row that was analysed only.
    EXPECT_NE(dialog.table()->item(second, 0)->data(Qt::DecorationRole), dialog.table()->item(first, 0)->data(Qt::DecorationRole));
    EXPECT_TRUE(dialog.findChild<QPushButton *>("btnApply")->isEnabled());
    EXPECT_DOUBLE_EQ(sAnalyzeResults().bestValue(), 0.0);
}

TEST_F(AdjustDialogTest, ClosingDuringAnAnalysisIsRefused)
{
    DiaAdjust dialog(&project);
    dialog.show();
    emit dialog.pane(0)->analyzeStarted();
    BoxCatcher catcher;
    dialog.reject();
    EXPECT_EQ(catcher.texts, QStringList { "Analysis is in progress, please stop this first" });
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(QSettings().contains("DiaAdjust/Position"));
}

TEST_F(AdjustDialogTest, SizesAreKeptPerFoldAndRestored)
{
    QSize expanded;
    QSize collapsed;
    {
        DiaAdjust dialog(&project);
        dialog.show();
        QApplication::processEvents();
        dialog.resize(700, dialog.height());
        QApplication::processEvents();
        const int foldedHeight = dialog.height();
        dialog.findChild<QPushButton *>("btnAnalyse")->click();
        QApplication::processEvents();
        EXPECT_TRUE(dialog.isExpanded());
        EXPECT_EQ(dialog.findChild<QPushButton *>("btnAnalyse")->text(), "<< Analyze");
        EXPECT_EQ(dialog.width(), 700);
        expanded = dialog.size();
        dialog.findChild<QPushButton *>("btnAnalyse")->click();
        QApplication::processEvents();
        EXPECT_EQ(dialog.height(), foldedHeight);
        collapsed = dialog.size();
        dialog.reject();
    }
    QSettings settings;
    EXPECT_EQ(settings.value("DiaAdjust/CollapsedSize").toSize(), collapsed);
    EXPECT_EQ(settings.value("DiaAdjust/ExpandedSize").toSize(), expanded);
    DiaAdjust again(&project);
    again.show();
    QApplication::processEvents();
    EXPECT_FALSE(again.isExpanded());
    EXPECT_EQ(again.width(), 700);
}

TEST(AdjustAdviceTest, StarboardOffsetAsARollMisalignment)
{
    // atan(0.1 / 5) = 0.0199973 rad = 1.14576 degrees.
    const double r = DiaAdjust::rollForStarboardOffset({ 0.0, 0.0, -5.0 }, 0.1);
    EXPECT_NEAR(r, 1.1458, 5e-5);
    const QString text = DiaAdjust::offsetAdviceText("MRU", r, 0.25, -0.5);
    const QChar deg(0xB0);
    EXPECT_EQ(text,
        QString("Tip: This offset could also be caused by a roll misalignment of Motion System 'MRU' of +1.15")
            + deg + ".\nThe current Roll C-O is +0.25" + deg + ".\nThe correct Roll C-O should be -0.90" + deg
            + ".\n\nBut changing the Roll C-O affects the multibeam too, to counter this affect the new "
              "Multibeam Mounting angle for Roll should be:+0.646"
            + deg);
}

TEST_F(AdjustDialogTest, AdviceForAZeroOffsetIsTheGeneralTip)
{
    DiaAdjust dialog(&project);
    BoxCatcher catcher;
    const int row = rowOf(dialog, "Multibeam Offset Starboard - Port");
    dialog.table()->cellWidget(row, 2)->findChild<QToolButton *>()->click();
    EXPECT_EQ(catcher.texts,
        QStringList { "Tip: If you find a none-zero value in the Multibeam Offset Starboard, it may also be "
                      "caused by erroneous motion sensor C-O's." });
    // Without a vessel configuration a non-zero offset gives no message.
    catcher.texts.clear();
    dialog.editor(row)->setValue(0.1);
    dialog.table()->cellWidget(row, 2)->findChild<QToolButton *>()->click();
    EXPECT_TRUE(catcher.texts.isEmpty());
}

} // namespace
