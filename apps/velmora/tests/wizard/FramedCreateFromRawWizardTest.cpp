// Every page of Velmora's wizard that creates a trajectory from raw data files, on the screens
// of laptops framed by a window manager: the frame, Back, Next, Finish and Cancel on the screen.

#include "FramedWizardPages.h"

#include "settings/EditorSettings.h"
#include "testing/ScratchSettings.h"
#include "wizard/CreateFromRawWizard.h"

#include <gtest/gtest.h>

namespace {

using VelmoraWizardOnFramedScreen = Tvl::Testing::OnFramedScreen;

} // namespace

TVL_FRAMED_SCREENS_RUN(VelmoraWizardOnFramedScreen)

TEST_F(VelmoraWizardOnFramedScreen, EveryPage)
{
    Tvl::Testing::ScratchSettings settings;
    ASSERT_TRUE(settings.isValid());
    CreateFromRawWizard wizard { EditorSettings() };
    EXPECT_TRUE(Tvl::Testing::everyPageFramedOnScreen(wizard, QStringLiteral("velmora_create_from_raw")));
    wizard.done(0);
}
