/*
 * Drives the dialog that edits display sets, without showing it. Buttons, chooser and table are
 * found by object name, while set operations are called directly and their effect is read from the
 * dialog's own copy of the sets. The active set links the two: the chooser selects it, the table
 * shows its displays, and new or cloned sets become active at once. Title questions are answered
 * by a subclass, so no test waits for a user.
 */
#include "display/DiaManageDisplaySet.h"

#include "testing/ScopedHome.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Display;

namespace {

// Answers the title questions itself.
class TestableDialog : public DiaManageDisplaySet
{
public:
    using DiaManageDisplaySet::DiaManageDisplaySet;
    // While null, the title proposed by the dialog is accepted unchanged. Setting answered to
    // false acts as a cancelled question.
    QString answer;
    bool answered = true;

protected:
    bool askTitle(const QString &, QString &title) override
    {
        if (answered)
            title = answer.isNull() ? title : answer;
        return answered;
    }
};

// Three displays, the last one disabled, so two count as visible. The set is active, which makes a
// dialog open on it.
DisplaySet survey()
{
    DisplaySet set;
    set.title = QStringLiteral("Survey");
    set.active = true;
    for (int type : {101, 105, 103}) {
        DisplayProperties d;
        d.type = type;
        d.title = QStringLiteral("T%1").arg(type);
        set.addDisplay(d);
    }
    set.displays[2].enabled = false;
    return set;
}

class DiaManageDisplaySetTest : public testing::Test
{
protected:
    // Test mode moves Qt's standard paths to separate test locations, away from the user's own
    // settings.
    DiaManageDisplaySetTest() { QStandardPaths::setTestModeEnabled(true); }

    static QComboBox *chooser(QDialog &d) { return d.findChild<QComboBox *>(QStringLiteral("cmbActiveSet")); }
    static bool okEnabled(QDialog &d)
    {
        return d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled();
    }
    static QToolButton *button(QDialog &d, const char *name)
    {
        return d.findChild<QToolButton *>(QLatin1String(name));
    }
    Tvl::Testing::ScopedHome home;
};

} // namespace

TEST_F(DiaManageDisplaySetTest, NothingToEditWithoutSets)
{
    TestableDialog dialog(DisplaySetManagerInput {});
    // The entry for no selection is present even without sets, so real sets start at index 1.
    EXPECT_EQ(chooser(dialog)->count(), 1);
    EXPECT_EQ(chooser(dialog)->itemText(0), QStringLiteral("<None Selected>"));
    EXPECT_FALSE(okEnabled(dialog));
    for (const char *name : {"btnAddDisplay", "btnRemoveDisplays", "btnCloneDisplays", "btnRemoveUnused"})
        EXPECT_FALSE(button(dialog, name)->isEnabled()) << name;
}

TEST_F(DiaManageDisplaySetTest, ChooserCountsVisibleDisplays)
{
    DisplaySetManagerInput input;
    input.sets.sets = {survey()};
    DisplaySet empty;
    empty.title = QStringLiteral("Spare");
    input.sets.sets.push_back(empty);
    TestableDialog dialog(input);
    EXPECT_EQ(chooser(dialog)->itemText(1), QStringLiteral("Survey [2 visible displays]"));
    EXPECT_EQ(chooser(dialog)->itemText(2), QStringLiteral("Spare [empty]"));
    EXPECT_EQ(chooser(dialog)->currentIndex(), 1);
    EXPECT_TRUE(button(dialog, "btnRemoveUnused")->isEnabled());
    // Nothing has been edited yet. OK becomes available with the first change, as the unchecked
    // display below shows.
    EXPECT_FALSE(okEnabled(dialog));
    // Unchecking a display counts at once.
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableDisplays"));
    // Column 0 holds both the check mark and the title. Survey goes from 2 visible displays to 1
    // in the chooser without any further action.
    table->item(0, 0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(chooser(dialog)->itemText(1), QStringLiteral("Survey [1 visible displays]"));
    EXPECT_TRUE(okEnabled(dialog));
    // A cleared title comes back.
    table->item(1, 0)->setText(QString());
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("T105"));
}

TEST_F(DiaManageDisplaySetTest, SetOperations)
{
    DisplaySetManagerInput input;
    input.sets.sets = {survey()};
    TestableDialog dialog(input);
    dialog.cloneSet();
    ASSERT_NE(dialog.displaySets.activeSet(), nullptr);
    EXPECT_EQ(dialog.displaySets.activeSet()->title, QStringLiteral("Cloned from Survey"));
    // The first clone is now the active set, so this clones the clone and the prefix appears
    // twice.
    dialog.cloneSet();
    EXPECT_EQ(dialog.displaySets.activeSet()->title, QStringLiteral("Cloned from Cloned from Survey"));
    dialog.createDefaultSet();
    // The title is already taken by the set just made, so a number is added to keep titles unique.
    // Empty sets and renames follow the same rule.
    dialog.createDefaultSet();
    EXPECT_EQ(dialog.displaySets.activeSet()->title, QStringLiteral("Default Set1"));
    dialog.createEmptySet();
    EXPECT_EQ(dialog.displaySets.activeSet()->title, QStringLiteral("New Set"));
    dialog.createEmptySet();
    EXPECT_EQ(dialog.displaySets.activeSet()->title, QStringLiteral("New Set1"));
    dialog.answer = QString::fromLatin1("");
    const auto count = dialog.displaySets.sets.size();
    dialog.createEmptySet();
    EXPECT_EQ(dialog.displaySets.sets.size(), count);
    // The original set still bears this title, so the rename ends as "Survey1".
    dialog.answer = QStringLiteral("Survey");
    dialog.renameSet();
    EXPECT_EQ(dialog.displaySets.activeSet()->title, QStringLiteral("Survey1"));
    // Choosing no set is a valid result: none is active, and OK stays enabled.
    chooser(dialog)->setCurrentIndex(0);
    EXPECT_EQ(dialog.displaySets.activeSet(), nullptr);
    EXPECT_TRUE(okEnabled(dialog));
}

TEST_F(DiaManageDisplaySetTest, DisplayOperations)
{
    DisplaySetManagerInput input;
    input.sets.sets = {survey()};
    TestableDialog dialog(input);
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableDisplays"));
    // Row 1 is T105. Its clone goes to the end of the set and takes the next number, 4.
    table->selectRow(1);
    dialog.cloneSelectedDisplays();
    const DisplaySet &set = *dialog.displaySets.activeSet();
    ASSERT_EQ(set.displays.size(), 4u);
    EXPECT_EQ(set.displays[3].title, QStringLiteral("Cloned From T105"));
    EXPECT_EQ(set.displays[3].number, 4);
    // Drops the disabled T103 and keeps the enabled clone, going from 4 displays to 3.
    dialog.removeUnusedDisplays();
    EXPECT_EQ(dialog.displaySets.activeSet()->displays.size(), 3u);
    auto *rate = qobject_cast<QComboBox *>(table->cellWidget(0, 2));
    ASSERT_NE(rate, nullptr);
    // The entries stand for update rates, not for their own index: entry 3 stores 5 and entry 0
    // stores -1. The value reaches the active set as soon as the index changes.
    rate->setCurrentIndex(3);
    EXPECT_EQ(dialog.displaySets.activeSet()->displays[0].updateRate, 5);
    rate->setCurrentIndex(0);
    EXPECT_EQ(dialog.displaySets.activeSet()->displays[0].updateRate, -1);
}
