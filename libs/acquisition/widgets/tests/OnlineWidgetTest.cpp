/*
 * Exercises the base class of driver panels with two small subclasses: a panel that records what
 * it receives and a worker that answers. The tests cover the default settings, the spread of a
 * background colour, a message's way to a worker thread and back, and a driver without a panel.
 * The round trip needs an event loop running on both sides, because both connections are queued.
 */
#include "acquisition/widgets/OnlineWidget.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/drivers/DriverWorkerBase.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <atomic>
#include <memory>
#include <vector>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

// An upper limit, not a delay: the wait ends as soon as its condition holds.
constexpr int waitMs = 10000;

class PanelWidget : public OnlineWidget
{
public:
    void applyConfiguration(int, const sDriverSettings &, const QVariantMap &,
        const Tvl::SurveyConfig::SurveyConfiguration &) override
    { }

    void receiveWorkerMessage(const DriverMessage &message) override
    {
        received.push_back(message);
    }

    // Filled and read in the panel's own thread, since the queued connection delivers there; it
    // needs no lock.
    std::vector<DriverMessage> received;
};

// Answers each message of its widget with the same message, type + 1.
class AnsweringWorker : public DriverWorkerBase
{
public:
    void configure(const DriverWorkerSetup &) override { }
    void onDriverMessage(const DriverMessage &message) override
    {
        handledInThread = QThread::currentThread();
        // Copying keeps the subtype and payload, so only the type differs: 5 comes back as 6.
        DriverMessage answer(message);
        answer.setType(message.type() + 1);
        emit sendGuiMessage(answer);
    }

    // Atomic because the worker's thread writes it and the test's thread reads it.
    std::atomic<QThread *> handledInThread { nullptr };
};

} // namespace

TEST(OnlineWidgetTest, WithoutItsOwnSettingsAPanelHasNone)
{
    PanelWidget panel;
    EXPECT_TRUE(panel.getOnlineSettings().isEmpty());
}

TEST(OnlineWidgetTest, BackgroundColourReachesChildrenTablesAndPlots)
{
    PanelWidget panel;
    auto *layout = new QVBoxLayout(&panel);
    auto *edit = new QLineEdit;
    auto *frame = new QFrame;
    // Sits inside the frame, not in the panel's layout, so the colour has to reach grandchildren
    // as well.
    auto *table = new QTableWidget(2, 2, frame);
    auto *plot = new QCustomPlot;
    layout->addWidget(edit);
    layout->addWidget(frame);
    layout->addWidget(plot);
    const QColor colour(10, 20, 30);

    panel.setBackgroundColour(colour);

    for (QWidget *child : std::vector<QWidget *> { edit, frame, table, plot }) {
        SCOPED_TRACE(child->metaObject()->className());
        // A palette holds separate colours for each group; setting one alone would let the colour
        // change when a widget is disabled or its window loses focus.
        for (QPalette::ColorGroup group :
            { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
            EXPECT_EQ(child->palette().color(group, QPalette::Base), colour);
            EXPECT_EQ(child->palette().color(group, QPalette::AlternateBase), colour);
        }
    }
    // Tables get a style sheet on top of the palette; the line edit must stay without one.
    EXPECT_EQ(table->styleSheet(),
        QStringLiteral("QTableView{ alternate-background-color:rgb(10,20,30);"
                       "background: rgb(10,20,30);}"));
    EXPECT_TRUE(edit->styleSheet().isEmpty());
    // A corner outside the axes shows the plot's background.
    const QImage image = plot->toPixmap(200, 100).toImage();
    EXPECT_EQ(QColor(image.pixel(0, 0)), colour);
}

TEST(OnlineWidgetTest, PanelAndWorkerTalkAcrossThreads)
{
    PanelWidget panel;
    auto worker = std::make_unique<AnsweringWorker>();
    QThread thread;
    // Queued calls run in the thread the receiver lives in, so this move is what takes
    // onDriverMessage off the test's thread.
    worker->moveToThread(&thread);
    // As the host connects them: queued both ways.
    QObject::connect(&panel, &OnlineWidget::sendWorkerMessage, worker.get(),
        &DriverWorkerBase::onDriverMessage, Qt::QueuedConnection);
    QObject::connect(worker.get(), &DriverWorkerBase::sendGuiMessage, &panel,
        &OnlineWidget::receiveWorkerMessage, Qt::QueuedConnection);
    // Has to exist before the emit, or the signal would go uncounted.
    QSignalSpy sent(&panel, &OnlineWidget::sendWorkerMessage);
    thread.start();

    DriverMessage message(5);
    message.setSubType(2);
    message.payload().insert(QStringLiteral("Mode"), QStringLiteral("Auto"));
    emit panel.sendWorkerMessage(message);

    // qWaitFor processes events while waiting, which is what delivers the queued answer to the
    // panel; a plain sleep would never see it.
    ASSERT_TRUE(QTest::qWaitFor([&panel] { return !panel.received.empty(); }, waitMs));
    EXPECT_EQ(sent.count(), 1);
    EXPECT_EQ(worker->handledInThread.load(), &thread);
    const DriverMessage &answer = panel.received.front();
    EXPECT_EQ(answer.type(), 6);
    EXPECT_EQ(answer.subType(), 2);
    // The queued copies still share the sender's map.
    EXPECT_EQ(&answer.payload(), &message.payload());

    // The thread must have finished before its QThread object is destroyed at the end of the
    // scope, and before the worker goes.
    thread.quit();
    thread.wait();
}

TEST(OnlineWidgetTest, DriverWithoutPanelGivesNone)
{
    const DriverPlugin plugin(QStringLiteral("OrvixDrv_TestEcho.dll"));
    // An assertion, because the lines below use the plugin's interface.
    ASSERT_TRUE(plugin.isValid()) << plugin.errorString().toStdString();

    const std::unique_ptr<OnlineWidget> panel(plugin.driverInterface()->createOnlineWidget(
        plugin.driverInterface()->getDefaultDeviceSettings()));

    EXPECT_EQ(panel, nullptr);
}
