/*
 * Tests the point export dialog without a user: each test builds it from stored options, changes
 * its child widgets by object name, and checks the widgets, the options it returns or the problem
 * text it reports. The fixture gives every test its own settings and export folders and two known
 * systems. A subclass of the dialog replaces the format editor, so that no nested dialog has to be
 * answered.
 */
#include "export/DiaExportPoints.h"

#include "widgets/combos/QCheckComboBox.h"
#include "widgets/paths/PathWidget.h"
#include "../../../../testing/WidgetScreenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DiaExportPointsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The user formats live in the suite's settings folder: a test one.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraExportPointsTest"));
        // The path, format and names have to be set before the first QSettings object is made, as
        // the default constructor picks its file from them.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings().clear();
        // These ids and names are what the tests refer to when they disable a system.
        m_systems.addSystemInfo(1, L"EM2040", 0);
        m_systems.addSystemInfo(4, L"SBES", 0);
    }

    // The areas flag sets both the availability of areas and their names, so without areas the
    // names are empty as well.
    std::unique_ptr<DiaExportPoints> dialog(const PointExportOptions &options, bool crs = true,
        bool areas = false)
    {
        return std::make_unique<DiaExportPoints>(options, m_systems, areas,
            areas ? QStringLiteral("Berth") : QString(), areas ? QStringLiteral("Bounds") : QString(),
            m_export.path(), crs);
    }
    // Gives null when no child has this name and type, so renaming a widget in the dialog breaks
    // the tests that look it up.
    template<typename T>
    static T *child(QWidget &w, const char *name)
    {
        return w.findChild<T *>(QString::fromLatin1(name));
    }

    // Google Test builds a new fixture for each test, so both folders start empty and are deleted
    // afterwards.
    QTemporaryDir m_settings;
    QTemporaryDir m_export;
    Tvl::Data::ESSystemInfoContainer m_systems;
};

// Edits as a user would in the format fields dialog: the chosen format under a new name.
class RenamingCustomisation : public Tvl::Decode::Fmt::FormatCustomisation
{
protected:
    // Returning true stands for an accepted edit, and clearing the remove flag makes it a change
    // and not a deletion.
    bool editFormat(int, const Tvl::Decode::Fmt::FormatDef &format, bool, bool, QWidget *,
        Tvl::Decode::Fmt::FormatDef &edited, bool &removeRequested) override
    {
        edited = format;
        edited.Description = QStringLiteral("Harbour XYZ");
        removeRequested = false;
        return true;
    }
    // Left empty so that an error cannot open a message box and block the test.
    void showCritical(QWidget *, const QString &, const QString &) override { }
};

class EditingDiaExportPoints : public DiaExportPoints
{
public:
    using DiaExportPoints::DiaExportPoints;

protected:
    Tvl::Decode::Fmt::FormatCustomisation &customisation() override { return m_renaming; }

private:
    RenamingCustomisation m_renaming;
};

} // namespace

TEST_F(DiaExportPointsTest, ChangeEditsTheChosenUserFormat)
{
    PointExportOptions options;
    options.format = 11;
    // Built directly and not through the helper, which creates the plain dialog with the real
    // editor.
    EditingDiaExportPoints dialog(
        options, m_systems, false, QString(), QString(), m_export.path(), true);
    auto *fields = child<QComboBox>(dialog, "cmbFields");
    auto *change = child<QPushButton>(dialog, "btnCustomize");
    ASSERT_GT(fields->count(), 0);
    ASSERT_TRUE(change->isEnabled());
    // Taken before the click, because the edited format is expected as an additional entry and not
    // in place of the chosen one.
    const int before = fields->count();
    fields->setCurrentIndex(0);
    change->click();
    EXPECT_EQ(fields->count(), before + 1);
    EXPECT_EQ(fields->currentText(), QStringLiteral("Harbour XYZ"));
    EXPECT_FALSE(Tvl::Testing::screenshot(dialog, QStringLiteral("ExportPointsUserFormat")).isNull());
    // Kept in the user formats' file for the next dialog.
    DiaExportPoints again(options, m_systems, false, QString(), QString(), m_export.path(), true);
    EXPECT_GE(child<QComboBox>(again, "cmbFields")->findText(QStringLiteral("Harbour XYZ")), 0);
}

// Stored choices that the dialog cannot offer have to end in a valid state, both in the widgets
// and in the options handed back.
TEST_F(DiaExportPointsTest, UnavailableAreasFallBackToTheEntireSurvey)
{
    PointExportOptions stored;
    stored.inputSelection = 3;
    stored.format = 5; // not offered
    auto dia = dialog(stored);
    EXPECT_FALSE(child<QRadioButton>(*dia, "rbInspectionArea")->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(*dia, "rbSelectedArea")->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(*dia, "rbSurveyBoundary")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(*dia, "rbEntireSurvey")->isChecked());
    // The stored format 5 is not in the list, so the box is expected to show format 2.
    EXPECT_EQ(child<QComboBox>(*dia, "comboFormat")->currentData().toInt(), 2);
    EXPECT_EQ(child<QComboBox>(*dia, "comboFormat")->count(), 10);
    // The stored value 3 comes back as 1, which shows that the fallback reaches the options and
    // not only the radio buttons.
    EXPECT_EQ(dia->options().inputSelection, 1);

    stored.inputSelection = 4;
    // The counterpart: with areas present the stored choice 4 is kept and the label shows the name
    // of the survey boundary.
    auto withAreas = dialog(stored, true, true);
    EXPECT_TRUE(child<QRadioButton>(*withAreas, "rbSurveyBoundary")->isChecked());
    EXPECT_EQ(child<QLabel>(*withAreas, "lbAreaName")->text(), "Area:Bounds");
    EXPECT_EQ(withAreas->options().inputSelection, 4);
}

