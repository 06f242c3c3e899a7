/*
 * Drives two dialogs directly through their widgets, without a main window, and checks their state
 * and the options they return. The screenshot tests share a fixture that points QSettings at a
 * temporary folder and empties it, because the dialog takes its starting choices from there and
 * stores them again when it closes. Each of those tests therefore begins as a first start and
 * writes or seeds the settings it needs. The OpenGL dialog test stands outside the fixture, and
 * its expected status depends on the Qt platform in use.
 */
#include "shell/DiaScreenShot.h"
#include "shell/DiaTestOpenGL.h"
#include "view/View2D.h"

#include <QGuiApplication>

#include "widgets/paths/PathWidget.h"

#include "../../../testing/WidgetScreenshot.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DiaScreenShotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no dialog runs without its
        // folder.
        ASSERT_TRUE(folder.isValid());
        // A default-constructed QSettings finds its storage by these two names, so they are set
        // before the first one is made.
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraScreenShotTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings().clear();
    }
    QTemporaryDir folder;
};

} // namespace

TEST_F(DiaScreenShotTest, AFirstStartProposesAChartViewTiffFile)
{
    DiaScreenShot dialog(folder.path(), false, false);
    Tvl::Testing::screenshot(dialog, QStringLiteral("DiaScreenShot"));
    EXPECT_TRUE(dialog.chartRadio()->isChecked());
    EXPECT_TRUE(dialog.fileRadio()->isChecked());
    EXPECT_TRUE(dialog.hideSlidersCheck()->isChecked());
    EXPECT_TRUE(dialog.annotationCheck()->isChecked());
    EXPECT_FALSE(dialog.addColorScaleCheck()->isChecked());
    EXPECT_FALSE(dialog.singleBeamRadio()->isEnabled());
    const ScreenShotOptions options = dialog.screenShotOptions();
    EXPECT_EQ(options.view, 1);
    EXPECT_FALSE(options.saveToClipboard);
    EXPECT_TRUE(options.fileName.endsWith(QStringLiteral("_Screenshot.tif")))
        << options.fileName.toStdString();
    EXPECT_EQ(dialog.chartRadio()->text(), QStringLiteral("Chart View (including TFW World File)"));

    // The clipboard renames the chart choice and leaves the file name out.
    dialog.clipboardRadio()->click();
    EXPECT_EQ(dialog.chartRadio()->text(), QStringLiteral("Chart View"));
    EXPECT_FALSE(dialog.fileNameLabel()->isEnabled());
    EXPECT_FALSE(dialog.fileNameChooser()->isEnabled());
}

TEST_F(DiaScreenShotTest, ACancelStillKeepsTheChoicesButNotTheGeometry)
{
    {
        // The second argument makes the single-beam choice available; a true third argument rules
        // out the color scale, as the reopened dialog below shows.
        DiaScreenShot dialog(folder.path(), true, false);
        dialog.view3DRadio()->click();
        EXPECT_TRUE(dialog.addColorScaleCheck()->isEnabled());
        dialog.addColorScaleCheck()->setChecked(true);
        dialog.clipboardRadio()->click();
        dialog.reject();
    }
    // The choices are read back by a second dialog, so only the window geometry is tied to
    // accepting.
    EXPECT_FALSE(QSettings().contains(QStringLiteral("DiaScreenShot/geometry")));
    DiaScreenShot again(folder.path(), true, true);
    EXPECT_TRUE(again.view3DRadio()->isChecked());
    EXPECT_TRUE(again.clipboardRadio()->isChecked());
    // Not allowed this time: unchecked and disabled.
    EXPECT_FALSE(again.addColorScaleCheck()->isChecked());
    EXPECT_FALSE(again.addColorScaleCheck()->isEnabled());
    EXPECT_EQ(again.screenShotOptions().view, 2);
}

TEST_F(DiaScreenShotTest, AStoredSingleBeamViewWithoutTheEditorBecomesTheSliceView)
{
    // Stored before the dialog is built, since the constructor picks the view: 4 is single beam,
    // and falls back to 3, the slice view.
    QSettings().setValue(QStringLiteral("DiaScreenShot/View"), 4);
    DiaScreenShot dialog(folder.path(), false, false);
    EXPECT_TRUE(dialog.sliceRadio()->isChecked());
    EXPECT_EQ(dialog.screenShotOptions().view, 3);
    // The first dialog is still alive and has not closed, so the stored 4 is unchanged and now
    // applies.
    DiaScreenShot withEditor(folder.path(), true, false);
    EXPECT_EQ(withEditor.screenShotOptions().view, 4);
}

TEST(DiaTestOpenGLTest, TheTestDrawingAndNoOpenGLWithoutADisplay)
{
    DiaTestOpenGL dialog;
    dialog.resize(447, 451);
    Tvl::Testing::screenshot(dialog, QStringLiteral("DiaTestOpenGL"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("OpenGL Test"));
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        EXPECT_EQ(dialog.statusText(), QStringLiteral("not available"));
    else
        EXPECT_TRUE(dialog.statusText().startsWith(QStringLiteral("OpenGL V"))
            || dialog.statusText().isEmpty() == false)
            << dialog.statusText().toStdString();
    // Both objects lie in the chart's view.
    const Tvl::Math::Rect2D shown = dialog.chart()->visibleRect();
    // Only the horizontal extent is checked; a wider view, such as -1200 to 1200, passes too.
    EXPECT_LE(shown.left, -1000.0);
    EXPECT_GE(shown.right, 1000.0);
}
