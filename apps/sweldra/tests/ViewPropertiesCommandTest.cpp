#include "shell/ViewPropertiesCommand.h"

#include "appwidgets/SliceViewPlot.h"
#include "panel3d/Widget3DPanel.h"
#include "shell/MainWindow.h"
#include "sliceview/SliceControlToolBar.h"
#include "sliceview/WidgetSliceView.h"
#include "view3d/view/Widget3DView.h"
#include "viewdialog/DiaViewProperties.h"
#include "viewsettings/GeneralSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ViewPropertiesCommand, OneDialogWhoseApplyReachesTheViews)
{
    QTemporaryDir folder;
    QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
    QCoreApplication::setApplicationName(QStringLiteral("SweldraViewPropertiesTest"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    MainWindow window;
    ViewPropertiesCommand command(window);
    command.open();
    DiaViewProperties *dialog = command.dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    dialog->hide();
    command.open();
    EXPECT_EQ(command.dialog(), dialog);
    EXPECT_TRUE(dialog->isVisible());

    const bool meanLine = window.sliceView()->plot()->settings().ShowGridMean;
    dialog->showMeanLineCheck()->click();
    dialog->colorModeCombo()->setCurrentIndex(dialog->colorModeCombo()->findData(6));
    if (dialog->autoBearingCheck()->isChecked())
        dialog->autoBearingCheck()->click();
    dialog->bearingSpin()->setValue(45.0);
    dialog->tabs()->setCurrentIndex(2);
    ASSERT_TRUE(dialog->apply());

    EXPECT_EQ(window.sliceView()->plot()->settings().ShowGridMean, !meanLine);
    EXPECT_EQ(window.panel3D()->colorModeCombo()->currentText(), "Classification");
    EXPECT_EQ(window.panel3D()->view()->GetViewProperties().ColorMode, 6);
    EXPECT_DOUBLE_EQ(window.sliceControl()->area().heading(), 45.0);
    EXPECT_DOUBLE_EQ(window.inspectionArea().heading(), 45.0);
    QSettings settings;
    Tvl::Sweldra::GeneralSettings general;
    general.load(settings);
    EXPECT_EQ(general.ViewPropDlgLastPage, 2);

    const QByteArray shots = qgetenv("TVL_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        dialog->grab().save(
            QDir(QString::fromLocal8Bit(shots)).filePath("ViewPropertiesSlice.png"));
    // The values the views show now are what the dialog handed over.
    EXPECT_EQ(command.currentValues().view3d.ColorMode, 6);
}
