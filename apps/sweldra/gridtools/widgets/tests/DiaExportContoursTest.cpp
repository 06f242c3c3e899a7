/*
 * Drives the contour export dialog through its widgets and compares its options, its messages and
 * what it leaves in QSettings. The settings are the state that links one dialog to the next: a
 * test writes keys or closes a dialog, then builds another and checks what it took over. The
 * fixture empties them around each test and supplies a temporary folder for the proposed files.
 * Message boxes are answered by a MessageCatcher in scope, the save dialog by a function handed in
 * as prompts. The last tests check that the dialog fits small screens.
 */
#include "MessageCatcher.h"

#include "geodesy/widgets/IPolygonExportPrompts.h"
#include "gridtools/widgets/DiaExportContours.h"
#include "FramedScreenTests.h"
#include "testing/ShownOnScreen.h"
#include "view/widgets/ContouringOptionsWidget.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Answers the save dialog through a function; the messages are not asked for.
class ChoosingPrompts : public Tvl::GDALWrapper::IPolygonExportPrompts
{
public:
    using Choose = std::function<QString(
        const QString &proposed, const QString &filters, QString &selectedFilter)>;
    explicit ChoosingPrompts(Choose choose)
        : m_choose(std::move(choose))
    { }
    // Parent and title are dropped. The function sees the proposed path and the filters, and
    // reports the chosen format by writing to selectedFilter, as the dialog expects of a real save
    // dialog.
    QString saveFileName(QWidget *, const QString &, const QString &start, const QString &filters,
        QString &selectedFilter) override
    {
        return m_choose(start, filters, selectedFilter);
    }
    void showCritical(QWidget *, const QString &) override { }
    bool showSuccess(QWidget *, const QString &) override { return false; }
    void openFolder(const QUrl &) override { }

private:
    Choose m_choose;
};

class DiaExportContoursTest : public ::testing::Test
{
protected:
    // The dialog reads its stored choices while it is built, so leftovers from another test would
    // change the defaults checked here. A fatal failure in this method makes gtest skip the test
    // body.
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override { QSettings().clear(); }

    // Looks a widget up by object name at any depth below parent, so renaming a widget in the form
    // breaks the tests that use it. The name is printed when nothing is found.
    template <typename T> T *child(QWidget &parent, const char *name)
    {
        T *w = parent.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Made anew for each test and deleted with it, so a file written by one test cannot raise the
    // overwrite question in another.
    QTemporaryDir folder;
};

} // namespace

TEST_F(DiaExportContoursTest, FormAndDefaults)
{
    // The two flags say whether a selected area and an inspection area exist. Here only the second
    // does, which is why one radio button is disabled and the other enabled below.
    DiaExportContours dialog(folder.path(), false, true, Tvl::Math::CRSDef(32631));
    EXPECT_EQ(dialog.windowTitle(), "Export Contours to CAD");
    EXPECT_EQ(dialog.accessibleDescription(), "Export Contours");
    EXPECT_EQ(dialog.size(), QSize(511, 516));
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbEntireSurvey")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(dialog, "rbSelectedArea")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbInspectionArea")->isEnabled());
    EXPECT_TRUE(dialog.fileEdit()->isReadOnly());
    // The field shows the path with the platform's separators, while outputPath further down keeps
    // forward slashes.
    EXPECT_EQ(dialog.fileEdit()->text(),
        QDir::toNativeSeparators(folder.path() + "/ExportedContours.dxf"));
    const Tvl::Grid::Contouring::ContourExportOptions o = dialog.options();
    EXPECT_EQ(o.CellAttribute, 1);
    EXPECT_DOUBLE_EQ(o.CellSize, 10.0);
    EXPECT_DOUBLE_EQ(o.Base, 0.0);
    EXPECT_DOUBLE_EQ(o.FixedInterval, 1.0);
    EXPECT_DOUBLE_EQ(o.MinContourDimension, 25.0);
    EXPECT_TRUE(o.IgnoreSmallContours);
    EXPECT_TRUE(o.Levels.empty());
    EXPECT_EQ(o.driverName, "DXF");
    EXPECT_EQ(o.outputPath, folder.path() + "/ExportedContours.dxf");
    EXPECT_EQ(dialog.areaSelection(), 1);
    // The picture is written only when the variable names a folder; no expectation depends on it.
    const QByteArray shots = qgetenv("TVL_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        dialog.show();
        dialog.grab().save(QDir(QString::fromLocal8Bit(shots)).filePath("DiaExportContours.png"));
    }
}