TEST_F(DiaExportPointsTest, SingleFileNamesFollowTheFormat)
{
    PointExportOptions stored;
    stored.format = 4;
    stored.outputFileMode = 1;
    stored.outputFileName = QStringLiteral("Survey");
    auto dia = dialog(stored);
    auto *path = child<Tvl::Widgets::PathWidget>(*dia, "pathWidget");
    path->setPath(m_export.filePath("Survey"));
    // The path was entered without a suffix; the options add the one that belongs to format 4.
    EXPECT_EQ(dia->options().outputFileName, "Survey.gsf");
    EXPECT_EQ(dia->options().outputFolder, m_export.path());
    path->setPath(m_export.filePath("Survey.gsf"));
    auto *format = child<QComboBox>(*dia, "comboFormat");
    // Chosen by its data value, not its position, so the test does not depend on the order of the
    // list. The suffix already in the path has to be replaced, not appended to.
    format->setCurrentIndex(format->findData(7));
    EXPECT_EQ(path->currentPath(), m_export.filePath("Survey.laz"));
    EXPECT_TRUE(dia->inputProblem().isEmpty()) << dia->inputProblem().toStdString();
}

TEST_F(DiaExportPointsTest, InputChecks)
{
    PointExportOptions stored;
    stored.format = 4;
    stored.outputFileMode = 2;
    auto noCrs = dialog(stored, false);
    // An existing folder is set first, so that the missing CRS is the problem reported and not the
    // path.
    child<Tvl::Widgets::PathWidget>(*noCrs, "pathWidget")->setPath(m_export.path());
    EXPECT_TRUE(noCrs->inputProblem().startsWith("Project CRS is not set"));
    auto *format = child<QComboBox>(*noCrs, "comboFormat");
    // The same dialog without a CRS is accepted for format 6, so the CRS check depends on the
    // format.
    format->setCurrentIndex(format->findData(6));
    EXPECT_TRUE(noCrs->inputProblem().isEmpty()) << noCrs->inputProblem().toStdString();

    child<QCheckBox>(*noCrs, "cbClass")->setChecked(true);
    child<Tvl::Widgets::QCheckComboBox>(*noCrs, "cmbClassification")->uncheckAll();
    EXPECT_EQ(noCrs->inputProblem(), "Please select at least one class to export.");
    // Turned off again so that the empty class list no longer hides the next check.
    child<QCheckBox>(*noCrs, "cbClass")->setChecked(false);
    // Unchecked, the class filter gives no excluded classes whatever the box shows.
    EXPECT_TRUE(noCrs->options().excludedClasses.empty());

    child<Tvl::Widgets::QCheckComboBox>(*noCrs, "cmbSystems")->uncheckAll();
    EXPECT_EQ(noCrs->inputProblem(), "Please select at least one system to export.");
    // All systems are still unchecked here, so the expected text also fixes the order: the folder
    // is checked before the systems.
    child<Tvl::Widgets::PathWidget>(*noCrs, "pathWidget")->setPath(m_export.filePath("none"));
    EXPECT_EQ(noCrs->inputProblem(), "The folder '" + m_export.filePath("none") + "' does not exist.");
}

TEST_F(DiaExportPointsTest, SystemsAndClassesFromTheOptions)
{
    PointExportOptions stored;
    stored.disabledSystems = { { 4, L"SBES" } };
    stored.exportClasses = true;
    stored.excludedClasses = { 7, 18 };
    auto dia = dialog(stored);
    const PointExportOptions o = dia->options();
    // Nothing is changed in the dialog, so the sets have to survive the way into the check boxes
    // and back.
    EXPECT_EQ(o.disabledSystems, stored.disabledSystems);
    EXPECT_EQ(o.excludedClasses, stored.excludedClasses);

    Tvl::Data::ESSystemInfoContainer none;
    DiaExportPoints bare(PointExportOptions(), none, false, QString(), QString(), m_export.path(), true);
    // A widget that was never shown reports its children as not visible, so without this the next
    // check would pass for the wrong reason.
    bare.show();
    EXPECT_FALSE(bare.findChild<QGroupBox *>("gbSystems")->isVisible());
    bare.findChild<Tvl::Widgets::PathWidget *>("pathWidget")->setPath(m_export.path());
    // With no systems known, having none selected must not be reported as a problem.
    EXPECT_TRUE(bare.inputProblem().isEmpty()) << bare.inputProblem().toStdString();
}
