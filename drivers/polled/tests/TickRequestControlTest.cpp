#include "drivers/polled/TickRequestControl.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace {

class FixedRequest : public TickRequestControl
{
private:
    QByteArray request() const override { return QByteArrayLiteral("#01\r"); }
};

struct Case
{
    const char *name;
    std::vector<qint32> states;
    bool requesting;
};

// 0 is a connect and 1 a disconnect of the port; other states say nothing of it.
const Case cases[] = {
    { "never connected", {}, false },
    { "connected", { 0 }, true },
    { "disconnected again", { 0, 1 }, false },
    { "reconnected", { 0, 1, 0 }, true },
    { "disconnected first", { 1 }, false },
    { "unknown state keeps connected", { 0, 7 }, true },
    { "unknown state keeps disconnected", { 7 }, false },
};

TEST(TickRequestControlTest, WritesTheRequestAtATickOnlyWhileConnected)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FixedRequest control;
        QSignalSpy written(&control, &Tvl::IO::PortControl::sendMessageToPort);
        for (qint32 state : c.states)
            EXPECT_TRUE(control.connectionChanged(state).isEmpty());
        EXPECT_EQ(control.isRequesting(), c.requesting);
        control.settingsFromWorker(0, {});
        control.settingsFromWorker(0, {});
        ASSERT_EQ(written.count(), c.requesting ? 2 : 0);
        for (const QList<QVariant> &arguments : written)
            EXPECT_EQ(arguments.at(0).toByteArray(), QByteArrayLiteral("#01\r"));
    }
}

} // namespace
