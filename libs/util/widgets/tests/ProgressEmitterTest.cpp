#include "util/widgets/ProgressEmitter.h"

#include "widgets/QProgressBarEx.h"

#include <QMetaMethod>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using Tvl::AppUtil::ProgressEmitter;

namespace {

// What an emitter sent: "range a b", "value v", "label t".
struct Recorder
{
    explicit Recorder(ProgressEmitter &emitter)
    {
        QObject::connect(&emitter, &ProgressEmitter::SetRange,
            [this](int a, int b) { sent << QStringLiteral("range %1 %2").arg(a).arg(b); });
        QObject::connect(&emitter, &ProgressEmitter::SetValue,
            [this](int v) { sent << QStringLiteral("value %1").arg(v); });
        QObject::connect(&emitter, &ProgressEmitter::SetLabelText,
            [this](const QString &t) { sent << QStringLiteral("label ") + t; });
    }
    QStringList take() { return std::exchange(sent, {}); }

    QStringList sent;
};

// Posts a call that runs only when the thread's events are processed.
struct PendingEvent
{
    PendingEvent()
    {
        QTimer::singleShot(0, &context, [this] { processed = true; });
    }
    QObject context;
    bool processed = false;
};

QStringList capturedMessages;

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedMessages << message;
}

struct ValueCase
{
    int percent;
    const char *expected; // nullptr: nothing sent
};

} // namespace

TEST(ProgressEmitter, FirstCallSendsRangeAndZero)
{
    ProgressEmitter emitter;
    Recorder recorder(emitter);
    EXPECT_FALSE(emitter.setProgress(37));
    EXPECT_EQ(recorder.take(), (QStringList { "range 0 100", "value 0" }));
    emitter.setProgress(37);
    EXPECT_EQ(recorder.take(), QStringList { "value 37" });
}

TEST(ProgressEmitter, DropsRepeatsAndSingleStepDrops)
{
    // Each row follows the previous one, starting after value 50 was sent.
    const std::vector<ValueCase> rows = {
        { 50, nullptr },
        { 49, nullptr },
        { 48, "value 48" },
        { 48, nullptr },
        { 49, "value 49" },
        { 100, "value 100" },
        { 0, "value 0" },
        { 0, nullptr },
    };
    ProgressEmitter emitter;
    emitter.setProgress(0);
    emitter.setProgress(50);
    Recorder recorder(emitter);
    for (const ValueCase &row : rows) {
        emitter.setProgress(row.percent);
        const QStringList expected = row.expected ? QStringList { row.expected } : QStringList();
        EXPECT_EQ(recorder.take(), expected) << "percent " << row.percent;
    }
}

TEST(ProgressEmitter, ProcessesEventsAtMostEvery50Ms)
{
    ProgressEmitter emitter;
    PendingEvent pending;
    emitter.setProgress(0);
    emitter.setProgress(10);
    EXPECT_FALSE(pending.processed);
    QThread::msleep(60);
    emitter.setProgress(10);
    EXPECT_TRUE(pending.processed);
}

TEST(ProgressEmitter, TextSentOnlyWhenChanged)
{
    ProgressEmitter emitter;
    Recorder recorder(emitter);
    {
        PendingEvent pending;
        emitter.setText(QString());
        EXPECT_TRUE(recorder.take().isEmpty());
        EXPECT_FALSE(pending.processed);
    }
    PendingEvent pending;
    emitter.setText("Reading");
    EXPECT_EQ(recorder.take(), QStringList { "label Reading" });
    EXPECT_TRUE(pending.processed);

    PendingEvent later;
    emitter.setText("Reading");
    EXPECT_TRUE(recorder.take().isEmpty());
    EXPECT_FALSE(later.processed);
}

TEST(ProgressEmitter, CancelHoldsUntilReset)
{
    ProgressEmitter emitter;
    emitter.setProgress(0);
    emitter.setProgress(20);
    EXPECT_FALSE(emitter.isCancelled());
    ASSERT_TRUE(QMetaObject::invokeMethod(&emitter, "Cancel"));
    EXPECT_TRUE(emitter.isCancelled());
    EXPECT_TRUE(emitter.setProgress(30));
    EXPECT_TRUE(emitter.isCancelled());

    Recorder recorder(emitter);
    emitter.reset();
    EXPECT_FALSE(emitter.isCancelled());
    EXPECT_EQ(recorder.take(), (QStringList { "range 0 100", "value 0" }));
    EXPECT_FALSE(emitter.setProgress(30));
}

TEST(ProgressEmitter, DrivesProgressDialog)
{
    QProgressDialog dialog("start", "Cancel", 0, 10);
    dialog.setMinimumDuration(0);
    capturedMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    ProgressEmitter emitter(&dialog);
    qInstallMessageHandler(previous);
    EXPECT_EQ(capturedMessages, QStringList { "Minimum duraton of progresss = 0" });

    emitter.setProgress(0);
    emitter.setProgress(42);
    emitter.setText("Exporting");
    EXPECT_EQ(dialog.minimum(), 0);
    EXPECT_EQ(dialog.maximum(), 100);
    EXPECT_EQ(dialog.value(), 42);
    EXPECT_EQ(dialog.labelText(), "Exporting");

    auto *cancel = dialog.findChild<QPushButton *>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    EXPECT_TRUE(emitter.isCancelled());
}

TEST(ProgressEmitter, DrivesProgressBarEx)
{
    Tvl::Widgets::QProgressBarEx bar;
    ProgressEmitter emitter(&bar);
    emitter.setProgress(0);
    emitter.setProgress(64);
    emitter.setText("Scanning");
    EXPECT_EQ(bar.maximum(), 100);
    EXPECT_EQ(bar.value(), 64);
    EXPECT_EQ(bar.text(), "Scanning");
    emit bar.canceled();
    EXPECT_TRUE(emitter.isCancelled());
}

TEST(ProgressEmitter, DrivesPlainProgressBar)
{
    QProgressBar bar;
    bar.setRange(5, 7);
    ProgressEmitter emitter(static_cast<QObject *>(&bar));
    emitter.setProgress(0);
    emitter.setProgress(12);
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 100);
    EXPECT_EQ(bar.value(), 12);
}

TEST(ProgressEmitter, MetaObjectAndInterface)
{
    ProgressEmitter emitter;
    QObject *object = &emitter;
    EXPECT_STREQ(object->metaObject()->className(), "Tvl::AppUtil::ProgressEmitter");
    Tvl::Util::IProgress *progress = qobject_cast<Tvl::Util::IProgress *>(object);
    EXPECT_EQ(progress, static_cast<Tvl::Util::IProgress *>(&emitter));
    EXPECT_EQ(object->qt_metacast("Util::IProgress"), static_cast<void *>(progress));

    const QMetaObject *meta = object->metaObject();
    const std::vector<std::pair<const char *, QList<QByteArray>>> signalNames = {
        { "SetRange(int,int)", { "nMin", "nMax" } },
        { "SetValue(int)", { "nPercentage" } },
        { "SetLabelText(QString)", { "label" } },
    };
    for (const auto &[signature, names] : signalNames) {
        const int index = meta->indexOfSignal(signature);
        ASSERT_GE(index, 0) << signature;
        EXPECT_EQ(meta->method(index).parameterNames(), names) << signature;
    }
    const int cancel = meta->indexOfSlot("Cancel()");
    ASSERT_GE(cancel, 0);
    EXPECT_EQ(meta->method(cancel).access(), QMetaMethod::Public);
}
