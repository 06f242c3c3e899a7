#include "display/DiaNewDisplay.h"
#include "display/DisplaySet.h"
#include "display/DisplayToolBar.h"

#include "../planning/MessageBoxWatcher.h"
#include "testing/ScopedHome.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

using namespace Display;

namespace {

DisplaySet chartSet()
{
    DisplaySet set;
    for (const char *title : {"Chart", "Untitled", "untitled1"}) {
        DisplayProperties d;
        d.type = 105;
        d.title = QLatin1String(title);
        set.addDisplay(d);
    }
    return set;
}

class DisplayDialogsTest : public testing::Test
{
protected:
    DisplayDialogsTest()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
    }
    Tvl::Testing::ScopedHome home;
};

void chooseType(DiaNewDisplay &dialog, int type)
{
    auto *types = dialog.findChild<QComboBox *>(QStringLiteral("cmbType"));
    types->setCurrentIndex(types->findData(type));
}

} // namespace

TEST_F(DisplayDialogsTest, ToolBarRefillsWithoutSignalling)
{
    QAction manage(QStringLiteral("Manage"), nullptr);
    DisplayToolBar bar(&manage);
    EXPECT_EQ(bar.objectName(), QStringLiteral("DisplayManagementToolBar"));
    QSignalSpy changed(&bar, &DisplayToolBar::onChangedDisplaySet);
    bar.setDisplaySets({QStringLiteral("Chart"), QStringLiteral("Survey")}, QStringLiteral("Unknown"));
    EXPECT_EQ(bar.chooser()->currentText(), QStringLiteral("<None Selected>"));
    EXPECT_EQ(changed.size(), 0);
    bar.selectDisplaySet(QStringLiteral("chart"));
    EXPECT_EQ(bar.currentDisplaySet(), QString());
    bar.selectDisplaySet(QStringLiteral("Chart"));
    EXPECT_EQ(bar.currentDisplaySet(), QStringLiteral("Chart"));
    EXPECT_EQ(changed.size(), 0);
    bar.chooser()->setCurrentIndex(0); // as the user picks it
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QString());
}

TEST_F(DisplayDialogsTest, DefaultTitlesFollowTheTypeUntilEdited)
{
    const DisplaySet set = chartSet();
    DiaNewDisplay dialog(&set, false);
    EXPECT_EQ(dialog.type(), 101);
    EXPECT_EQ(dialog.title(), QStringLiteral("Untitled"));
    chooseType(dialog, 105);
    EXPECT_EQ(dialog.title(), QStringLiteral("Untitled2"));
    chooseType(dialog, 103);
    EXPECT_EQ(dialog.title(), QStringLiteral("Untitled"));
    auto *edit = dialog.findChild<QComboBox *>(QStringLiteral("cmbTitle"))->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Mine"));
    chooseType(dialog, 105);
    EXPECT_EQ(dialog.title(), QStringLiteral("Mine"));
}

TEST_F(DisplayDialogsTest, TitleMustBeUniqueWithinItsType)
{
    const DisplaySet set = chartSet();
    MessageBoxWatcher boxes;
    DiaNewDisplay dialog(&set, false);
    chooseType(dialog, 105);
    dialog.findChild<QComboBox *>(QStringLiteral("cmbTitle"))->setEditText(QStringLiteral("CHART"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("A display title should be unique. Please enter a unique title."));
    chooseType(dialog, 103);
    dialog.findChild<QComboBox *>(QStringLiteral("cmbTitle"))->setEditText(QStringLiteral("CHART"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QSettings().value(QStringLiteral("DiaNewWindow/LastType")).toInt(), 103);
}

TEST_F(DisplayDialogsTest, EmptyTitleIsRefilled)
{
    const DisplaySet set = chartSet();
    MessageBoxWatcher boxes;
    DiaNewDisplay dialog(&set, true);
    dialog.findChild<QComboBox *>(QStringLiteral("cmbTitle"))->setEditText(QString());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.title(), QStringLiteral("Untitled"));
    ASSERT_EQ(boxes.seen().size(), 1);
    EXPECT_EQ(boxes.seen().at(0).title, QStringLiteral("Display Management"));
}

TEST_F(DisplayDialogsTest, WithoutASetTheUserIsAsked)
{
    MessageBoxWatcher boxes;
    boxes.answerWith(QMessageBox::No);
    QSettings().setValue(QStringLiteral("DiaNewWindow/LastType"), 105);
    DiaNewDisplay dialog(nullptr, false);
    EXPECT_EQ(dialog.type(), 105);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    boxes.answerWith(QMessageBox::Yes);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
