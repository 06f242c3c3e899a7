/*
 * Drives the profile and track export dialogs through their widgets. A test puts stored options
 * into a dialog's constructor, finds child widgets by object name, changes them, and reads the
 * outcome back through options() and inputProblem(). The project and its geo locators are set up
 * before the dialog is built, because the lists are checked right after construction. The expected
 * labels and messages are compared as exact text, so rewording one in a dialog means changing it
 * here too.
 */
#include "export/DiaExportProfiles.h"
#include "export/DiaExportTracks.h"

#include "ProjectFixture.h"

#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "widgets/combos/QCheckComboBox.h"
#include "widgets/paths/PathWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>

using ProjectFixtures::ProjectFixture;

namespace {

// Both the object name and the type must match a descendant of w, otherwise findChild() gives
// null. The callers use the result directly, so the strings passed here have to follow any
// renaming in the dialogs.
template<typename T>
T *child(QWidget &w, const char *name)
{
    return w.findChild<T *>(QString::fromLatin1(name));
}

class DialogSettings : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // The path and the default format must both be set before the first default-constructed
        // QSettings. Otherwise clear() below would empty the real settings of the user running the
        // tests.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings().clear();
    }

    void addGeoLocator(const QString &name, bool selected, bool visible)
    {
        // The collection is used only between the lock and unlockQuietly(). The flags are set
        // before add(), so the item goes in complete.
        Tvl::GL::GeoLocCollection *c = project.geoLocators().lockCollection(false);
        Tvl::GL::GeoLocator item(name, 0, Tvl::Math::Point3D(1, 1));
        item.setSelected(selected);
        item.setVisible(visible);
        c->add(item);
        project.geoLocators().unlockQuietly();
    }

    QTemporaryDir m_settings;
};

} // namespace

TEST_F(DialogSettings, ProfileIntervalsAndEmptyHandling)
{
    createProject({ makeFile(QStringLiteral("L1.tvlres"), 0.0) });
    ProfileExportOptions stored;
    stored.interval = 0.3;
    // The shown text differs by value (five decimals for 0.3, a plain "5", "<Auto>" for 0), yet
    // the number read back must equal the stored one exactly.
    const struct {
        double interval;
        QString text;
        double read;
    } cases[] = { { 0.3, "0.30000", 0.3 }, { 0.0, "<Auto>", 0.0 }, { 5.0, "5", 5.0 } };
    for (const auto &c : cases) {
        stored.interval = c.interval;
        DiaExportProfiles dialog(project, stored);
        EXPECT_EQ(child<QComboBox>(dialog, "cmbPointInterval")->currentText(), c.text);
        EXPECT_EQ(dialog.options().interval, c.read);
    }
    stored.emptyCellHandling = 0;
    stored.ignoreEmptyCellsAtEnds = true;
    DiaExportProfiles dialog(project, stored);
    // isVisible() is false for any child of a window that is not shown, so without show() the two
    // checks below would prove nothing and the later EXPECT_TRUE would fail.
    dialog.show();
    EXPECT_FALSE(child<QCheckBox>(dialog, "cbIgnoreEmptyStartEnd")->isVisible());
    EXPECT_FALSE(child<QDoubleSpinBox>(dialog, "spEmptyCellValue")->isVisible());
    // The stored true is reported as false while its check box is hidden; it returns below once
    // handling 2 is chosen, without a click on the box.
    EXPECT_FALSE(dialog.options().ignoreEmptyCellsAtEnds);
    auto *empty = child<QComboBox>(dialog, "cmbEmptyPoint");
    empty->setCurrentIndex(empty->findData(2));
    EXPECT_TRUE(child<QDoubleSpinBox>(dialog, "spEmptyCellValue")->isVisible());
    EXPECT_TRUE(dialog.options().ignoreEmptyCellsAtEnds);
}