// Area numbers as stored: 1 is the entire survey, 3 the selected area. A stored 3 counts only if a
// selected area exists, otherwise the dialog falls back to 1.
TEST_F(DiaExportContoursTest, StoredSelectedAreaWithoutOneChecksEntireSurvey)
{
    QSettings().setValue("DiaExportContours/AreaSelection", 3);
    {
        DiaExportContours dialog(folder.path(), false, false, Tvl::Math::CRSDef());
        EXPECT_EQ(dialog.areaSelection(), 1);
    }
    // The first dialog went away without accept or reject, so the stored 3 is still there and is
    // now honoured.
    DiaExportContours dialog(folder.path(), true, false, Tvl::Math::CRSDef());
    EXPECT_EQ(dialog.areaSelection(), 3);
    QSettings().setValue("DiaExportContours/AreaSelection", 6);
    // 6 is kept although both flags are false, so this choice does not depend on either area.
    DiaExportContours visible(folder.path(), false, false, Tvl::Math::CRSDef());
    EXPECT_EQ(visible.areaSelection(), 6);
}

TEST_F(DiaExportContoursTest, LevelsWithoutANumberKeepTheDialogOpen)
{
    DiaExportContours dialog(folder.path(), false, false, Tvl::Math::CRSDef());
    // Shown because Rejected is also the result of a dialog that was never closed; only the
    // visibility check below proves that accept() left it open.
    dialog.show();
    child<QRadioButton>(*dialog.optionsWidget(), "rbSpecific")->setChecked(true);
    child<QLineEdit>(*dialog.optionsWidget(), "edtLevels")->setText("a, b");
    MessageCatcher catcher;
    dialog.accept();
    // Fatal, since the next check reads the first text.
    ASSERT_EQ(catcher.texts.size(), 1);
    EXPECT_EQ(catcher.texts[0],
        "Contour levels empty or could not be read, use a comma seperated list to specify the "
        "contour heights.");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.isVisible());
    // A readable list passes and comes back as the levels.
    child<QLineEdit>(*dialog.optionsWidget(), "edtLevels")->setText("-2.5,-1");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.options().Levels, (std::vector<double> { -2.5, -1.0 }));
    // The settings hold the text as typed, not the parsed numbers.
    EXPECT_EQ(QSettings().value("DiaExportContours/Levels").toString(), "-2.5,-1");
}

TEST_F(DiaExportContoursTest, FormatsAndFileChecks)
{
    struct Case
    {
        const char *format;
        bool accepted;
    };
    for (const Case &c : { Case { "GML", false }, Case { "KML", false }, Case { "LIBKML", false },
             Case { "DXF", true }, Case { "ESRI Shapefile", true } }) {
        QSettings settings;
        // The folder exists, so the remembered path is used; c.out itself does not, so no
        // overwrite question gets in the way. Its ending fits none of the formats, which shows
        // that the stored format decides.
        settings.setValue("DiaExportContours/LastExportFile", folder.path() + "/c.out");
        settings.setValue("DiaExportContours/LastExportFileFormat", QString::fromLatin1(c.format));
        settings.sync();
        DiaExportContours dialog(folder.path(), false, false, Tvl::Math::CRSDef());
        EXPECT_EQ(dialog.format(), QString::fromLatin1(c.format));
        MessageCatcher catcher;
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.format;
        if (!c.accepted) {
            EXPECT_EQ(catcher.texts,
                QStringList { "The selected CAD format is currently not supported. Sorry!" });
        }
    }
    // A remembered file in a folder that is gone is ignored.
    QSettings().setValue("DiaExportContours/LastExportFile", folder.path() + "/gone/c.dxf");
    // The last round left ESRI Shapefile as the remembered format, yet the name fallen back to
    // ends in .dxf.
    DiaExportContours gone(folder.path(), false, false, Tvl::Math::CRSDef());
    EXPECT_EQ(gone.options().outputPath, folder.path() + "/ExportedContours.dxf");

    // No file, then an existing one: No keeps the dialog open, Yes accepts.
    gone.fileEdit()->clear();
    {
        MessageCatcher catcher;
        gone.accept();
        EXPECT_EQ(
            catcher.texts, QStringList { "No Export Cad file selected, please select file." });
    }
    QFile existing(folder.path() + "/old.dxf");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // Read-only stops typing, not setText(), so a test can put a path in the field directly.
    gone.fileEdit()->setText(QDir::toNativeSeparators(existing.fileName()));
    {
        // The inner block ends this catcher before the one that answers Yes is made.
        MessageCatcher no(QMessageBox::No);
        gone.accept();
        EXPECT_EQ(no.texts, QStringList { "The file already exists. Overwrite?" });
        EXPECT_NE(gone.result(), QDialog::Accepted);
    }
    MessageCatcher yes(QMessageBox::Yes);
    gone.accept();
    EXPECT_EQ(gone.result(), QDialog::Accepted);
}

