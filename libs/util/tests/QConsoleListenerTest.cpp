#include "util/QConsoleListener.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

using Tvl::Util::QConsoleListener;

namespace {

struct Pipe
{
    Pipe() { EXPECT_EQ(0, ::pipe(fds)); }
    ~Pipe()
    {
        closeWriter();
        ::close(fds[0]);
    }
    void write(const char *text)
    {
        const std::string bytes(text);
        EXPECT_EQ(static_cast<ssize_t>(bytes.size()), ::write(fds[1], bytes.data(), bytes.size()));
    }
    void closeWriter()
    {
        if (fds[1] >= 0)
            ::close(fds[1]);
        fds[1] = -1;
    }
    int fds[2] = { -1, -1 };
};

struct Lines
{
    explicit Lines(QConsoleListener &listener)
    {
        QObject::connect(&listener, &QConsoleListener::newLine, [this](const QString &line) {
            lines << line;
            inOwnerThread = inOwnerThread && QThread::currentThread() == qApp->thread();
        });
    }
    bool waitFor(int count)
    {
        QElapsedTimer waited;
        waited.start();
        while (lines.size() < count && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return lines.size() >= count;
    }
    QStringList lines;
    bool inOwnerThread = true;
};

} // namespace

TEST(QConsoleListenerTest, LinesArriveInOrderInTheOwnersThread)
{
    Pipe pipe;
    QConsoleListener listener(pipe.fds[0], nullptr);
    Lines seen(listener);
    pipe.write("Pos,1,10.000,52.000000000,4.000000000,0.000\r\n");
    ASSERT_TRUE(seen.waitFor(1));
    pipe.write("first\nsecond\n\nthi");
    pipe.write("rd \xc3\xa9\n");
    ASSERT_TRUE(seen.waitFor(5));
    EXPECT_EQ((QStringList { QStringLiteral("Pos,1,10.000,52.000000000,4.000000000,0.000\r"),
                  QStringLiteral("first"), QStringLiteral("second"), QString(),
                  QStringLiteral("third \u00e9") }),
        seen.lines);
    EXPECT_TRUE(seen.inOwnerThread);
}

TEST(QConsoleListenerTest, EndedInputDeliversNothingAndStopsCleanly)
{
    Pipe pipe;
    auto listener = std::make_unique<QConsoleListener>(pipe.fds[0], nullptr);
    Lines seen(*listener);
    pipe.write("last\nunfinished");
    pipe.closeWriter();
    ASSERT_TRUE(seen.waitFor(1));
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(QStringList { QStringLiteral("last") }, seen.lines);
    QElapsedTimer stopping;
    stopping.start();
    listener.reset();
    EXPECT_LT(stopping.elapsed(), 2000);
}

TEST(QConsoleListenerTest, DestroyedWhileWaitingForInput)
{
    Pipe pipe;
    QElapsedTimer stopping;
    {
        QConsoleListener listener(pipe.fds[0], nullptr);
        QThread::msleep(20);
        stopping.start();
    }
    EXPECT_LT(stopping.elapsed(), 2000);
}
