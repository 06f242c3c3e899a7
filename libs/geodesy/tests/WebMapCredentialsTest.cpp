/*
 * Follows the password of a web map service from a clear entry in the user's INI file into a
 * secret store, and from there into the GDAL description that needs it. initWebMapServices does
 * both steps at start: it swaps clear passwords for references and loads the services with the
 * passwords resolved. UserServiceFolder gives such a start a scratch data folder and puts the
 * global state back afterwards. The other tests check that the password is masked in messages and
 * logs, and that a failed save leaves the user file as it was.
 */
#include "geodesy/WMSImageCreator.h"
#include "geodesy/WebMapCredentials.h"
#include "geodesy/WebMapServiceList.h"
#include "geodesy/WebMapServiceReader.h"
#include "platform/secrets/FileSecretStore.h"
#include "platform/secrets/SecretKeeper.h"
#include "util/FilePaths.h"
#include "util/IniSettings.h"

#include "CapturedLog.h"
#include "LocalTileTree.h"
#include "testing/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Tvl::GDALWrapper;
using Tvl::Platform::FileSecretStore;
using Tvl::Platform::SecretKeeper;

namespace {

// Holds characters that XML must escape, so the raw and the escaped form differ. The word Harbour
// is the same in both, which is why the tests search for it.
const QString password = QStringLiteral("pw<Harbour&7");

QByteArray fileText(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives empty bytes, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The suite's data folder in a scratch place, with the user's service file in it.
class UserServiceFolder
{
public:
    explicit UserServiceFolder(const QByteArray &userFile)
        : m_saved(Tvl::Util::sharedAppDataFolder())
        , m_services(webMapServices())
    {
        // QFile creates a file but not its folder, so the folder has to exist before the user file
        // is written.
        QDir(m_root.path()).mkpath(QStringLiteral("Tarvelin"));
        // The data folder is global to the process. The old value was stored by the initialiser
        // list, before this line changes it.
        Tvl::Util::setSharedAppDataFolder(m_root.path());
        QFile file(userPath());
        // Assertions that return early do not compile in a constructor, so the failure is recorded
        // and the test goes on.
        if (!file.open(QIODevice::WriteOnly) || file.write(userFile) != userFile.size())
            ADD_FAILURE() << "cannot write the user file";
    }
    ~UserServiceFolder()
    {
        // Runs before the members are destroyed, so the global path no longer points into the
        // scratch folder when that is removed.
        Tvl::Util::setSharedAppDataFolder(m_saved);
        setWebMapServices(m_services);
    }
    QString userPath() const { return folder() + QStringLiteral("/UserWebMapServices.ini"); }
    QString secretPath() const { return folder() + QStringLiteral("/WebMapSecrets"); }
    QString folder() const { return Tvl::Util::appDataFolder(false); }
    SecretKeeper keeper() const
    {
        // Each call makes a new keeper over the same file. With null as the first argument the
        // secrets go to the file store, which is why the references below begin with "file:".
        return SecretKeeper(nullptr, std::make_unique<FileSecretStore>(secretPath()));
    }

private:
    QTemporaryDir m_root;
    QString m_saved;
    QVector<sWebMapService> m_services;
};

// Service9 has a clear password to be moved; Service10 has no credentials and must come through
// without any.
const QByteArray oldUserFile = "[Service9]\nType=WMS\nDescription=Port\nURL=https://example.org/wms?\n"
                               "Username=ann\nPassword=\"pw<Harbour&7\"\n"
                               "[Service10]\nType=WMS\nDescription=Open\nURL=https://example.org/o?\n";

} // namespace

TEST(WebMapCredentialsTest, AClearPasswordMovesIntoTheSecretStoreOnSave)
{
    UserServiceFolder suite(oldUserFile);
    SecretKeeper keeper = suite.keeper();
    QStringList messages;
    initWebMapServices(keeper, &messages);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();

    const QByteArray ini = fileText(suite.userPath());
    EXPECT_FALSE(ini.contains("Harbour")) << ini.constData();
    EXPECT_TRUE(ini.contains("Password=@@Secret(file:WebMap/Service9)")) << ini.constData();
    EXPECT_TRUE(ini.contains("Username=ann"));

    struct stat info {};
    // The store must exist at this point, or the search for the password in its text further down
    // would pass on empty bytes.
    ASSERT_EQ(::stat(QFile::encodeName(suite.secretPath()).constData(), &info), 0);
    // Read and write for the owner and nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(fileText(suite.secretPath()).contains("Harbour"));

    const auto port = findWebMapService(9);
    ASSERT_TRUE(port);
    // In memory the service holds the real password, not the reference, because the GDAL
    // description is built from it.
    EXPECT_EQ(port->password, password);
    EXPECT_EQ(port->username, QStringLiteral("ann"));
    EXPECT_TRUE(port->gdalDescription(3, QString())
                    .contains(QStringLiteral("<UserPwd>ann:pw&lt;Harbour&amp;7</UserPwd>")));
    ASSERT_TRUE(findWebMapService(10));
    EXPECT_TRUE(findWebMapService(10)->password.isEmpty());

    // A second start finds only the reference and reads the same password.
    initWebMapServices(keeper, &messages);
    EXPECT_EQ(findWebMapService(9)->password, password);
    // With no clear password left to move, the second start leaves the file the same byte for
    // byte.
    EXPECT_EQ(fileText(suite.userPath()), ini);
}

TEST(WebMapCredentialsTest, AReferenceThatDoesNotResolveGivesNoPasswordAndAMessage)
{
    // The reference is well formed, but the scratch folder has no secret store, so there is
    // nothing for it to resolve to.
    UserServiceFolder suite("[Service9]\nType=WMS\nDescription=Port\nUsername=ann\n"
                            "Password=@@Secret(file:WebMap/Service9)\n");
    SecretKeeper keeper = suite.keeper();
    QStringList messages;
    initWebMapServices(keeper, &messages);
    const auto port = findWebMapService(9);
    ASSERT_TRUE(port);
    EXPECT_TRUE(port->password.isEmpty());
    ASSERT_EQ(messages.size(), 1);
    // The message names the service by its description, the name a user would know it by.
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Port")));
    // A user name without a password writes no credentials at all.
    EXPECT_FALSE(port->gdalDescription(3, QString()).contains(QStringLiteral("UserPwd")));
}

TEST(WebMapCredentialsTest, PasswordIsMaskedInAnyTextQuotingTheDescription)
{
    sWebMapService s;
    s.resetForKind(eWebMapWMS);
    s.url = QStringLiteral("https://example.org/wms?");
    s.username = QStringLiteral("ann");
    s.password = password;
    const QString description = s.gdalDescription(2, QString());
    // Makes sure the password is in the text to begin with; otherwise the masking checks would
    // prove nothing.
    ASSERT_TRUE(description.contains(QStringLiteral("pw&lt;Harbour&amp;7")));
    // The text holds the password twice, escaped inside the description and raw after it, and both
    // must go. Passing both values to one arg call fills them in a single pass, so a percent sign
    // in the description is not taken for a place marker.
    const QString masked = s.withoutPassword(
        QStringLiteral("'%1' not recognized; password %2").arg(description, password));
    EXPECT_FALSE(masked.contains(QStringLiteral("Harbour"))) << masked.toStdString();
    EXPECT_TRUE(masked.contains(QStringLiteral("<UserPwd>ann:********</UserPwd>")));
    sWebMapService none;
    // With no password there is nothing to mask, and the text comes back unchanged.
    EXPECT_EQ(none.withoutPassword(QStringLiteral("text")), QStringLiteral("text"));
}

TEST(WebMapCredentialsTest, FailingServiceLogsNoPassword)
{
    const LocalTileTree tree(0, false);
    ASSERT_TRUE(tree.isOk());
    sWebMapService s = tree.service(1, 2);
    s.username = QStringLiteral("ann");
    s.password = password;
    const ScopedWebMapServices services({ s });
    // Debug messages are switched on so that the most detailed output is searched too. The rules
    // hold for the whole process, so they are reset after the call.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    const CapturedLog log;
    WMSImageCreator creator(QSize(256, 256), Tvl::Math::CRSDef(3857), tree.cacheFolder());
    const auto result = creator.createImage(Tvl::Math::Rect2D(-1e6, 1e6, 1e6, -1e6), nullptr);
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(result->status, 3);
    // An empty log would also pass the check that follows, so something must have been captured.
    EXPECT_TRUE(log.contains(QString())); // GDAL's read errors were logged
    EXPECT_FALSE(log.contains(QStringLiteral("Harbour")));
}

// The start on a full disk: the secret store has the password, the user file stays as it was
// (the next start moves it again) and a message names the file and why.
TEST(WebMapCredentialsTest, AUserFileThatCannotBeSavedStaysAndIsNamed)
{
    // Supplies the secret store; the settings file under test lies on the small disk instead.
    UserServiceFolder suite(oldUserFile);
    SecretKeeper keeper = suite.keeper();
    QTemporaryDir scratch;
    Tvl::Testing::FullDisk disk(scratch.filePath(QStringLiteral("disk")));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // No room at all, and room for a single page, so that the save may fail at different points.
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes);
        // A file of its own each time: Qt writes a refused save once there is room.
        const QString path = disk.filePath(QStringLiteral("User%1.ini").arg(freeBytes));
        // Long enough that the one page left free cannot hold it.
        const QByteArray old = oldUserFile + "Comment=" + QByteArray(5000, 'c') + "\n";
        Tvl::Testing::putFileBytes(path, old);
        // Comes after the old file is written, which itself needs the space.
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        QStringList messages;
        {
            // The inner block destroys the settings object while the disk is still full. If it
            // lived on past makeRoom, its last sync could write the changes after all.
            QSettings file(path, Tvl::Util::iniSettingsFormat());
            WebMapCredentials(keeper).saveClearPasswords(file, &messages);
        }
        disk.makeRoom();
        EXPECT_EQ(Tvl::Testing::fileBytes(path), old);
        const QString prefix
            = QStringLiteral("The web map passwords were not saved to '%1': ").arg(path);
        ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
        // The message must go on after the prefix, so that a reason follows the file's name.
        EXPECT_TRUE(messages[0].startsWith(prefix) && messages[0].size() > prefix.size())
            << messages[0].toStdString();
    }
}
