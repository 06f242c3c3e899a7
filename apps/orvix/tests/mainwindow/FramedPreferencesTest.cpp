// Orvix's Preferences, every page, and the Export Grid its Grid page opens, on the screens of
// laptops framed by a window manager: the frame and every button on the screen.

#include "FramedScreenTests.h"

#include "mainwindow/preferences/DiaSettings.h"
#include "onlinegrid/GridHandling.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::OrvixShared::GlobalSettings;

namespace {

// Checks the tool's dialog where it is shown, then cancels it.
class FramedToolProbe : public DiaSettings
{
public:
    using DiaSettings::DiaSettings;
    // The results are kept instead of checked in the hook, so the test can also tell that the hook
    // was called at all.
    std::vector<::testing::AssertionResult> fits;

protected:
    bool runToolDialog(QDialog &dialog) override
    {
        fits.push_back(Tvl::Testing::framedOnScreen(dialog, Tvl::Testing::framedShot(QStringLiteral("orvix_export_grid"))));
        return false;
    }
};

class OrvixPreferencesOnFramedScreen : public Tvl::Testing::OnFramedScreen
{
protected:
    void SetUp() override
    {
        // The base class may skip the test, so it goes first; returning then avoids opening a grid
        // nobody needs.
        OnFramedScreen::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvix"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.filePath(QStringLiteral("settings")));
        settings.ProjectFolder = folder.path() + QLatin1Char('/');
        settings.GridFileName = QStringLiteral("Survey.grid");
        // The grid is opened under the same name as in the settings, so the dialog finds its
        // configured grid already open.
        ASSERT_TRUE(GridHandling::instance().openGridFile(folder.filePath(settings.GridFileName), false));
    }
    void TearDown() override
    {
        // GridHandling outlives the fixture, so the grid is closed here, before the temporary
        // folder with its file is removed. GoogleTest runs this after a skipped set-up too.
        GridHandling::instance().closeGrid();
        OnFramedScreen::TearDown();
    }

    QTemporaryDir folder;
    GlobalSettings settings;
    Tvl::SurveyConfig::SurveyConfiguration configuration;
};

} // namespace

TEST(OrvixPreferencesFramedTest, PreferencesFitLaptopScreensOnceFramed)
{
    // The filter takes in the whole fixture, so a test added to it is run here without further
    // change.
    Tvl::Testing::expectPassOnFramedScreens(QStringLiteral("OrvixPreferencesOnFramedScreen.*"));
}

TEST_F(OrvixPreferencesOnFramedScreen, EveryPageOfThePreferences)
{
    DiaSettings dialog(settings, configuration, 4, false);
    const QList<QTabWidget *> tabs = dialog.findChildren<QTabWidget *>();
    ASSERT_FALSE(tabs.isEmpty());
    // The first tab widget found is taken for the one with the pages; a nested one must not come
    // before it.
    QTabWidget *pages = tabs.front();
    for (int page = 0; page < pages->count(); ++page) {
        SCOPED_TRACE(pages->tabText(page).toStdString());
        pages->setCurrentIndex(page);
        EXPECT_TRUE(Tvl::Testing::framedOnScreen(dialog, shot(QStringLiteral("orvix_preferences_%1").arg(page))));
    }
    dialog.reject();
}

TEST_F(OrvixPreferencesOnFramedScreen, ExportGridOfTheGridPage)
{
    FramedToolProbe dialog(settings, configuration, 1, false);
    dialog.exportGrid();
    // Checked before front(), which needs an entry, and it proves that exactly one tool dialog was
    // opened.
    ASSERT_EQ(dialog.fits.size(), 1u);
    EXPECT_TRUE(dialog.fits.front());
}