// Cancelling keeps the area, file, format, levels and geometry for the next dialog, just as
// accepting keeps the levels.
TEST_F(DiaExportContoursTest, CancelStoresTheChoices)
{
    {
        DiaExportContours dialog(folder.path(), true, false, Tvl::Math::CRSDef());
        child<QRadioButton>(dialog, "rbSelectedArea")->setChecked(true);
        child<QLineEdit>(*dialog.optionsWidget(), "edtLevels")->setText("1,2");
        child<QRadioButton>(*dialog.optionsWidget(), "rbSpecific")->setChecked(true);
        dialog.reject();
    }
    // Read after the block has destroyed the dialog, so these are the values that outlive it.
    QSettings settings;
    EXPECT_EQ(settings.value("DiaExportContours/AreaSelection").toInt(), 3);
    EXPECT_EQ(settings.value("DiaExportContours/LastExportFile").toString(),
        folder.path() + "/ExportedContours.dxf");
    EXPECT_EQ(settings.value("DiaExportContours/LastExportFileFormat").toString(), "DXF");
    EXPECT_EQ(settings.value("DiaExportContours/Levels").toString(), "1,2");
    EXPECT_TRUE(settings.contains("DiaExportContours/geometry"));
    // They come back.
    DiaExportContours again(folder.path(), true, false, Tvl::Math::CRSDef());
    EXPECT_EQ(again.areaSelection(), 3);
    EXPECT_EQ(again.options().Levels, (std::vector<double> { 1.0, 2.0 }));
}

TEST_F(DiaExportContoursTest, BrowseProposesTheDefaultNameAndTakesTheChosenFormat)
{
    QString proposedSeen;
    QString filtersSeen;
    // The function runs inside click() below and captures by reference, so both strings are filled
    // by the time they are checked.
    auto prompts = std::make_shared<ChoosingPrompts>(
        [&](const QString &proposed, const QString &filters, QString &selected) {
            proposedSeen = proposed;
            filtersSeen = filters;
            // Filters come as one string joined by ";;". The whole matching entry is handed back,
            // not just the format name.
            for (const QString &f : filters.split(";;"))
                if (f.startsWith("ESRI Shapefile"))
                    selected = f;
            return folder.path() + "/lines.shp";
        });
    DiaExportContours dialog(folder.path(), false, false, Tvl::Math::CRSDef(), nullptr, prompts);
    // With the field empty the dialog has to propose its default name, which comes without an
    // ending.
    dialog.fileEdit()->clear();
    dialog.browseButton()->click();
    EXPECT_EQ(proposedSeen, folder.path() + "/ExportedContours");
    EXPECT_TRUE(filtersSeen.contains("(*.dxf)"));
    EXPECT_EQ(dialog.fileEdit()->text(), QDir::toNativeSeparators(folder.path() + "/lines.shp"));
    EXPECT_EQ(dialog.format(), "ESRI Shapefile");
}

// The 1280x720 of room a 1920x1080 laptop screen at 150 % leaves: every field and button on it.
TEST_F(DiaExportContoursTest, FitsALaptopScreen)
{
    DiaExportContours dialog(folder.path(), false, true, Tvl::Math::CRSDef(32631));
    EXPECT_TRUE(Tvl::Testing::shownOnScreen(dialog, QSize(1280, 720), QStringLiteral("export_contours_1280x720")));
}

namespace {

using ExportContoursOnFramedScreen = Tvl::Testing::OnFramedScreenOf<DiaExportContoursTest>;

} // namespace

// On laptop screens whose window manager frames the dialog: its frame and buttons on them.
TVL_FRAMED_SCREENS_RUN(ExportContoursOnFramedScreen)

TEST_F(ExportContoursOnFramedScreen, TheDialog)
{
    // The folder is inherited from DiaExportContoursTest, on which the framed fixture is built.
    DiaExportContours dialog(folder.path(), false, true, Tvl::Math::CRSDef(32631));
    EXPECT_TRUE(Tvl::Testing::framedOnScreen(dialog, shot(QStringLiteral("export_contours"))));
}
