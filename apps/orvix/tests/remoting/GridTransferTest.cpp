/*
 * Moves a grid file from one GridHandling to another through GridTransfer and checks what is left
 * on disk. The fixture opens a server grid and a client grid in one temporary folder and keeps the
 * client file's bytes, so that a refused payload can be compared with the state before it. The
 * bytes from fileForSending go straight into receive, with no socket between.
 */
#include "modules/remoting/GridTransfer.h"
#include "onlinegrid/GridHandling.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class GridTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        serverPath = QDir(folder.path()).filePath(QStringLiteral("server.grd"));
        clientPath = QDir(folder.path()).filePath(QStringLiteral("client.grd"));
        ASSERT_TRUE(server.openGridFile(serverPath, false));
        ASSERT_TRUE(client.openGridFile(clientPath, false));
        // Saving puts real bytes on disk. With an empty before, the comparison after a refused
        // payload would also pass for a missing file, because readAll gives empty bytes when it
        // cannot open one.
        client.saveGrid();
        before = readAll(clientPath);
        ASSERT_FALSE(before.isEmpty());
    }

    QTemporaryDir folder;
    QString serverPath;
    QString clientPath;
    GridHandling server;
    GridHandling client;
    QByteArray before;
};

TEST_F(GridTransferTest, ReceivedGridReplacesFileAndGrid)
{
    const QByteArray bytes = Remoting::GridTransfer::fileForSending(server, serverPath);
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_TRUE(Remoting::GridTransfer::receive(client, clientPath, bytes));
    EXPECT_EQ(client.gridFile(), clientPath);
    EXPECT_TRUE(client.hasGridFile());
    EXPECT_FALSE(QFile::exists(clientPath + QStringLiteral(".incoming")));
    EXPECT_FALSE(QFile::exists(clientPath + QStringLiteral(".previous")));
}

TEST_F(GridTransferTest, BadPayloadLeavesGridAndFileAlone)
{
    for (const QByteArray &payload : { QByteArray(), QByteArray("not a grid at all") }) {
        EXPECT_FALSE(Remoting::GridTransfer::receive(client, clientPath, payload));
        EXPECT_EQ(readAll(clientPath), before);
        EXPECT_EQ(client.gridFile(), clientPath);
        EXPECT_FALSE(QFile::exists(clientPath + QStringLiteral(".incoming")));
    }
    EXPECT_TRUE(Remoting::GridTransfer::fileForSending(server, QStringLiteral("/nonexistent/x.grd"))
                    .isEmpty());
}

} // namespace
