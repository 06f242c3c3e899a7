/*
 * Drives the dialog without showing it: each test builds one over the fixture's three areas, calls
 * the public slots directly and checks the result through the accessors, the child widgets, the
 * recorded prompts and the settings. Areas 1 and 2 start as favourites and area 3 does not, which
 * the majority and sorting tests rely on. The dialogs copy the fixture's collection, so one test
 * can build two of them from the same start.
 */
#include "areaselection/DiaSelectArea.h"

#include "testing/RecordingPrompt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

Tvl::Util::GeometryEntry area(int32_t id, const QString &name, bool favourite, int vertices = 4)
{
    Tvl::Util::GeometryEntry e;
    e.id = id;
    e.name = name;
    // The entry's selected flag means favourite here; the rows selected in the table are separate
    // from it.
    e.selected = favourite;
    // Spreads the points evenly on the unit circle: four vertices give about (1, 0), (0, 1), (-1,
    // 0) and (0, -1), with the first point not repeated at the end.
    for (int i = 0; i < vertices; ++i)
        e.line.addPoint(Tvl::Math::Point3D(std::cos(i * 6.283185307 / vertices), std::sin(i * 6.283185307 / vertices)));
    return e;
}

class DiaSelectAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Format and path must be set before the first QSettings object is made, since setPath
        // does not affect existing ones. Without them the tests would clear and write the user's
        // real settings.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings().clear();
        areas.append(area(1, "Berth", true));
        areas.append(area(2, "Quay", true));
        areas.append(area(3, "Lane", false));
    }

    template<typename T>
    static T *child(QWidget &w, const char *name)
    {
        // Gives null when no child has both this type and this object name, so the names in the
        // form must stay in step with the tests.
        return w.findChild<T *>(QString::fromLatin1(name));
    }
    static QPushButton *ok(DiaSelectArea &d)
    {
        return child<QDialogButtonBox>(d, "buttonBox")->button(QDialogButtonBox::Ok);
    }

    QTemporaryDir dir;
    Tvl::Util::TvlGeometryCollection areas;
};

} // namespace

TEST_F(DiaSelectAreaTest, UnknownCurrentIdSelectsNothingAndOkGivesMinusOne)
{
    DiaSelectArea dialog(areas, 42, 0);
    EXPECT_TRUE(dialog.selectedIds().empty());
    EXPECT_TRUE(ok(dialog)->isEnabled());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedAreaId(), -1);
}

TEST_F(DiaSelectAreaTest, TwoRowsDisableOkRenameDivideAndCloneAndAnnounceNothing)
{
    DiaSelectArea dialog(areas, 2, 0);
    EXPECT_EQ(dialog.selectedAreaId(), 2);
    std::vector<const Tvl::Util::GeometryEntry *> told;
    // Connected after construction, so the initial selection of area 2 is not counted.
    QObject::connect(&dialog, &DiaSelectArea::SelectionChanged,
        [&told](const Tvl::Util::GeometryEntry *a) { told.push_back(a); });
    dialog.selectByIds({ 1, 2 });
    EXPECT_FALSE(ok(dialog)->isEnabled());
    for (const char *name : { "btnRename", "btnSplit", "btnClone" })
        EXPECT_FALSE(child<QToolButton>(dialog, name)->isEnabled()) << name;
    for (const char *name : { "btnDelete", "btnInflate", "btnExport", "btnClipBoard", "btnAddToFavourites" })
        EXPECT_TRUE(child<QToolButton>(dialog, name)->isEnabled()) << name;
    EXPECT_TRUE(told.empty());
    dialog.selectByIds({ 3 });
    // Exactly one signal for the change from two rows to one; the assert also stops the test
    // before told[0] is read from an empty list.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0]->name, "Lane");
    EXPECT_TRUE(ok(dialog)->isEnabled());
}

