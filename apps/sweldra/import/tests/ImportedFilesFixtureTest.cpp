// The files an import writes for a fixed input, against the SHA-256 (sha256sum) of the files an
// earlier build wrote for it: a faster import path must write the very same index, hull, track,
// grid and result file. The input's pings lie across every direction, their beams ordered along
// the swath, against it, shuffled, repeated, on one line, rejected, at the origin, or only one to
// three of them.

#include "import/TaskPointImporter.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

constexpr int headerBytes = 256; // carries the version of the program that wrote the file

QByteArray sha256(const QString &path, int skip)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll().mid(skip), QCryptographicHash::Sha256).toHex();
}

struct WrittenFile
{
    const char *extension;
    int skip;
    const char *sha256;
};

struct ImportCase
{
    double heightScaleFactor;
    std::vector<WrittenFile> files;
};

const std::string input = TVL_TEST_DATA_DIR "/imported/swaths.tvlres";

class ImportedFilesFixtureTest : public ::testing::TestWithParam<ImportCase>
{ };

TEST_P(ImportedFilesFixtureTest, WritesTheFilesOfTheEarlierBuild)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("swaths.tvlres"));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(input), source));
    const QString project = dir.filePath(QStringLiteral("project"));
    ASSERT_TRUE(QDir().mkpath(project));
    PointImportOptions options;
    options.heightScaleFactor = GetParam().heightScaleFactor;
    TaskPointImporter task(nullptr, source, project, 1, Tvl::Math::CRSDef(), options, {});
    task.run(nullptr, nullptr, nullptr);
    ASSERT_TRUE(task.completed());
    EXPECT_EQ(QDir(project).entryList(QDir::Files).size(), int(GetParam().files.size()));
    for (const WrittenFile &file : GetParam().files) {
        const QString path = project + QStringLiteral("/swaths.") + QLatin1String(file.extension);
        EXPECT_EQ(sha256(path, file.skip).toStdString(), file.sha256) << file.extension;
    }
}

INSTANTIATE_TEST_SUITE_P(Options, ImportedFilesFixtureTest,
    ::testing::Values(
        ImportCase { 1.0,
            { { "tvlres", 0, "0c72a1af131041b85ab6376f814a00d7f790209647116a5b1fa2eecfda7bf651" },
                { "filegrid", 0,
                    "9ad77a846ff5502d67243b14cd65c7812b38f8f1f9291d0580c6f031ed506de3" },
                { "hull", 0, "b21e383cb6d840f68ca51dfddc0127f5cc76ca83ced9978ce6a430ffda7c9526" },
                { "spatial", 0,
                    "7b701b41c8a24455cea1d9e3d4b718619b473e8b38d1d888b69aa446c58480f4" },
                { "track", 0,
                    "669afd7e744c66f303b280e39323e2863b3e66aef858021f5fdd8585cf4edd01" } } },
        ImportCase { 2.0,
            { { "tvlres", headerBytes,
                  "87ff9f1e8918da5908d49902436efa82636186c8581498ad2925f80a8122cabe" },
                { "filegrid", 0,
                    "1b93b12a677ddf0f5ae976f8a69569f161880819e7871227c2a022cd5d341478" },
                { "hull", 0, "b21e383cb6d840f68ca51dfddc0127f5cc76ca83ced9978ce6a430ffda7c9526" },
                { "spatial", 0,
                    "f0e974110c788a41c43d0fa36a4744a49035998b8deb4d90fc7e83bfdd2c4d87" },
                { "track", 0,
                    "159cea9f80e954e717ce3efe4bbb6afad9580459c6f5633683b946d5700d80e0" } } }),
    [](const ::testing::TestParamInfo<ImportCase> &info) {
        return std::string(info.param.heightScaleFactor == 1.0 ? "Neutral" : "HeightFactor2");
    });

} // namespace
