/*
 * Checks which area and line choices the advanced filter dialog offers for a given project, what
 * it stores in the settings and what a later dialog takes back from them. The fixture makes a
 * project of two point files that lie far apart and gives each test empty settings in a temporary
 * folder. Project and selected area are set up before a dialog is constructed, and its choices are
 * read straight afterwards. Messages go to a recording prompt, so no window waits for an answer.
 */
#include "ProjectFixture.h"

#include "editing/dialogs/DiaFilterAdvanced.h"
#include "math/OrientedBox2D.h"
#include "project/ProjectManagement.h"
#include "testing/RecordingPrompt.h"
#include "util/areas/TvlGeometryCollection.h"
#include "widgets/combos/QCheckComboBox.h"

#include <QColor>
#include <QDialogButtonBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

namespace {

class DiaFilterAdvancedTest : public ProjectFixtures::ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        ASSERT_TRUE(settingsDir.isValid());
        // Format and path come before the first QSettings object, because setPath does not affect
        // objects that already exist.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        QSettings().clear();
        // a.tvlres lies along x 0 .. 10, b.tvlres along x 500 .. 510.
        createProject({ makeFile(QStringLiteral("a.tvlres"), 0.0),
            makeFile(QStringLiteral("b.tvlres"), 500.0) });
    }

    // A current selected area around a.tvlres only.
    void selectAreaAroundA()
    {
        Tvl::Util::GeometryEntry box;
        box.id = 3;
        box.name = QStringLiteral("Box");
        // The box spans x 2 .. 4, inside a's 0 .. 10 and far short of b's 500.
        for (const auto &p : { std::pair { 2.0, 0.0 }, { 4.0, 0.0 }, { 4.0, 2.0 }, { 2.0, 2.0 } })
            box.line.addPoint(Tvl::Math::Point3D(p.first, p.second));
        project.selectedAreas().append(box);
        // This must stay the id given to the box above.
        project.setCurrentSelectedAreaId(3);
    }

    QTemporaryDir settingsDir;
    std::shared_ptr<Tvl::Testing::RecordingPrompt> prompt
        = std::make_shared<Tvl::Testing::RecordingPrompt>();
};

// The colours the views give the files.
QColor fileColour(int fileId)
{
    // Id 1 is a.tvlres and id 2 is b.tvlres, the order in which createProject receives them.
    return fileId == 1 ? QColor(200, 30, 40) : QColor(20, 60, 210);
}

