#include "chartview/DiaZoomToolbarSetup.h"

#include "testing/ScopedHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

class AnsweringDialog : public DiaZoomToolbarSetup
{
public:
    using DiaZoomToolbarSetup::DiaZoomToolbarSetup;
    bool answer = false;

protected:
    bool confirmDefaults() override { return answer; }
};

ZoomToolBarSetup custom()
{
    ZoomToolBarSetup setup;
    setup.scales = {100, 200, 300, 400, 500, 600, 700, 800};
    setup.visible[2] = false;
    return setup;
}

} // namespace

TEST(DiaZoomToolbarSetup, CopyAndPasteKeepTheControls)
{
    QStandardPaths::setTestModeEnabled(true);
    Tvl::Testing::ScopedHome home;
    AnsweringDialog dialog(custom());
    EXPECT_EQ(dialog.getZoomSetup(), custom());
    EXPECT_FALSE(dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spC"))->isEnabled());
    dialog.onCopy();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("ZoomToolBarSettings\t1\t1\t0")));
    dialog.setZoomSetup(ZoomToolBarSetup());
    dialog.onPaste();
    EXPECT_EQ(dialog.getZoomSetup(), custom());
    QApplication::clipboard()->setText(QStringLiteral("not a zoom line"));
    dialog.setZoomSetup(ZoomToolBarSetup());
    dialog.onPaste();
    EXPECT_EQ(dialog.getZoomSetup(), ZoomToolBarSetup());
}

TEST(DiaZoomToolbarSetup, SpinBoxesClampAndCancelKeepsTheCallersBlock)
{
    QStandardPaths::setTestModeEnabled(true);
    Tvl::Testing::ScopedHome home;
    ZoomToolBarSetup wide;
    wide.scales[0] = 5000000.0;
    AnsweringDialog dialog(wide);
    EXPECT_DOUBLE_EQ(dialog.getZoomSetup().scales[0], 1000000.0);
    dialog.reject();
    EXPECT_TRUE(QSettings().contains(QStringLiteral("DiaZoomToolbarSetup/Geometry")));
    EXPECT_DOUBLE_EQ(wide.scales[0], 5000000.0);
}
