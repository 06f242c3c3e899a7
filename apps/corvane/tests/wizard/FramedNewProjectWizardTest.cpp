// Every page of Corvane's New Project wizard on the screens of laptops framed by a window
// manager: the frame, Back, Next, Finish and Cancel on the screen.

#include "FramedWizardPages.h"

#include "wizard/NewProjectWizard.h"

#include <gtest/gtest.h>

namespace {

using CorvaneWizardOnFramedScreen = Tvl::Testing::OnFramedScreen;

} // namespace

TVL_FRAMED_SCREENS_RUN(CorvaneWizardOnFramedScreen)

TEST_F(CorvaneWizardOnFramedScreen, EveryPage)
{
    NewProjectWizard wizard(sNewProject {});
    EXPECT_TRUE(Tvl::Testing::everyPageFramedOnScreen(wizard, QStringLiteral("corvane_new_project")));
    wizard.reject();
}
