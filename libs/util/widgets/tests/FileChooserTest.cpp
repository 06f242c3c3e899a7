#include "util/widgets/FileDialogChooser.h"

#include "testing/ModalAnswer.h"

#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Answers every single-file dialog with one path, empty for a cancel.
class OnePathChooser : public Tvl::Util::IFileChooser
{
public:
    explicit OnePathChooser(QString path)
        : m_path(std::move(path))
    { }
    QString openFile(const QString &, const QString &, const QString &) override { return m_path; }
    QString saveFile(const QString &, const QString &, const QString &) override { return m_path; }
    QString folder(const QString &, const QString &) override { return m_path; }

private:
    QString m_path;
};

} // namespace

TEST(FileChooserTest, SeveralFilesAreUnlessReplacedTheOneFileChosen)
{
    EXPECT_EQ(OnePathChooser(QStringLiteral("/data/a.xyz")).openFiles({}, {}, {}),
        QStringList { QStringLiteral("/data/a.xyz") });
    EXPECT_TRUE(OnePathChooser(QString()).openFiles({}, {}, {}).isEmpty());
}

TEST(FileChooserTest, TheFileDialogGivesEverySelectedFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char *name : { "a.xyz", "b.xyz" }) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // No platform dialog offscreen: Qt's own, whose selection the answer sets.
    Tvl::Testing::ModalAnswer<QFileDialog> answer([](QFileDialog &dialog) {
        dialog.selectFile(QStringLiteral("\"a.xyz\" \"b.xyz\""));
        static_cast<QDialog &>(dialog).accept();
    });
    Tvl::Util::FileDialogChooser chooser;
    QStringList chosen = chooser.openFiles(
        QStringLiteral("Import"), folder.path(), QStringLiteral("Points (*.xyz)"));
    chosen.sort();
    EXPECT_EQ(chosen,
        (QStringList {
            folder.filePath(QStringLiteral("a.xyz")), folder.filePath(QStringLiteral("b.xyz")) }));
    EXPECT_EQ(answer.answered(), 1);
}