TEST_F(DiaSelectAreaTest, FavouriteButtonFollowsTheMajority)
{
    DiaSelectArea dialog(areas, 0, 0);
    dialog.selectByIds({ 1, 2, 3 }); // two favourites, one not: all three cleared
    dialog.OnBtnFavourite();
    for (const auto &a : dialog.areas().entries())
        EXPECT_FALSE(a.selected) << a.name.toStdString();
    EXPECT_FALSE(child<QCheckBox>(dialog, "cbFavourite")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(dialog, "cbFavourite")->isChecked());
    // All flags are clear by now, so this sets area 1 again and makes the tie for the next step.
    dialog.selectByIds({ 1 });
    dialog.OnBtnFavourite();
    dialog.selectByIds({ 1, 3 }); // one of each: both set
    dialog.OnBtnFavourite();
    EXPECT_TRUE(dialog.areas().findById(1)->selected);
    EXPECT_TRUE(dialog.areas().findById(3)->selected);
}

TEST_F(DiaSelectAreaTest, DeletingTheBoundaryAsksAndRemoveAllKeepsTheId)
{
    auto prompt = std::make_shared<Tvl::Testing::RecordingPrompt>();
    prompt->answer = QMessageBox::No;
    DiaSelectArea dialog(areas, 0, 2, nullptr, prompt);
    dialog.selectByIds({ 2, 3 });
    dialog.OnBtnDelete();
    EXPECT_EQ(prompt->shown,
        QStringList { "You are about to delete the active survey boundary. Continue?" });
    EXPECT_EQ(dialog.areas().count(), 3u);
    prompt->answer = QMessageBox::Yes;
    // Runs on the same selection, which the refused delete left in place along with all three
    // areas. Areas 2 and 3 go this time, leaving only area 1.
    dialog.OnBtnDelete();
    EXPECT_EQ(dialog.areas().count(), 1u);
    EXPECT_EQ(dialog.surveyBoundaryId(), 0);

    DiaSelectArea second(areas, 0, 2, nullptr, prompt);
    // The shared prompt still answers Yes here.
    second.OnRemoveAll();
    EXPECT_TRUE(second.areas().isEmpty());
    EXPECT_EQ(second.surveyBoundaryId(), 2);
}

TEST_F(DiaSelectAreaTest, CloneAndClipboardText)
{
    DiaSelectArea dialog(areas, 3, 0);
    dialog.OnBtnClone();
    ASSERT_EQ(dialog.areas().count(), 4u);
    const Tvl::Util::GeometryEntry &clone = dialog.areas().entries().back();
    EXPECT_EQ(clone.name, "Cloned from Lane");
    // The clone is appended last and becomes the single selected row in place of area 3.
    EXPECT_EQ(dialog.selectedAreaId(), clone.id);

    Tvl::Util::TvlGeometryCollection dock;
    Tvl::Util::GeometryEntry e;
    e.id = 7;
    e.name = "Dock";
    e.line.addPoint(Tvl::Math::Point3D(1, 2, 3));
    e.line.addPoint(Tvl::Math::Point3D(4.5, 5, 6));
    dock.append(e);
    EXPECT_EQ(DiaSelectArea::clipboardText(dock, { 7 }),
        "Description: Dock\tID:7\tNumber of Points:2\n1.000\t2.000\t3.000\n4.500\t5.000\t6.000\n\n");
}

TEST_F(DiaSelectAreaTest, SortingRenumbersAndCancelKeepsNothing)
{
    DiaSelectArea dialog(areas, 0, 0);
    dialog.OnSortByName(); // Berth, Lane, Quay
    auto *table = child<QTableWidget>(dialog, "tableAreas");
    EXPECT_EQ(table->item(1, 2)->text(), "Lane");
    // Lane had id 3 and now shows 2, its place in the sorted table; rows count from 0, with the
    // number in column 1 and the name in column 2.
    EXPECT_EQ(table->item(1, 1)->text(), "2");
    dialog.reject();
    EXPECT_FALSE(QSettings().contains("DiaSelectArea/geometry"));
    // Number 2 is still Quay in the fixture's collection, although the dialog's table gave that
    // number to Lane.
    EXPECT_EQ(areas.findById(2)->name, "Quay");
}
