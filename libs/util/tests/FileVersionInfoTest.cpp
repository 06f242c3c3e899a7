#include "util/FileVersionInfo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using Tvl::Util::FileVersionInfo;

namespace {

using Entries = std::vector<std::pair<QByteArray, QByteArray>>;

// A file with some bytes, then a block as the build embeds it, then more bytes.
QString writeProgram(const QTemporaryDir &folder, const Entries &entries)
{
    QByteArray bytes("\x7f"
                     "ELF some code");
    bytes += FileVersionInfo::blockMarker();
    for (const auto &entry : entries)
        bytes += entry.first + '\0' + entry.second + '\0';
    bytes += '\0';
    bytes += "trailing code";
    const QString path = folder.filePath("program");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

Entries withVersion(const QByteArray &fileVersion)
{
    return { { "Translation", "0409,04b0" }, { "ProductName", "Orvix" },
        { "CompanyName", "Tarvelin" }, { "FileVersion", fileVersion },
        { "FixedFileVersion", "1.2.3.4" }, { "FixedProductVersion", "5.6.7.8" } };
}

} // namespace

TEST(FileVersionInfoTest, BetaRuleOnlyForFourPartsWithZeroBuild)
{
    const std::pair<QByteArray, QString> cases[] = {
        { "2.1.0.77", "2.1 BETA 77" },
        { "4.3.0.512", "4.3 BETA 512" },
        { "2.1.x.77", "2.1 BETA 77" }, // a build that is no number counts as 0
        { "2.1.3.77", "2.1.3.77" },
        { "2.1.0", "2.1.0" },
        { "", "" },
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        const FileVersionInfo info(writeProgram(folder, withVersion(c.first)));
        EXPECT_EQ(info.fileVersion, c.second) << c.first.constData();
    }
}

TEST(FileVersionInfoTest, TextsNumbersAndTranslation)
{
    QTemporaryDir folder;
    const FileVersionInfo info(writeProgram(folder, withVersion("2.1.3.77")));
    EXPECT_EQ(info.productName, "Orvix");
    EXPECT_EQ(info.companyName, "Tarvelin");
    EXPECT_TRUE(info.legalCopyright.isEmpty());
    EXPECT_EQ(info.fileVersionNumbers, (std::array<int, 4> { 1, 2, 3, 4 }));
    EXPECT_EQ(info.productVersionNumbers, (std::array<int, 4> { 5, 6, 7, 8 }));
    EXPECT_EQ(info.language, 0x0409);
    EXPECT_EQ(info.codePage, 0x04b0);
    EXPECT_FALSE(info.block.isEmpty());
}

TEST(FileVersionInfoTest, ForeignAndBrokenFilesGiveEmptyTexts)
{
    QTemporaryDir folder;
    const Entries noTranslation = { { "ProductName", "Orvix" }, { "FileVersion", "1.0.0.1" } };
    const QString paths[] = {
        writeProgram(folder, noTranslation),
        folder.filePath("missing"),
    };
    for (const QString &path : paths) {
        const FileVersionInfo info(path);
        EXPECT_TRUE(info.productName.isEmpty()) << path.toStdString();
        EXPECT_TRUE(info.fileVersion.isEmpty());
        EXPECT_EQ(info.fileVersionNumbers, (std::array<int, 4> {}));
        EXPECT_TRUE(info.block.isEmpty());
    }

    // A block cut short by the end of the file.
    QFile cut(folder.filePath("cut"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(FileVersionInfo::blockMarker()
        + QByteArray("Translation\0"
                     "0409",
            16));
    cut.close();
    EXPECT_TRUE(FileVersionInfo(cut.fileName()).block.isEmpty());
}

TEST(FileVersionInfoTest, TheRunningProgramCarriesTheBuildVersion)
{
    const FileVersionInfo info;
    const QStringList parts = QString(TVL_PROJECT_VERSION).split('.');
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(info.productVersion, TVL_PROJECT_VERSION);
    EXPECT_EQ(info.companyName, "Tarvelin");
    EXPECT_EQ(info.productName, "tvl_util_tests");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(info.fileVersionNumbers[i], parts.at(i).toInt());
}
