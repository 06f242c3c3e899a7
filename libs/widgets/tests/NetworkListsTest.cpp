#include "widgets/network/NetworkLists.h"
#include "testing/ReferenceTool.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Tvl::Widgets;

TEST(NetworkLists, MatchingLocalAddress)
{
    const struct
    {
        const char *device;
        QStringList local;
        const char *chosen;
    } cases[] = {
        { "192.168.1.50", { "10.0.0.5", "192.168.2.7" }, "192.168.2.7" },
        { "192.168.1.50", { "10.0.0.5" }, "" },
        { "10.1.7.50", { "192.168.7.50" }, "192.168.7.50" },
        // Ties keep the earlier address; more equal octets win over earlier ones.
        { "192.168.1.50", { "192.168.9.9", "192.168.8.8" }, "192.168.9.9" },
        { "192.168.1.50", { "192.168.9.9", "192.168.1.8" }, "192.168.1.8" },
        { "127.0.0.1", {}, "127.0.0.1" },
        { "sonar.local", { "10.0.0.5" }, "" },
        { "10.0.0", { "10.0.0.5" }, "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(matchingLocalAddress(c.device, c.local), c.chosen) << c.device;
}

TEST(NetworkLists, SerialPortNumbers)
{
    const std::vector<SerialPortEntry> entries
        = serialPortEntries({ "COM12", "COM0", "COM3", "ttyUSB" });
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "COM12");
    EXPECT_EQ(entries[0].number, 12);
    EXPECT_EQ(entries[1].number, 3);
    for (const SerialPortEntry &entry : serialPortList())
        EXPECT_TRUE(entry.name.startsWith("COM")) << entry.name.toStdString();
}

TEST(NetworkLists, Ipv4Value)
{
    EXPECT_EQ(ipv4Value("192.168.1.20"), 0xC0A80114u);
    EXPECT_EQ(ipv4Value("host"), 0u);
    EXPECT_EQ(ipv4Value("::1"), 0u);
}

TEST(NetworkLists, AdaptorsAgreeWithIproute2)
{
    const QString ip = QStandardPaths::findExecutable("ip");
    if (ip.isEmpty())
        TVL_MISSING_TOOL("iproute2 is not installed");
    auto run = [&ip](const QStringList &arguments) {
        QProcess process;
        process.start(ip, arguments);
        EXPECT_TRUE(process.waitForFinished(10000));
        return QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n');
    };
    // Running means the link is up as well ("LOWER_UP"); an adaptor without carrier is down.
    QStringList running;
    const QRegularExpression link(R"(^\d+:\s+([^:@]+)[^<]*<([^>]*)>)");
    for (const QString &text : run({ "-o", "link", "show", "up" })) {
        const QRegularExpressionMatch match = link.match(text);
        if (match.hasMatch() && match.captured(2).split(',').contains("LOWER_UP"))
            running.append(match.captured(1).trimmed());
    }
    // "2: eth0    inet 172.17.0.2/16 brd ..."
    const QRegularExpression line(R"(^\d+:\s+(\S+)\s+inet\s+([0-9.]+)/)");
    QStringList expected;
    for (const QString &text : run({ "-4", "-o", "addr", "show", "up" })) {
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch() && match.captured(1) != "lo" && running.contains(match.captured(1)))
            expected.append(match.captured(2));
    }
    EXPECT_EQ(localIPv4Addresses(), expected);

    const std::vector<AdaptorEntry> list = networkAdaptorList(true, true);
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0], AdaptorEntry("Any Adaptor (0.0.0.0)", "0.0.0.0"));
    EXPECT_EQ(list[1], AdaptorEntry("LoopBack (127.0.0.1)", "127.0.0.1"));
    for (size_t i = 2; i < list.size(); ++i) {
        EXPECT_TRUE(expected.contains(list[i].second));
        EXPECT_TRUE(list[i].first.startsWith(list[i].second + " ("));
        EXPECT_NE(list[i].second, "127.0.0.1");
    }
    EXPECT_EQ(networkAdaptorList(false, false).size(), list.size() - 2);
}
