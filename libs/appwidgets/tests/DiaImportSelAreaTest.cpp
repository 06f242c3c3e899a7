/*
 * Checks the dialog that picks one outline from a collection: which entries it offers, which one
 * starts selected and which orientation it hands back. The fixture supplies three areas, while one
 * test builds a thinner collection of its own. Orientation and geometry travel from one dialog to
 * the next through QSettings, so the fixture points those settings at a temporary folder before a
 * dialog exists.
 */
#include "appwidgets/DiaImportSelArea.h"

#include "util/areas/TvlGeometryCollection.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::AppWidgets::DiaImportSelArea;

namespace {

Tvl::Util::GeometryEntry area(int id, const QString &name, int vertices)
{
    Tvl::Util::GeometryEntry entry;
    entry.id = id;
    entry.name = name;
    for (int v = 0; v < vertices; ++v)
        entry.line.addPoint(Tvl::Math::Point3D(v, v * v));
    return entry;
}

class DiaImportSelAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion leaves SetUp here, so the settings are never pointed at an invalid
        // folder.
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("ImportSelAreaTest"));
        // Has to run before the first QSettings object is constructed, because setPath does not
        // affect objects that already exist.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        // The ids 4, 7 and 9 differ from the positions 0, 1 and 2, so a dialog returning an index
        // instead of an id would fail.
        areas.append(area(4, QStringLiteral("Line"), 2));
        areas.append(area(7, QStringLiteral("Harbour"), 3));
        areas.append(area(9, QStringLiteral("Basin"), 5));
    }

    QTemporaryDir folder;
    Tvl::Util::TvlGeometryCollection areas;
};

} // namespace

TEST_F(DiaImportSelAreaTest, OffersOutlinesOfMoreThanTwoVerticesInOrder)
{
    DiaImportSelArea dialog(areas, -1);
    EXPECT_EQ(dialog.windowTitle(), "Import Selected Area");
    ASSERT_EQ(dialog.areaCombo()->count(), 2);
    EXPECT_EQ(dialog.areaCombo()->itemText(0), "Harbour");
    EXPECT_EQ(dialog.areaCombo()->itemText(1), "Basin");
    EXPECT_FALSE(dialog.areaCombo()->itemIcon(0).isNull());
    EXPECT_EQ(dialog.areaCombo()->maxVisibleItems(), 25);
    EXPECT_EQ(dialog.selectedAreaId(), 7);
    EXPECT_TRUE(dialog.preferLandscape());
}

TEST_F(DiaImportSelAreaTest, PreselectionByExactId)
{
    struct Case {
        int preselected;
        int expected;
    };
    // 4 is not offered (two vertices); -1 and 8 match nothing.
    for (const Case c : { Case { 9, 9 }, Case { 7, 7 }, Case { 4, 7 }, Case { 8, 7 },
             Case { -1, 7 } }) {
        DiaImportSelArea dialog(areas, c.preselected);
        EXPECT_EQ(dialog.selectedAreaId(), c.expected) << c.preselected;
    }
}

TEST_F(DiaImportSelAreaTest, NothingOfferedGivesIdZero)
{
    Tvl::Util::TvlGeometryCollection thin;
    thin.append(area(3, QStringLiteral("A"), 2));
    thin.append(area(5, QStringLiteral("B"), 0));
    // Id 3 is in the collection but has two vertices, so it is not offered and the result is 0,
    // not 3.
    DiaImportSelArea dialog(thin, 3);
    EXPECT_EQ(dialog.areaCombo()->count(), 0);
    EXPECT_EQ(dialog.selectedAreaId(), 0);
}

TEST_F(DiaImportSelAreaTest, OrientationIsKeptByCancelAndByOk)
{
    {
        // The inner block destroys this dialog before the next one is built, which must then find
        // portrait although this one was cancelled.
        DiaImportSelArea dialog(areas, -1);
        dialog.portraitButton()->setChecked(true);
        dialog.buttonBox()->button(QDialogButtonBox::Cancel)->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    {
        DiaImportSelArea dialog(areas, -1);
        EXPECT_TRUE(dialog.portraitButton()->isChecked());
        EXPECT_FALSE(dialog.preferLandscape());
        dialog.landscapeButton()->setChecked(true);
        dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    QSettings settings;
    EXPECT_TRUE(settings.value(QStringLiteral("DiaImportSelArea/PreferLandscape")).toBool());
    EXPECT_TRUE(settings.contains(QStringLiteral("DiaImportSelArea/geometry")));
}
