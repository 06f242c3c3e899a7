#include "platform/secrets/SecretKeeper.h"
#include "platform/secrets/FileSecretStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using Tvl::Platform::FileSecretStore;
using Tvl::Platform::ISecretStore;
using Tvl::Platform::SecretKeeper;

namespace {

// A secret service that is there but refuses every call, as a locked one does.
class RefusingStore : public ISecretStore
{
public:
    QString kind() const override { return QStringLiteral("keychain"); }
    bool write(const QString &, const QString &, QString *error) override
    {
        *error = QStringLiteral("locked");
        return false;
    }
    bool read(const QString &, QString &, QString *error) override
    {
        *error = QStringLiteral("locked");
        return false;
    }
    bool remove(const QString &, QString *) override { return false; }
};

mode_t fileMode(const QString &path)
{
    struct stat info
    { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

QByteArray content(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(SecretKeeperTest, FileStoreIsOwnerOnlyAndHoldsNoClearText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/secrets"));
    SecretKeeper keeper(nullptr, std::make_unique<FileSecretStore>(path));
    QString message;
    const QString reference = keeper.store(
        QStringLiteral("Ranvel/Password"), QStringLiteral("s3cr\u00e9t pass"), &message);
    EXPECT_EQ(QStringLiteral("@Secret(file:Ranvel/Password)"), reference);
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(0600u, fileMode(path));
    EXPECT_FALSE(content(path).contains("s3cr"));

    QString secret;
    EXPECT_TRUE(keeper.resolve(reference, secret, &message));
    EXPECT_EQ(QStringLiteral("s3cr\u00e9t pass"), secret);
}

TEST(SecretKeeperTest, ValuesResolveByTheirTag)
{
    QTemporaryDir dir;
    SecretKeeper keeper(nullptr, std::make_unique<FileSecretStore>(dir.filePath("secrets")));
    struct Case
    {
        const char *value;
        bool resolves;
        const char *secret;
    };
    const Case cases[] = {
        { "clear old password", true, "clear old password" },
        { "", true, "" },
        { "@Secret(file:missing)", false, "" },
        { "@Secret(keychain:Ranvel/Password)", false, "" },
        { "@Secret(broken", true, "@Secret(broken" },
    };
    for (const Case &c : cases) {
        QString secret = QStringLiteral("left over");
        QString message;
        EXPECT_EQ(c.resolves, keeper.resolve(QString::fromUtf8(c.value), secret, &message))
            << c.value;
        EXPECT_EQ(QString::fromUtf8(c.secret), secret) << c.value;
        EXPECT_EQ(c.resolves, message.isEmpty()) << c.value;
    }
}

TEST(SecretKeeperTest, RefusingServiceFallsBackToTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("secrets"));
    SecretKeeper keeper(std::make_unique<RefusingStore>(), std::make_unique<FileSecretStore>(path));
    QString message;
    EXPECT_EQ(QStringLiteral("@Secret(file:k)"), keeper.store(QStringLiteral("k"), "pw", &message));
    QString secret;
    EXPECT_TRUE(keeper.resolve(QStringLiteral("@Secret(file:k)"), secret, &message));
    EXPECT_EQ(QStringLiteral("pw"), secret);
}

TEST(SecretKeeperTest, EmptySecretRemovesTheEntry)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("secrets"));
    SecretKeeper keeper(nullptr, std::make_unique<FileSecretStore>(path));
    keeper.store(QStringLiteral("a"), QStringLiteral("one"), nullptr);
    keeper.store(QStringLiteral("b"), QStringLiteral("two"), nullptr);
    EXPECT_TRUE(keeper.store(QStringLiteral("a"), QString(), nullptr).isEmpty());
    QString secret;
    EXPECT_FALSE(keeper.resolve(QStringLiteral("@Secret(file:a)"), secret, nullptr));
    EXPECT_TRUE(keeper.resolve(QStringLiteral("@Secret(file:b)"), secret, nullptr));
    EXPECT_EQ(QStringLiteral("two"), secret);
}

TEST(SecretKeeperTest, FileOpenToOthersIsNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("secrets"));
    FileSecretStore store(path);
    ASSERT_TRUE(store.write(QStringLiteral("k"), QStringLiteral("pw"), nullptr));
    ASSERT_EQ(0, ::chmod(QFile::encodeName(path).constData(), 0644));
    QString secret;
    QString error;
    EXPECT_FALSE(store.read(QStringLiteral("k"), secret, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("other users")));
}