QColor swatchCentre(const QIcon &icon)
{
    // Takes the first size the icon has, or 16 by 16 when it lists none. The centre pixel is well
    // away from the black outline and its smoothed edge.
    const QImage image = icon.pixmap(icon.availableSizes().value(0, QSize(16, 16))).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

TEST_F(DiaFilterAdvancedTest, NothingChosenOffersOnlyTheEntireSurvey)
{
    // The -1 stands for no selected line; ASelectedLineIsRememberedForTheNextArea passes the file
    // id 2 instead.
    DiaFilterAdvanced dialog(project, fileColour, -1, QStringLiteral("Standard"), nullptr, prompt);
    EXPECT_EQ(dialog.windowTitle(), "Filter Advanced");
    EXPECT_TRUE(dialog.entireSurveyRadio()->isChecked());
    EXPECT_FALSE(dialog.inspectionAreaRadio()->isEnabled());
    EXPECT_FALSE(dialog.selectedAreaRadio()->isEnabled());
    EXPECT_FALSE(dialog.selectedLineRadio()->isEnabled());
    EXPECT_FALSE(dialog.selectedLinesRadio()->isEnabled());
    EXPECT_TRUE(dialog.allPointsRadio()->isChecked());
    // The modes are the values of EditArea: 1 is EntireSurvey here, and 3 and 5 in the other tests
    // are SelectedArea and SelectedLine.
    EXPECT_EQ(dialog.areaMode(), 1);
    EXPECT_TRUE(dialog.selectedLines().empty());
    EXPECT_TRUE(dialog.areaLabel()->text().isEmpty());
    EXPECT_EQ(dialog.filterGroupLabel()->text(), "Standard");
    QPushButton *ok = dialog.buttonBox()->button(QDialogButtonBox::Ok);
    EXPECT_EQ(ok->text(), "Start Filtering");
    EXPECT_EQ(ok->toolTip(), "Press to Start Filtering - Standard");
    // Neither file has points loaded or lies in a selected area.
    EXPECT_TRUE(dialog.lines().empty());
}

TEST_F(DiaFilterAdvancedTest, SelectedAreaLinesAndTheRefusalOfNoLine)
{
    selectAreaAroundA();
    DiaFilterAdvanced dialog(project, fileColour, -1, QStringLiteral("Standard"), nullptr, prompt);
    EXPECT_TRUE(dialog.selectedAreaRadio()->isChecked());
    EXPECT_EQ(dialog.areaMode(), 3);
    EXPECT_EQ(dialog.areaLabel()->text(), "Area:Box");
    ASSERT_EQ(dialog.lines().size(), 1u);
    EXPECT_EQ(dialog.lines()[0].fileId, 1);

    dialog.selectedLinesRadio()->click();
    EXPECT_TRUE(dialog.lineList()->isEnabled());
    // The command entries, then the one line.
    EXPECT_GE(dialog.lineList()->findText("<Select All>"), 0);
    // Reading from the end keeps this independent of how many command entries come first.
    EXPECT_EQ(dialog.lineList()->itemText(dialog.lineList()->count() - 1), "a [ID:1]");
    // Its swatch is filled with the file's colour in the views.
    EXPECT_EQ(swatchCentre(dialog.lineList()->itemIcon(dialog.lineList()->count() - 1)),
        fileColour(1));
    EXPECT_EQ(dialog.lineList()->allSelectedText(), "All Selected (1 Line)");
    // The line counts as chosen without a tick from the user; uncheckAll below is what empties the
    // choice.
    EXPECT_EQ(dialog.selectedLines(), (std::set<int> { 1 }));

    dialog.lineList()->uncheckAll();
    dialog.accept();
    // Comparing the whole list also proves that no other message was shown.
    EXPECT_EQ(prompt->shown, QStringList { "No Lines were selected for filtering." });
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The missing geometry key shows that the refused OK stored nothing there.
    EXPECT_FALSE(QSettings().contains("DiaFilterAdvanced/geometry"));

    dialog.lineList()->checkAll();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    QSettings settings;
    EXPECT_EQ(settings.value("DiaFilterAdvanced/LastMode").toInt(), 3);
    EXPECT_EQ(settings.value("DiaFilterAdvanced/SurveyLineCount").toInt(), 1);
    // The numbered keys start at 1 and hold file ids, so this is the first remembered line and its
    // value is a's id.
    EXPECT_EQ(settings.value("DiaFilterAdvanced/SurveyLine-1").toInt(), 1);

    // Leaving for the entire survey gives up the line choice.
    dialog.entireSurveyRadio()->click();
    EXPECT_TRUE(dialog.allPointsRadio()->isChecked());
    EXPECT_FALSE(dialog.selectedLinesRadio()->isEnabled());
}

TEST_F(DiaFilterAdvancedTest, ASelectedLineIsRememberedForTheNextArea)
{
    {
        // The inner block destroys this dialog before the next one is made, so the settings are
        // what carries its choice over.
        DiaFilterAdvanced dialog(
            project, fileColour, 2, QStringLiteral("Standard"), nullptr, prompt);
        EXPECT_TRUE(dialog.selectedLineRadio()->isChecked());
        EXPECT_EQ(dialog.areaMode(), 5);
        EXPECT_EQ(dialog.areaLabel()->text(), "Line:b [2]");
        EXPECT_EQ(dialog.selectedLines(), (std::set<int> { 2 }));
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    QSettings settings;
    EXPECT_EQ(settings.value("DiaFilterAdvanced/LastMode").toInt(), 5);
    EXPECT_EQ(settings.value("DiaFilterAdvanced/SurveyLine-1").toInt(), 2);

    // Without a selected line mode 5 cannot come back; in the selected area the remembered
    // line is not listed, so no line is checked.
    selectAreaAroundA();
    DiaFilterAdvanced next(project, fileColour, -1, QStringLiteral("Standard"), nullptr, prompt);
    EXPECT_EQ(next.areaMode(), 3);
    EXPECT_TRUE(next.selectedLinesRadio()->isChecked());
    EXPECT_TRUE(next.lineList()->checkedItemIdSet().empty());
    next.reject();
    // Cancel stores the mode as well: 3 replaces the 5 left by the first dialog.
    EXPECT_EQ(QSettings().value("DiaFilterAdvanced/LastMode").toInt(), 3);
}
