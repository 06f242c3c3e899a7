/*
 * Tests both ends of the path from the bus to a display. The worker queues messages and hands them
 * over as one batch for each request; the widget base unpacks such a batch for the display and
 * turns an update rate into a timer interval. The two ends are tested apart, with GuiMessage as
 * the link between them.
 */
#include "displaybase/OrvixWidgetBase.h"
#include "data/results/PingResult.h"
#include "displaybase/OrvixWidgetWorker.h"
#include "modules/BusLifetime.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// The smallest concrete display: the settings and initialisation are stubs, and only the arrival
// of content is recorded.
class PlainDisplay : public Display::OrvixWidgetBase
{
public:
    int displayType() const override { return 101; }
    QString displayName() const override { return QStringLiteral("Plain"); }
    QVariantMap getSettings() const override { return {}; }
    void setSettings(const QVariantMap &) override { }
    void initialise(const Display::DisplayInit &) override { }
    void onDefaultContent(const std::vector<Tvl::OrvixShared::OrvixMessage> &messages) override
    {
        received.push_back(messages.size());
    }

    // One element per call holding the size of its batch, so a single comparison checks both the
    // number of calls and what each one carried.
    std::vector<std::size_t> received;
};

// The ping number identifies the message later, which shows which ones were dropped and in what
// order the rest came.
Tvl::OrvixShared::OrvixMessage pingMessage(int number)
{
    auto ping = std::make_shared<Tvl::Data::PingResult>();
    ping->pingNumber = number;
    return Tvl::OrvixShared::OrvixMessage(1, ping);
}

} // namespace

TEST(OrvixWidgetBase, UpdateRateGivesTheRefreshInterval)
{
    PlainDisplay display;
    EXPECT_EQ(display.updateInterval(), 500);
    struct Case
    {
        double hz;
        int interval;
    };
    // The interval is 1000 / rate in whole milliseconds: 3 Hz gives 333 and 0.5 Hz gives 2000.
    // Zero, negative rates and 2000 Hz, which would be less than 1 ms, give the default of 500.
    for (const Case c : {Case {0.0, 500}, Case {-1.0, 500}, Case {2000.0, 500}, Case {3.0, 333},
             Case {1000.0, 1}, Case {0.5, 2000}}) {
        display.setUpdateRate(c.hz);
        EXPECT_EQ(display.updateInterval(), c.interval) << c.hz;
    }
}

TEST(OrvixWidgetBase, DefaultContentReachesTheDisplayOnly)
{
    PlainDisplay display;
    auto content = std::make_shared<Display::DefaultGuiMessageContent>();
    content->messages = {pingMessage(1), pingMessage(2)};
    display.onGuiData(Tvl::OrvixShared::GuiMessage {content});
    // A message without content must be dropped before it reaches the display, so no second
    // element appears.
    display.onGuiData(Tvl::OrvixShared::GuiMessage {});
    EXPECT_EQ(display.received, (std::vector<std::size_t> {2}));
}

TEST(OrvixWidgetWorker, KeepsTheNewestMessagesUpToItsLimit)
{
    // The bus is held for the whole life of the worker: the inner block destroys the worker before
    // release() is called.
    BusLifetime::acquire();
    {
        Display::OrvixWidgetWorker worker(10000, {100, 101});
        // One message more than the limit, so number 0 is pushed out and 1 to 10000 stay, oldest
        // first.
        for (int i = 0; i < 10001; ++i)
            worker.receiveMessage(pingMessage(i));
        EXPECT_EQ(worker.queuedCount(), 10000);
        // The reply is expected by the time onRequest() returns, as no event loop runs here.
        QSignalSpy replies(&worker, &Display::OrvixWidgetWorker::guiData);
        worker.onRequest(Tvl::OrvixShared::GuiMessage());
        ASSERT_EQ(replies.size(), 1);
        const auto message = replies.at(0).at(0).value<Tvl::OrvixShared::GuiMessage>();
        const auto content =
            std::dynamic_pointer_cast<const Display::DefaultGuiMessageContent>(message.content);
        ASSERT_NE(content, nullptr);
        ASSERT_EQ(content->messages.size(), 10000u);
        EXPECT_EQ(content->messages.front().asPingResult()->pingNumber, 1);
        EXPECT_EQ(content->messages.back().asPingResult()->pingNumber, 10000);
        // A reply for every request, also an empty one.
        worker.onRequest(Tvl::OrvixShared::GuiMessage());
        EXPECT_EQ(replies.size(), 2);
        EXPECT_EQ(worker.queuedCount(), 0);
    }
    BusLifetime::release();
}
