// Export Grid as Sweldra opens it (every option) and as Orvix's Grid page does (no other cell
// size, no processing areas), on the screens of laptops framed by a window manager: the frame,
// OK and Cancel on the screen.

#include "FramedScreenTests.h"

#include "appwidgets/gridexport/DiaExportGrid.h"

#include <QSettings>

#include <gtest/gtest.h>

using Tvl::AppWidgets::DiaExportGrid;
using Tvl::AppWidgets::GridExportContext;
using Tvl::Grid::Export::GridExportSettings;

namespace {

using ExportGridOnFramedScreen = Tvl::Testing::OnFramedScreen;

} // namespace

TVL_FRAMED_SCREENS_RUN(ExportGridOnFramedScreen)

TEST_F(ExportGridOnFramedScreen, AsSweldraAndOrvixOpenIt)
{
    QSettings().clear();
    struct Opening
    {
        const char *name;
        int visibleOptions;
        double cellSize;
    };
    for (const Opening &opening : { Opening { "sweldra", 255, 0.5 }, Opening { "orvix", 240, 1.0 } }) {
        SCOPED_TRACE(opening.name);
        GridExportContext context;
        context.projectCellSize = opening.cellSize;
        context.referenceLayerAvailable = opening.visibleOptions == 255;
        context.visibleOptions = opening.visibleOptions;
        GridExportSettings settings;
        DiaExportGrid dialog(settings, context);
        EXPECT_TRUE(Tvl::Testing::framedOnScreen(dialog, shot(QStringLiteral("export_grid_%1").arg(QLatin1String(opening.name)))));
        dialog.reject();
    }
}
