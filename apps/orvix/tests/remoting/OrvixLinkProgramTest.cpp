// Two runs of the real program, one the server and one the remote display, each with settings
// of its own as an operator leaves them.

#include "StationTesting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One run of the program in a home of its own, whose settings file holds the link.
class Station
{
public:
    // Writes the settings, then starts the program with its home and XDG folders inside the
    // temporary folder, so that two stations share no settings with each other or with the user
    // running the test. The file has to be closed before the start, or the program might read it
    // before the text has reached the disk.
    explicit Station(const QString &linkSettings)
    {
        const QString settings = m_home.filePath(QStringLiteral("data/Tarvelin/Orvix.ini"));
        QDir().mkpath(QFileInfo(settings).absolutePath());
        QFile file(settings);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("[Remoting]\n" + linkSettings).toUtf8());
        file.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        // DATA, for example, sets XDG_DATA_HOME to the folder data in the temporary home, which is
        // where the settings file was written above.
        for (const char *folder : { "DATA", "CONFIG", "CACHE" })
            env.insert(QStringLiteral("XDG_%1_HOME").arg(QLatin1String(folder)),
                m_home.filePath(QString::fromLatin1(folder).toLower()));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("run")));
        // Qt's offscreen platform lets the program run with its windows on a machine without a
        // screen.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(env);
        // Joins standard error to standard output, so output() finds a message whichever of the
        // two it was written to.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/Orvix"), QStringList());
        EXPECT_TRUE(m_process.waitForStarted(10000));
    }
    ~Station()
    {
        // It waits for the operator to choose a configuration; nothing of it is kept.
        m_process.kill();
        // The process has to be gone before the members are destroyed, as m_home removes the
        // folder it runs in.
        m_process.waitForFinished(10000);
    }
    QString output()
    {
        // readAll empties the process's buffer, so the text is gathered in m_output. Each search
        // therefore covers everything since the start, and a message that came before the call is
        // found too.
        m_output += QString::fromLocal8Bit(m_process.readAll());
        return m_output;
    }
    bool says(const QString &text, int milliseconds = 90000)
    {
        return Remoting::Testing::waitFor([&] { return output().contains(text); }, milliseconds);
    }

private:
    QTemporaryDir m_home;
    QProcess m_process;
    QString m_output;
};

quint16 freePort()
{
    // Port 0 lets the system choose a free port. The probe closes on return, which leaves the port
    // for the program to bind.
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    return probe.serverPort();
}

QString serverSettings(quint16 port, const QString &key)
{
    // The key is filled in last, so a percent sign followed by a digit in it is not taken for a
    // place marker.
    return QStringLiteral("Role=1\nPortNumber=%1\nListenAddress=127.0.0.1\nLinkKey=%2\n").arg(port).arg(key);
}

QString clientSettings(quint16 port, const QString &key)
{
    return QStringLiteral("Role=2\nIP=127.0.0.1\nPortNumber=%1\nLinkKey=%2\n").arg(port).arg(key);
}

} // namespace

TEST(OrvixLinkProgramTest, SixteenCharactersLinkTheProgramsFifteenStartNeither)
{
    if (!QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/Orvix")).isExecutable())
        GTEST_SKIP() << "the program is not built";
    const QString sixteen = QStringLiteral("pier 4 at dusk!!");
    // The 16 characters less the final exclamation mark, so the two keys lie on either side of the
    // limit.
    const QString fifteen = sixteen.left(15);
    {
        // The block ends both short-key stations before the second pair starts.
        const quint16 port = freePort();
        Station server(serverSettings(port, fifteen));
        Station display(clientSettings(port, fifteen));
        EXPECT_TRUE(server.says(
            QStringLiteral("Remote server not started: the link key has fewer than 16 characters")))
            << server.output().toStdString();
        EXPECT_TRUE(display.says(
            QStringLiteral("Remote client not started: the link key has fewer than 16 characters")))
            << display.output().toStdString();
        // The reason for not starting has already been awaited, so this shows that the client made
        // no attempt to connect rather than that it had not got round to it.
        EXPECT_FALSE(display.output().contains(QStringLiteral("Trying To Connect")));
        EXPECT_FALSE(server.output().contains(fifteen));
        EXPECT_FALSE(display.output().contains(fifteen));
    }
    const quint16 port = freePort();
    Station server(serverSettings(port, sixteen));
    // The display is started only once the server listens, so its first attempt finds an open
    // port.
    ASSERT_TRUE(server.says(QStringLiteral("Remote server listens on 127.0.0.1 port %1").arg(port)))
        << server.output().toStdString();
    Station display(clientSettings(port, sixteen));
    EXPECT_TRUE(server.says(QStringLiteral("Remote server: link proven by 127.0.0.1")))
        << server.output().toStdString();
    // The server's configuration and planned lines reach the display.
    EXPECT_TRUE(display.says(QStringLiteral("Connected To Server"))) << display.output().toStdString();
    // One message is not enough, since the configuration and the planned lines have to arrive. The
    // output is read anew at each try.
    EXPECT_TRUE(Remoting::Testing::waitFor(
        [&] { return display.output().count(QStringLiteral("Message arrived From Server")) >= 2; }, 30000))
        << display.output().toStdString();
    // This absence means something only after the waits above, when signed records have already
    // crossed the link.
    EXPECT_FALSE(display.output().contains(QStringLiteral("dropped")));
    EXPECT_FALSE(server.output().contains(sixteen));
    EXPECT_FALSE(display.output().contains(sixteen));
}
