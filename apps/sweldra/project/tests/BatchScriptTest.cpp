#include "project/BatchScript.h"
#include "project/AddFilesSetup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(BatchScriptLine, ParsingTable)
{
    struct Case
    {
        const char *text;
        const char *command;
        std::vector<std::pair<QString, QString>> parameters;
    };
    const Case cases[] = {
        { "//#CreateProject,Name=\"A\"", "", {} },
        { "#CreateProject", "", {} },
        { "CreateProject,Name=\"A\"", "", {} },
        { "#CreateProject, name = \"A\" ,parentfolder=D:/P", "#CreateProject",
            { { "name", "A" }, { "parentfolder", "D:/P" } } },
        { "#CreateProject,Name=,A=b=c,Filter=\"*.tvlres\"", "#CreateProject",
            { { "Filter", "*.tvlres" } } },
        { " #AutoScript ,Version=\"1\"", "#AutoScript", { { "Version", "1" } } },
    };
    for (const Case &c : cases) {
        const BatchScriptLine line = BatchScriptLine::parse(QString::fromLatin1(c.text));
        if (c.parameters.empty()) {
            EXPECT_TRUE(line.parameters.empty()) << c.text;
            continue;
        }
        EXPECT_EQ(line.command, QString::fromLatin1(c.command)) << c.text;
        EXPECT_EQ(line.parameters, c.parameters) << c.text;
    }
    const BatchScriptLine found
        = BatchScriptLine::parse(QStringLiteral("#CreateProject,name = \"A\",parentfolder=D:/P"));
    EXPECT_EQ(found.value(QStringLiteral("Name")), QStringLiteral("A"));
    EXPECT_EQ(found.value(QStringLiteral("ParentFolder")), QStringLiteral("D:/P"));
    EXPECT_TRUE(found.value(QStringLiteral("Filter")).isEmpty());
}

TEST(BatchScriptLine, CreateProjectText)
{
    EXPECT_EQ(makeCreateProject(QStringLiteral("D:/P"), QStringLiteral("A"), 0.5,
                  QStringLiteral("D:/in"), QStringLiteral("*.tvlres"))
                  .toText(),
        QStringLiteral("#CreateProject,ParentFolder=\"D:/P\",Name=\"A\",GridCellSize=\"0.500\","
                       "ImportFolder=\"D:/in\",Filter=\"*.tvlres\""));
}

TEST(BatchScript, HeaderInFrontAndRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("script.txt"));
    BatchScript script;
    script.addLine(makeCreateProject(
        QStringLiteral("/p"), QStringLiteral("A"), 2.0, QStringLiteral("/in"), QString())
                       .toText());
    ASSERT_EQ(script.size(), 2u);
    EXPECT_EQ(script[0].toText(), QStringLiteral("#AutoScript,Version=\"1\""));
    ASSERT_TRUE(script.save(path));
    // The file starts with the header: loading puts a second one in front.
    BatchScript loaded;
    ASSERT_TRUE(loaded.load(path));
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0].command, QStringLiteral("#AutoScript"));
    EXPECT_EQ(loaded[1].command, QStringLiteral("#AutoScript"));
    EXPECT_EQ(loaded[2].value(QStringLiteral("GridCellSize")), QStringLiteral("2.000"));
    EXPECT_FALSE(loaded.load(dir.filePath(QStringLiteral("missing.txt"))));
    EXPECT_TRUE(loaded.empty());
}

TEST(BatchScript, CreateProjectSetup)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in"));
    ASSERT_TRUE(QDir().mkpath(in + QStringLiteral("/sub.tvlres")));
    for (const char *name : { "b.tvlres", "a.tvlres", "c.all" }) {
        QFile file(in + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    AddFilesSetup setup;
    ASSERT_TRUE(BatchScript::createProjectSetup(
        makeCreateProject(dir.path(), QStringLiteral("P1"), 0.0, in, QStringLiteral("*.tvlres")),
        setup));
    EXPECT_DOUBLE_EQ(setup.gridCellSize, 1.0);
    EXPECT_EQ(setup.projectName, QStringLiteral("P1"));
    EXPECT_EQ(setup.parentFolder, dir.path());
    QStringList files = setup.files;
    files.sort();
    EXPECT_EQ(
        files, QStringList({ in + QStringLiteral("/a.tvlres"), in + QStringLiteral("/b.tvlres") }));

    ASSERT_TRUE(BatchScript::createProjectSetup(
        makeCreateProject(dir.path(), QStringLiteral("P2"), 2.5, in, QString()), setup));
    EXPECT_DOUBLE_EQ(setup.gridCellSize, 2.5);
    EXPECT_EQ(setup.files.size(), 3);

    AddFilesSetup untouched;
    untouched.projectName = QStringLiteral("keep");
    EXPECT_FALSE(
        BatchScript::createProjectSetup(makeCreateProject(dir.filePath(QStringLiteral("none")),
                                            QStringLiteral("P"), 1.0, in, QString()),
            untouched));
    EXPECT_FALSE(BatchScript::createProjectSetup(
        makeCreateProject(dir.path(), QString(), 1.0, in, QString()), untouched));
    EXPECT_FALSE(BatchScript::createProjectSetup(
        BatchScriptLine::parse(QStringLiteral("#AutoScript,Version=\"1\"")), untouched));
    EXPECT_EQ(untouched.projectName, QStringLiteral("keep"));
    // A script whose cell size is no number.
    ASSERT_TRUE(BatchScript::createProjectSetup(
        BatchScriptLine::parse(
            QStringLiteral("#CreateProject,ParentFolder=\"%1\",Name=\"X\",GridCellSize=\"abc\"")
                .arg(dir.path())),
        setup));
    EXPECT_DOUBLE_EQ(setup.gridCellSize, 1.0);
    EXPECT_TRUE(setup.files.isEmpty());
}

} // namespace
