#include "../calibration/ProjectFixture.h"

#include "dialogs/DiaProfile.h"
#include "project/Transducer.h"

#include "view/QCPCurveEx.h"
#include "view/TvlProfilePlot.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>

namespace {

using CorvaneTest::addFile;
using CorvaneTest::ping;

class ProfileDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { QSettings().clear(); }

    void addTransducer(int id, int head, const QString &name)
    {
        auto t = std::make_unique<Transducer>();
        t->transducerId = id;
        t->observationId = head;
        t->name = name;
        project.transducers.push_back(std::move(t));
    }

    // Two lines east-west across x = 0, heads 1 and 2 on both.
    void twoHeadsTwoFiles()
    {
        addTransducer(31, 1, "Port");
        addTransducer(32, 2, "Stbd");
        for (int f = 0; f < 2; ++f) {
            MbeFile &file = addFile(project);
            for (int head : { 1, 2 })
                file.pings.push_back(ping(head, { { -2.0, 0.0, -20.0 - f }, { 2.0, 0.0, -21.0 }, { 0.0, 5.0, -9.0 } }));
        }
    }

    std::vector<QColor> curveColours(const DiaProfile &dialog) const
    {
        std::vector<QColor> out;
        for (int i = 0; i < dialog.plot()->plottableCount(); ++i)
            out.push_back(dialog.plot()->plottable(i)->pen().color());
        return out;
    }

    ProjectData project;
};

TEST(FileColorTest, CycleOfThirtySix)
{
    EXPECT_EQ(fileColor(0), QColor(255, 0, 0));
    EXPECT_EQ(fileColor(14), QColor(34, 139, 34));
    EXPECT_EQ(fileColor(35), QColor(178, 34, 34));
    EXPECT_EQ(fileColor(36 + 2), QColor(0, 0, 255));
}

TEST_F(ProfileDialogTest, WidthChoicesFollowTheCellSize)
{
    QSettings().setValue("DiaProfile/ProfileWidth", 20.0);
    project.projectFile.displaySettings.CellSize = 1.0;
    DiaProfile small(&project);
    EXPECT_EQ(small.widthCombo()->count(), 8);
    EXPECT_EQ(small.widthCombo()->currentText(), "0.05");
    EXPECT_TRUE(small.colorizeByHead()->isHidden());
    project.projectFile.displaySettings.CellSize = 3.0;
    DiaProfile large(&project);
    EXPECT_EQ(large.widthCombo()->count(), 13);
    EXPECT_EQ(large.widthCombo()->currentText(), "20");
    EXPECT_DOUBLE_EQ(large.profileWidth(), 20.0);
}

TEST_F(ProfileDialogTest, CurvesPerFileOrPerHead)
{
    twoHeadsTwoFiles();
    DiaProfile dialog(&project);
    EXPECT_EQ(dialog.windowTitle(), "Profile Plot");
    dialog.showProfile({ -10.0, 0.0 }, { 10.0, 0.0 }, -1, true);
    EXPECT_EQ(dialog.windowTitle(), "Profile Plot - All Transducers");
    // By file: both heads, two files each; the point 5 m off the line stays out of a 1 m band.
    std::vector<QColor> colours = curveColours(dialog);
    EXPECT_EQ(colours, (std::vector<QColor> { fileColor(0), fileColor(1), fileColor(0), fileColor(1) }));
    auto *first = static_cast<QCPCurveEx *>(dialog.plot()->plottable(0));
    EXPECT_EQ(first->data().size(), 2);

    dialog.colorizeByHead()->setChecked(true);
    dialog.showProfile({ -10.0, 0.0 }, { 10.0, 0.0 }, -1, false);
    colours = curveColours(dialog);
    EXPECT_EQ(colours, (std::vector<QColor> { QColor(240, 0, 0), QColor(240, 0, 0), QColor(0, 128, 0), QColor(0, 128, 0) }));

    dialog.showProfile({ -10.0, 0.0 }, { 10.0, 0.0 }, 32, false);
    EXPECT_EQ(dialog.windowTitle(), "Profile Plot - Stbd");
    EXPECT_EQ(curveColours(dialog), (std::vector<QColor> { QColor(0, 128, 0), QColor(0, 128, 0) }));
}

TEST_F(ProfileDialogTest, AProfileWithoutLengthDrawsNothing)
{
    twoHeadsTwoFiles();
    DiaProfile dialog(&project);
    dialog.showProfile({ 3.0, 3.0 }, { 3.0, 3.0 }, -1, true);
    EXPECT_EQ(dialog.plot()->plottableCount(), 0);
}

TEST_F(ProfileDialogTest, BoundaryFootprintsCountAndSettingsAreKept)
{
    twoHeadsTwoFiles();
    DiaProfile dialog(&project);
    // The band of 10 m reaches exactly to the point 5 m off the line.
    dialog.widthCombo()->setCurrentIndex(dialog.widthCombo()->findData(10.0));
    dialog.showProfile({ -10.0, 0.0 }, { 10.0, 0.0 }, 31, false);
    ASSERT_EQ(dialog.plot()->plottableCount(), 2);
    EXPECT_EQ(static_cast<QCPCurveEx *>(dialog.plot()->plottable(0))->data().size(), 3);
    bool hidden = false;
    QObject::connect(&dialog, &DiaProfile::intoHiding, [&] { hidden = true; });
    dialog.show();
    dialog.findChild<QPushButton *>("btnCLose")->click();
    EXPECT_TRUE(hidden);
    EXPECT_DOUBLE_EQ(QSettings().value("DiaProfile/ProfileWidth").toDouble(), 10.0);
}

} // namespace
