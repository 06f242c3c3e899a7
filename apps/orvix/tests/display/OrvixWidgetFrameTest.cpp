#include "acquisition/settings/GlobalSettings.h"
#include "data/results/PingResult.h"
#include "displaybase/OrvixWidgetBase.h"
#include "displaybase/OrvixWidgetWorker.h"
#include "modules/BusLifetime.h"

#include <QMenu>
#include <QSignalSpy>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

class FrameDisplay : public Display::OrvixWidgetBase
{
public:
    int displayType() const override { return 101; }
    QString displayName() const override { return QStringLiteral("Frame"); }
    QVariantMap getSettings() const override { return {}; }
    void setSettings(const QVariantMap &) override { }
    void initialise(const Display::DisplayInit &) override { }
};

} // namespace

TEST(OrvixWidgetFrame, SettingsAndConfigurationsAreNeverQueued)
{
    BusLifetime::acquire();
    {
        Display::OrvixWidgetWorker worker(10000, {100});
        QSignalSpy settings(&worker, &Display::OrvixWidgetWorker::globalSettings);
        worker.receiveMessage(
            Tvl::OrvixShared::OrvixMessage(1, std::make_shared<Tvl::OrvixShared::GlobalSettings>()));
        EXPECT_EQ(settings.size(), 1);
        EXPECT_EQ(worker.queuedCount(), 0);
        worker.receiveMessage(
            Tvl::OrvixShared::OrvixMessage(1, std::make_shared<Tvl::Data::PingResult>()));
        EXPECT_EQ(worker.queuedCount(), 1);
    }
    BusLifetime::release();
}

TEST(OrvixWidgetFrame, AHiddenDisplaySendsNoRequest)
{
    FrameDisplay display;
    QSignalSpy requests(&display, &Display::OrvixWidgetBase::requestWorker);
    display.refreshNow();
    EXPECT_EQ(requests.size(), 0);
    display.show();
    display.refreshNow();
    EXPECT_EQ(requests.size(), 1);
    EXPECT_EQ(display.updateInterval(), 500);
}

TEST(OrvixWidgetFrame, PopupMenuIsKeptAndNamesTheToolBar)
{
    FrameDisplay display;
    auto *bar = new QToolBar(QStringLiteral("toolBar"), &display);
    display.addToolBar(bar);
    QMenu *menu = display.popupMenu(false);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(display.popupMenu(false), menu);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Tool Bar"));
    EXPECT_TRUE(menu->actions().at(1)->isSeparator());
}