TEST_F(DialogSettings, ProfileSourcesAndChecks)
{
    createProject({ makeFile(QStringLiteral("L1.tvlres"), 0.0) });
    addGeoLocator(QStringLiteral("Pier"), true, false);
    addGeoLocator(QStringLiteral("Quay"), false, true);
    ProfileExportOptions stored;
    stored.selectionMethod = 1; // planned lines, which this project has none of
    // An id that belongs to neither geo locator added above.
    stored.selectionIds = { 777 };
    DiaExportProfiles dialog(project, stored);
    EXPECT_FALSE(child<QRadioButton>(dialog, "rbPlannedLines")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbGeoLoc")->isChecked());
    auto *planned = child<Tvl::Widgets::QCheckComboBox>(dialog, "cmbSelectionPlannedLines");
    EXPECT_FALSE(planned->isEnabled());
    EXPECT_EQ(planned->itemText(0), "<Not Available>");
    auto *geo = child<Tvl::Widgets::QCheckComboBox>(dialog, "cmbSelectionGL");
    EXPECT_NE(geo->findText("Pier[Selected][Not Visible]"), -1);
    EXPECT_EQ(dialog.options().selectionIds.size(), 2); // none matched: all checked
    EXPECT_EQ(dialog.options().selectionMethod, 0);

    auto *path = child<Tvl::Widgets::PathWidget>(dialog, "pathWidget");
    // From here the problems are raised one at a time, and each is cured before the next, so that
    // the single message returned can only be the one expected.
    const QString missing = m_dir.filePath("nowhere");
    path->setPath(missing);
    EXPECT_EQ(dialog.inputProblem(), "The folder '" + missing + "' does not exist.");
    path->setPath(m_dir.path());
    child<QCheckBox>(dialog, "cbAddSuffix")->click();
    EXPECT_EQ(dialog.inputProblem(), "File Name Suffix is empty.");
    child<QLineEdit>(dialog, "edtSuffix")->setText("a*b?");
    // The illegal characters are listed in quotes, in the order they occur: "a*b?" gives '*' and
    // then '?'.
    EXPECT_EQ(dialog.inputProblem(), "Suffix contains illegal file name characters: '*' '?'");
    child<QLineEdit>(dialog, "edtSuffix")->setText("_p");
    EXPECT_TRUE(dialog.inputProblem().isEmpty()) << dialog.inputProblem().toStdString();
    geo->uncheckAll();
    EXPECT_EQ(dialog.inputProblem(), "Please select at least one Geo Locator to export.");
}

TEST_F(DialogSettings, TracksSelectionReductionAndFormats)
{
    Tvl::Data::ESSystemInfoContainer systems;
    systems.addSystemInfo(1, L"EM2040", 0);
    systems.addSystemInfo(9999, L"Interpolated", 0);
    TrackExportOptions stored;
    stored.inputSelection = 2;
    stored.positionReduction = 1;
    stored.outputFileName = QStringLiteral("TrackExport.dxf");
    stored.disabledSystems = { { 5, L"Gone" } };
    DiaExportTracks dialog(stored, systems, -1, m_dir.path(), false);
    dialog.show();
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbEntireSurvey")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(dialog, "rbSelectedFile")->isEnabled());
    EXPECT_EQ(child<Tvl::Widgets::QCheckComboBox>(dialog, "cmbSystems")->count(), 1); // not 9999
    EXPECT_EQ(child<Tvl::Widgets::QCheckComboBox>(dialog, "cmbSystems")->itemText(0), "EM2040[1]");
    EXPECT_TRUE(dialog.options().disabledSystems.empty()); // the stored one no longer exists
    EXPECT_TRUE(child<QDoubleSpinBox>(dialog, "spReduceMinDistance")->isEnabled());
    // Keeping all positions leaves nothing to reduce or smooth, so both inputs are disabled and
    // the stored reduction of 1 reads back as 0.
    child<QRadioButton>(dialog, "rbReduceKeepAll")->click();
    EXPECT_FALSE(child<QDoubleSpinBox>(dialog, "spReduceMinDistance")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(dialog, "cbSmoothing")->isEnabled());
    EXPECT_EQ(dialog.options().positionReduction, 0);

    EXPECT_EQ(child<QLabel>(dialog, "lbFileName")->text(), "Filename:");
    auto *path = child<Tvl::Widgets::PathWidget>(dialog, "pathWidget");
    path->setPath(m_dir.filePath("TrackExport.dxf"));
    auto *format = child<QComboBox>(dialog, "cmbFormat");
    ASSERT_EQ(format->currentData().toString(), "DXF");
    EXPECT_TRUE(dialog.inputProblem().isEmpty()) << dialog.inputProblem().toStdString();
    const int kml = format->findData("KML");
    // findData() gives -1 for a format that is not offered, and setting that index would clear the
    // combo box instead of choosing KML.
    ASSERT_GE(kml, 0);
    format->setCurrentIndex(kml);
    // Changing the format swaps the extension for the format's key, in its own case: ".dxf"
    // becomes ".KML".
    EXPECT_EQ(path->currentPath(), m_dir.filePath("TrackExport.KML"));
    EXPECT_EQ(dialog.inputProblem(),
        "Project CRS is not set, this is required to convert to lat-lon.\n[See Project Properties].");
    // Called directly in place of a file dialog. The format is taken from the filter text, whose
    // part before the bracket equals the item data.
    dialog.OnBrowseFinished(m_dir.filePath("x.shp"), "ESRI Shapefile (*.shp)");
    EXPECT_EQ(format->currentData().toString(), "ESRI Shapefile");
    format->setCurrentIndex(format->findData("DGN"));
    // Set after the format change, so the name still has no extension when options() is read;
    // options() then adds the format's key.
    path->setPath(m_dir.filePath("TrackExport"));
    EXPECT_EQ(dialog.options().outputFileName, "TrackExport.DGN");
    child<QRadioButton>(dialog, "rbExportFiles")->click();
    EXPECT_EQ(child<QLabel>(dialog, "lbFileName")->text(), "Folder:");
    EXPECT_EQ(dialog.options().outputFileMode, 2);
}
