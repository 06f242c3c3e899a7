#include "../calibration/ProjectFixture.h"

#include "dialogs/DiaCog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>

namespace {

class CogDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings().remove(QStringLiteral("DiaCog"));
    }
    void TearDown() override { QSettings().remove(QStringLiteral("DiaCog")); }

    static double value(DiaCog &dialog, const char *name)
    {
        return dialog.findChild<QDoubleSpinBox *>(QString::fromLatin1(name))->value();
    }
};

TEST_F(CogDialogTest, StoredSettingsOnlyWithTheirMarkerKey)
{
    QSettings().setValue(QStringLiteral("DiaCog/Range"), 4.0);
    {
        ProjectData project;
        DiaCog dialog(&project);
        EXPECT_EQ(value(dialog, "spRange"), 10.0);
        EXPECT_EQ(value(dialog, "spStepSize"), 0.25);
    }
    QSettings().setValue(QStringLiteral("DiaCog/TestAcross"), false);
    QSettings().setValue(QStringLiteral("DiaCog/StepSize"), 3.0);
    QSettings().setValue(QStringLiteral("DiaCog/CogZ"), 1.5);
    ProjectData project;
    DiaCog dialog(&project);
    EXPECT_EQ(value(dialog, "spRange"), 4.0);
    EXPECT_EQ(value(dialog, "spStepSize"), 2.0); // clipped by the spin box
    EXPECT_EQ(value(dialog, "spCogZ"), 1.5);
    EXPECT_FALSE(dialog.findChild<QCheckBox *>(QStringLiteral("cbAcross"))->isChecked());
    EXPECT_TRUE(dialog.findChild<QCheckBox *>(QStringLiteral("cbAlong"))->isChecked());
    dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spRange"))->setValue(6.0);
    static_cast<QDialog &>(dialog).reject();
    EXPECT_EQ(QSettings().value(QStringLiteral("DiaCog/Range")).toDouble(), 6.0);
}

TEST_F(CogDialogTest, FilesWithoutNavigationGiveNoRows)
{
    ProjectData project;
    CorvaneTest::addFile(project);
    CorvaneTest::addFile(project, false);
    DiaCog dialog(&project);
    dialog.setWarningShown(false);
    EXPECT_EQ(dialog.resultTable()->columnCount(), 6);
    EXPECT_EQ(dialog.resultTable()->horizontalHeaderItem(2)->text(), QStringLiteral("Quality:"));
    dialog.findChild<QPushButton *>(QStringLiteral("btnRefresh"))->click();
    EXPECT_EQ(dialog.resultTable()->rowCount(), 0);
    EXPECT_TRUE(dialog.findChild<QPushButton *>(QStringLiteral("btnRefresh"))->isEnabled());
    EXPECT_TRUE(dialog.lastWarning().isEmpty());
}

} // namespace
