/*
 * Checks the path, file and folder helpers of Tvl::Util: first the ones that work on text alone,
 * then those that touch the disk, the settings and the process list. The disk tests build their
 * files in a QTemporaryDir of their own, call the helper and look at the result through Qt or
 * POSIX calls, so no test needs another to have run before it. Names that are not valid UTF-8 are
 * made from raw bytes, since a QString cannot carry them to the disk. Some tests change
 * process-wide state (HOME, the shared data folder, the settings path) and put it back at their
 * end.
 */
#include "util/FilePaths.h"

#include "testing/BytesNamedFiles.h"
#include "testing/ExfatDisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

using namespace Tvl::Util;

TEST(FilePathsTest, ExtensionsCountTheLastDotOfTheWholeText)
{
    // A leading dot starts a name, not an extension, so the result is empty. QString() equals an
    // empty string, so null and empty results pass alike.
    EXPECT_EQ(QString(), fileExtension(".profile"));
    EXPECT_EQ(QString(), fileExtension("name."));
    EXPECT_EQ("tvlraw", fileExtension("/a/b.c/x.tvlraw"));
    EXPECT_EQ(".profile.txt", withExtension(".profile", "txt", false));
    // The search for the dot does not stop at a slash: the last dot lies in "data.old", so
    // "old/file" as a whole gives way to "kml".
    EXPECT_EQ("C:/data.kml", withExtension("C:/data.old/file", "kml", false));
    // With the flag true an extension already there wins: "tif" stays and "kml" is not used.
    EXPECT_EQ("a.tif", withExtension("a.tif", "kml", true));
    // Just the part after the last dot changes; the "0001" between the two dots belongs to the
    // name.
    EXPECT_EQ("/p/0012_L1.0001.tvlres", withExtension("/p/0012_L1.0001.tvlraw", "tvlres", false));
}

TEST(FilePathsTest, JoinPathCleans)
{
    // The join works on the text, without asking the disk: "C:/a/../b" becomes "C:/b" though no
    // such folder exists here.
    EXPECT_EQ("C:/b", joinPath("C:/a", "../b"));
    EXPECT_EQ("/x/y/z.tvlraw", joinPath("/x//y/", "./z.tvlraw"));
}

TEST(FilePathsTest, SanitizeRemovesReservedControlAndWideCharacters)
{
    // Blanks at both ends go, and reserved characters are dropped without a substitute, so
    // "a:b/c?" closes up to "abc".
    EXPECT_EQ("abc.txt", sanitizeFileName("  a:b/c?.txt "));
    EXPECT_EQ(QString(), sanitizeFileName("   "));
    // Tries both sides of the one-byte limit: 233 fits in a byte and stays, 0x100 is the first
    // value that does not and goes, as does the tab.
    const QString mixed = QString("e") + QChar(233) + QChar(0x100) + QChar('\t') + "x";
    EXPECT_EQ(QString("e") + QChar(233) + "x", sanitizeFileName(mixed));
}

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates the file or, as WriteOnly truncates, replaces what it held; tests use it both ways.
// False when the open fails or fewer bytes were taken than given. The QFile writes out and closes
// as it leaves scope, so the contents are there for the caller.
bool touch(const QString &path, const QByteArray &bytes = "x")
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Works on its own copy and sorts with regard to case, capitals first. Tests put listings through
// it where the order a helper returns is not what they check.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

TEST(FilePathsTest, NamesAndExtensions)
{
    QString name = ".profile";
    // Changes its argument in place. Here the leading dot does count, unlike in fileExtension: the
    // cut falls before ".profile" and nothing remains.
    removeExtension(name);
    EXPECT_EQ(name, "");
    EXPECT_EQ(withoutExtension("a.b.c"), "a.b");
    EXPECT_EQ(withoutExtension("abc"), "abc");
    EXPECT_EQ(insertBeforeExtension("grid.tif", "_2"), "grid_2.tif");
    EXPECT_EQ(insertBeforeExtension("grid", "_2"), "grid_2");
}

TEST(FilePathsTest, FiltersBySuffix)
{
    const QString filters = "Images (*.png);;Text (*.txt)";
    EXPECT_EQ(filterForFile("x.TXT", filters), "Text (*.txt)");
    // Two ways to find no match: a suffix that no filter lists gives an empty text, while a name
    // without a suffix gets the first filter.
    EXPECT_EQ(filterForFile("x.tif", filters), "");
    EXPECT_EQ(filterForFile("noSuffix", filters), "Images (*.png)");
    // Takes the filters as a list, and the suffix has to be named by the filter: "All (*)" comes
    // first but is passed over.
    EXPECT_EQ(filterForSuffix("a/b.c/x.png", { "All (*)", "PNG (*.png)" }), "PNG (*.png)");
}

TEST(FilePathsTest, JoiningAndComparingPaths)
{
    // The extension may come with its dot or without, and one dot results; an empty extension adds
    // none.
    EXPECT_EQ(joinPathExt("C:/a/", "b", ".txt"), "C:/a/b.txt");
    EXPECT_EQ(joinPathExt("C:/a", "b", "txt"), "C:/a/b.txt");
    EXPECT_EQ(joinPathExt("C:/a", "b", ""), "C:/a/b");
    // Backslashes count as separators on this platform too; otherwise "..\b" would be an ordinary
    // name and no step up.
    EXPECT_EQ(joinPath("C:\\a", "..\\b"), "C:/b");
    EXPECT_TRUE(samePath("C:/Data/x", "c:\\data\\X"));
    // Case and the direction of slashes are ignored, but ".." is not resolved, so paths that may
    // hold it have to be cleaned before they are compared.
    EXPECT_FALSE(samePath("C:/a/../b", "C:/b"));
}

TEST(FilePathsTest, FreeNamesForNewFilesAndFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString grid = dir.filePath("grid.tif");
    EXPECT_EQ(uniqueFileName(grid), grid); // missing: unchanged
    ASSERT_TRUE(touch(grid));
    ASSERT_TRUE(touch(dir.filePath("grid1.tif")));
    // Numbers start at 1 and go before the extension: grid.tif and grid1.tif are taken, so
    // grid2.tif is the first free one.
    EXPECT_EQ(uniqueFileName(grid), joinPath(dir.path(), "grid2.tif"));
    // The separator makes a series of its own: "grid_1.tif" is free although "grid1.tif" exists.
    EXPECT_EQ(uniqueFileName(grid, "_"), joinPath(dir.path(), "grid_1.tif"));

    ASSERT_TRUE(touch(dir.filePath("run")));
    EXPECT_EQ(uniqueFolderName(dir.path(), "run"), dir.path() + "/run"); // a file does not count
    ASSERT_TRUE(QDir(dir.path()).mkdir("run2"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("logs"));
    EXPECT_EQ(uniqueFolderName(dir.path(), "logs"), dir.path() + "/logs1");
}

TEST(FilePathsTest, TimeStampedNames)
{
    const QDateTime time(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC);
    EXPECT_EQ(formatTimeStampedName(time, "Fix", "txt"), "20240305_070809_Fix.txt");
    EXPECT_EQ(formatTimeStampedName(time, "", ""), "20240305_070809");
    // An hour past noon shows the 24-hour clock, which the 07 above could not tell from a 12-hour
    // one.
    EXPECT_EQ(formatTimeStampedName(QDateTime(QDate(2024, 3, 5), QTime(19, 0, 0), Qt::UTC), "", ""),
        "20240305_190000");
    // 2024-03-05 07:08:09 UTC is 1709622489 s after 1970 (date -u -d @1709622489).
    EXPECT_EQ(timeStampedNameAt(1709622489.0, "Fix", "txt"), "20240305_070809_Fix.txt");
    // The stamp is the moment of the run, so just the ending can be compared.
    EXPECT_TRUE(timeStampedName("L", "raw", true).endsWith("_L.raw"));
}

TEST(FilePathsTest, FileNameChecks)
{
    // A blank at the start makes a name invalid, while one inside it, as in "a b.txt", does not.
    EXPECT_FALSE(isValidFileName(" a"));
    EXPECT_FALSE(isValidFileName(""));
    EXPECT_TRUE(isValidFileName("a b.txt"));
    // Each character is named once, quoted, in the order it first appears: the second colon adds
    // nothing.
    EXPECT_EQ(invalidFileNameChars("a:b*c:"), "':' '*'");
    EXPECT_EQ(invalidFileNameChars("abc"), "");
    EXPECT_EQ(forbiddenFileNameChars("  "), "");
    // The bare characters, without quotes and again once each. A tab counts as forbidden but a
    // blank does not, even at the start, where isValidFileName refuses it.
    EXPECT_EQ(forbiddenFileNameChars(" a/b\\c/\t"), "/\\\t");
}

TEST(FilePathsTest, AccessChecksAndReadOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("f.txt");
    // A missing file is neither writable nor can it be made read-only; both calls say false and
    // must not create it.
    EXPECT_FALSE(isFileWritable(path));
    EXPECT_FALSE(setFileReadOnly(path, true));
    ASSERT_TRUE(touch(path));
    EXPECT_TRUE(isFileWritable(path));
    EXPECT_TRUE(isFolderWritable(dir.path()));
    EXPECT_FALSE(isFolderWritable(dir.filePath("missing")));
    // The check of the folder just made must leave no trial file behind in the listing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "f.txt" });
    EXPECT_TRUE(hasFileWriteAccess(path));
    // A folder is not a file, even one that can be written to.
    EXPECT_FALSE(isFileWritable(dir.path()));

    EXPECT_TRUE(setFileReadOnly(path, true));
    EXPECT_FALSE(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
    // Setting a state the file already has counts as success, not as a failure.
    EXPECT_TRUE(setFileReadOnly(path, true));
    if (geteuid() != 0) { // root may write anything
        EXPECT_FALSE(isFileWritable(path));
        EXPECT_FALSE(hasFileWriteAccess(path));
    }
    EXPECT_TRUE(setFileReadOnly(path, false));
    EXPECT_TRUE(isFileWritable(path));
}

TEST(FilePathsTest, CopyingRespectsTheOverwriteFlag)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath("a.bin");
    const QString target = dir.filePath("b.bin");
    ASSERT_TRUE(touch(source, "new"));
    // The target does not exist yet, so the copy needs no leave to overwrite.
    EXPECT_TRUE(copyFile(source, target, false));
    // Gives the target contents that differ from the source, so that the reads below tell whether
    // a copy took place.
    ASSERT_TRUE(touch(target, "old"));
    EXPECT_FALSE(copyFile(source, target, false));
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");
    // Closed and opened again, so that the next read gets the file then at this path, even if the
    // copy put a new one there.
    kept.close();
    EXPECT_TRUE(copyFile(source, target, true));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "new");
    // Leave to overwrite must not cost the target when there is no source: the listing below still
    // has both files, and no left-over of a copy.
    EXPECT_FALSE(copyFile(dir.filePath("missing"), target, true));
    EXPECT_EQ(sorted(QDir(dir.path()).entryList(QDir::Files)), (QStringList { "a.bin", "b.bin" }));
}

TEST(FilePathsTest, RecycleBinTakesLongPathsAndRefusesMissingOnes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The trash of this test lives in the scratch folder, its home.
    const QByteArray home = qgetenv("HOME");
    // Qt finds the trash through the home folder, so without this the test would fill the trash of
    // whoever runs it.
    qputenv("HOME", QFile::encodeName(dir.path()));

    EXPECT_FALSE(moveToRecycleBin(dir.filePath("missing")));
    // Longer than any fixed path buffer of 260 characters.
    QString deep = dir.path();
    // Six names of 50 letters with their slashes add 306 characters and "/file.txt" 9 more, so the
    // path passes 300 however short the scratch folder's own path is. Each single name stays well
    // within what file systems allow.
    for (int i = 0; i < 6; ++i)
        deep += "/" + QString(50, QChar('a' + i));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString file = deep + "/file.txt";
    ASSERT_GT(file.size(), 300);
    ASSERT_TRUE(touch(file));
    EXPECT_TRUE(moveToRecycleBin(file));
    EXPECT_FALSE(QFileInfo::exists(file));
    // The user's trash: the data folder of the home (Qt's test folder in tests).
    const QString trash
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
    // Shows that the changed HOME took effect, so that the two checks below look into the scratch
    // folder's trash.
    EXPECT_TRUE(trash.startsWith(dir.path())) << trash.toStdString();
    // A trash folder keeps the item under files and a record of where it came from under info;
    // both have to be there for it to be restored.
    EXPECT_TRUE(QFileInfo::exists(trash + "/files/file.txt"));
    EXPECT_TRUE(QFileInfo::exists(trash + "/info/file.txt.trashinfo"));

    const QString folder = dir.filePath("old");
    // The inner folder makes this one non-empty: it has to go as a whole, where a plain rmdir
    // would refuse.
    ASSERT_TRUE(QDir().mkpath(folder + "/inner"));
    EXPECT_TRUE(moveToRecycleBin(folder));
    EXPECT_FALSE(QFileInfo::exists(folder));

    qputenv("HOME", home);
}

TEST(FilePathsTest, EmptyingAndRemoving)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(touch(dir.filePath("a.txt")));
    ASSERT_TRUE(touch(dir.filePath("b.log")));
    ASSERT_TRUE(touch(dir.filePath(".hidden")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("sub/deeper")));
    ASSERT_TRUE(touch(dir.filePath("sub/deeper/c.txt")));

    // The pattern ignores case, so "*.TXT" takes a.txt.
    removeFiles(dir.path(), "*.TXT");
    EXPECT_EQ(sorted(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)),
        (QStringList { ".hidden", "b.log" }));
    // Takes the remaining plain file and the whole tree of sub, but neither the hidden file nor
    // the folder itself.
    emptyFolder(dir.path());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { ".hidden" });
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

TEST(FilePathsTest, Listing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(touch(dir.filePath("a.txt")));
    ASSERT_TRUE(touch(dir.filePath("b.TXT")));
    ASSERT_TRUE(touch(dir.filePath("c.log")));
    ASSERT_TRUE(touch(dir.filePath("noext")));
    ASSERT_TRUE(touch(dir.filePath(".hidden.txt")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub.txt"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("other"));

    // The flag false gives bare names. The hidden file stays out, and so does sub.txt, which
    // matches the pattern but is a folder.
    EXPECT_EQ(sorted(findFiles(dir.path(), "*.txt", false)), (QStringList { "a.txt", "b.TXT" }));
    // "*.*" wants a point in the name.
    EXPECT_EQ(
        sorted(findFiles(dir.path(), "", false)), (QStringList { "a.txt", "b.TXT", "c.log" }));
    // The flag true gives full paths with the system's separators. A pattern without wildcards, as
    // "noext", matches that one name.
    EXPECT_EQ(sorted(findFilesMatching(dir.path(), { "*.log", "noext" }, true)),
        sorted({ QDir::toNativeSeparators(dir.path() + "/c.log"),
            QDir::toNativeSeparators(dir.path() + "/noext") }));
    // The pattern does not narrow the folders: "other" comes back although it does not end in
    // ".txt".
    EXPECT_EQ(
        sorted(findSubFolders(dir.path(), "*.txt", false)), (QStringList { "other", "sub.txt" }));
}

// Qt's own listing leaves out names that are not UTF-8; the listing that takes files names them.
TEST(FilePathsTest, ListingNamesTheFilesQtCannotReach)
{
    const Tvl::Testing::Utf8FileNames utf8;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Declared after dir, so it is destroyed first, while the folder still stands and holds the
    // names Qt cannot reach.
    const Tvl::Testing::UndecodableCleanup cleanup(dir.path());
    ASSERT_TRUE(Tvl::Testing::makeUndecodableFiles(dir.path(), ".xyz"));
    // Beside them: readable names, a name of another kind, a hidden file and a folder.
    for (const char *name : { "ok.xyz", "n\xc3\xa4me.xyz", "M\xfcller.txt", ".h\xfc.xyz" })
        ASSERT_TRUE(Tvl::Testing::makeBytesNamedFile(dir.path(), name, "1 2 3\n"));
    // The name goes to the system as bytes. It ends in ".xyz" to show that a folder is not
    // reported among the unreadable files.
    ASSERT_EQ(::mkdir((QFile::encodeName(dir.path()) + "/D\xfcr.xyz").constData(), 0755), 0);
    // Confirms what the test rests on: of all the files made, Qt sees ok.xyz and the one with a
    // valid "ä", even when asked for hidden ones.
    ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    const FolderFiles listed = listFolderFiles(dir.path(), { "*.XYZ" }, false);
    EXPECT_EQ(sorted(listed.files), (QStringList { "n\u00e4me.xyz", "ok.xyz" }));
    // Bytes that do not decode appear as \x and two capital hex digits, the rest as it is. This
    // list is compared unsorted, so it has to arrive in order: "C", "M", then the backslash.
    EXPECT_EQ(listed.unreadable,
        (QStringList { "Caf\\xE9 \\x96 Linie.xyz", "M\\xFCller.xyz", "\\x80.xyz" }));
    EXPECT_EQ(unreadableNamesText("/data", listed.unreadable),
        "Files of /data whose names are not valid UTF-8, so that they cannot be opened; rename "
        "them to take them:\n" + Tvl::Testing::undecodableShownLines(".xyz"));
    // The patterns hold for unreadable names too, so a caller hears just of files it would have
    // taken.
    EXPECT_TRUE(listFolderFiles(dir.path(), { "*.pts" }, false).unreadable.isEmpty());
    // Without names there is no heading either, so an empty text means there is nothing to report.
    EXPECT_TRUE(unreadableNamesText("/data", {}).isEmpty());
}

// Below the folder as Qt's recursive walk meets it: a file of such a name in a sub-folder, and
// every file below a sub-folder of such a name, which Qt does not enter.
TEST(FilePathsTest, TheRecursiveListingNamesWhatQtsWalkCannotReach)
{
    const Tvl::Testing::Utf8FileNames utf8;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Tvl::Testing::UndecodableCleanup cleanup(dir.path());
    const QString root = dir.path();
    for (const char *folder : { "sub", "D\xfcr", "D\xfcr/deeper", ".hidden" })
        ASSERT_TRUE(Tvl::Testing::makeBytesNamedFolder(root, folder));
    for (const char *file : { "ok.000", "top\xfc.000", "sub/fine.000", "sub/M\xfcller.000",
             "D\xfcr/a.000", "D\xfcr/x.txt", "D\xfcr/deeper/b.000", ".hidden/h\xfc.000" })
        ASSERT_TRUE(Tvl::Testing::makeBytesNamedFile(root, file, "1 2 3\n"));
    // A link with a readable name to the unreadable folder. Were it followed, the files below
    // would show up a second time as "link/a.000" and "link/deeper/b.000".
    ASSERT_EQ(::symlink((QFile::encodeName(root) + "/D\xfcr").constData(),
                  (QFile::encodeName(root) + "/link").constData()),
        0);
    // Qt's own walk as the yardstick: what it reaches must not be in the lists below, and each
    // other matching file outside hidden folders must be.
    QStringList reached;
    for (QDirIterator it(root, { "*.000" }, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        reached << QDir(root).relativeFilePath(it.next());
    EXPECT_EQ(sorted(reached), (QStringList { "ok.000", "sub/fine.000" }));

    // "a.000" is a readable name but lies below a folder Qt cannot enter, so it counts as
    // unreachable. Paths are relative to the root and come sorted; x.txt fails the pattern.
    EXPECT_EQ(unreadableFileNamesBelow(root, { "*.000" }),
        (QStringList { "D\\xFCr/a.000", "D\\xFCr/deeper/b.000", "sub/M\\xFCller.000", "top\\xFC.000" }));
    // The third argument takes in hidden folders, which adds the one file below ".hidden" and
    // changes nothing else.
    EXPECT_EQ(unreadableFileNamesBelow(root, { "*.000" }, true),
        (QStringList { ".hidden/h\\xFC.000", "D\\xFCr/a.000", "D\\xFCr/deeper/b.000",
            "sub/M\\xFCller.000", "top\\xFC.000" }));
    // The flat listing stays the folder's own.
    EXPECT_EQ(unreadableFileNames(root, { "*.000" }), (QStringList { "top\\xFC.000" }));
    // A path that is a file has nothing below it and gives an empty list, not an error.
    EXPECT_TRUE(unreadableFileNamesBelow(root + "/sub/fine.000", { "*.000" }).isEmpty());
}

// Names Qt lists are never named as unreadable, however their valid UTF-8 begins or ends: a
// byte order mark, a noncharacter, a replacement character; above U+10FFFF Qt lists nothing.
TEST(FilePathsTest, ListingNamesOnlyWhatQtLeavesOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Tvl::Testing::UndecodableCleanup cleanup(dir.path());
    // The flag says whether Qt lists the name. "a\xcc\x88" is an "a" with a combining mark and
    // must not be merged into one letter. The last case encodes 0x110000, one past the highest
    // code point, so it has the form of UTF-8 but is not valid.
    const struct
    {
        QByteArray bytes;
        bool listed;
    } cases[] = {
        { "\xef\xbb\xbf" "bom.xyz", true },
        { "\xef\xbf\xbe.xyz", true },
        { "\xef\xbf\xbd.xyz", true },
        { "a\xcc\x88.xyz", true },
        { "\xf4\x90\x80\x80.xyz", false },
    };
    for (const auto &c : cases)
        ASSERT_TRUE(Tvl::Testing::makeBytesNamedFile(dir.path(), c.bytes, "1 2 3\n"));
    const FolderFiles listed = listFolderFiles(dir.path(), { "*.xyz" }, false);
    // By their bytes: decodeName would drop the mark that Qt's listing keeps.
    std::vector<QByteArray> expected;
    for (const auto &c : cases)
        if (c.listed)
            expected.push_back(c.bytes);
    std::vector<QByteArray> files;
    for (const QString &name : listed.files)
        files.push_back(QFile::encodeName(name));
    // Both sides are sorted by bytes, since the test is about which names are listed and not in
    // what order.
    std::sort(expected.begin(), expected.end());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, expected);
    EXPECT_EQ(listed.unreadable, (QStringList { "\\xF4\\x90\\x80\\x80.xyz" }));
}

TEST(FilePathsTest, ReadableFileNames)
{
    const struct
    {
        QByteArray bytes;
        QString shown;
    } cases[] = {
        { "plain.xyz", "plain.xyz" },
        { "\xe6\xb8\xaf.xyz", QString::fromUtf8("\xe6\xb8\xaf.xyz") },
        { "M\xfcller", "M\\xFCller" },
        // A lead byte without its continuation, an overlong "/", a surrogate.
        { "a\xc3", "a\\xC3" },
        { "\xc0\xaf", "\\xC0\\xAF" },
        { "\xed\xa0\x80", "\\xED\\xA0\\x80" },
    };
    // Valid sequences are decoded and each byte outside one is shown on its own: "a\xc3" keeps its
    // "a", and the three bytes of the surrogate give three escapes. The hex in the message
    // identifies a case whose bytes would not print.
    for (const auto &c : cases)
        EXPECT_EQ(readableFileName(c.bytes), c.shown) << c.bytes.toHex().toStdString();
}

TEST(FilePathsTest, FileTimes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Start values other than 0, so that the sums below prove that a failed call sets all three
    // times to 0 and does not leave them as they were.
    double created = 1.0;
    double accessed = 1.0;
    double written = 1.0;
    EXPECT_FALSE(fileTimes(dir.filePath("missing"), created, accessed, written));
    EXPECT_EQ(created + accessed + written, 0.0);
    // The last argument decides whether a folder is accepted: the same path fails with false and
    // succeeds with true.
    EXPECT_FALSE(fileTimes(dir.path(), created, accessed, written, false));
    EXPECT_EQ(created + accessed + written, 0.0);
    EXPECT_TRUE(fileTimes(dir.path(), created, accessed, written, true));
    // No file to look at gives 0, the same answer as for a missing file, so callers can compare
    // times without a special case.
    EXPECT_EQ(latestFileTimeInFolder(dir.path(), "", false), 0.0);
    EXPECT_EQ(fileLatestTime(dir.filePath("missing"), true), 0.0);
    EXPECT_EQ(fileEarliestTime(dir.filePath("missing")), 0.0);

    const QString older = dir.filePath("older.txt");
    const QString newer = dir.filePath("newer.txt");
    ASSERT_TRUE(touch(older));
    ASSERT_TRUE(touch(newer));
    // Times set by hand: 2020-01-01 and 2021-01-01 UTC (1577836800 and 1609459200 s).
    const auto setTime = [](const QString &path, qint64 seconds) {
        // The file has to be open for its times to be set, and ReadWrite opens it without
        // truncating. The creation time is left alone, so it remains that of the run.
        QFile file(path);
        const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
        return file.open(QIODevice::ReadWrite)
            && file.setFileTime(time, QFileDevice::FileModificationTime)
            && file.setFileTime(time, QFileDevice::FileAccessTime);
    };
    ASSERT_TRUE(setTime(older, 1577836800));
    ASSERT_TRUE(setTime(newer, 1609459200));
    ASSERT_TRUE(fileTimes(newer, created, accessed, written));
    EXPECT_EQ(written, 1609459200.0);
    EXPECT_EQ(accessed, 1609459200.0);
    // The creation time is that of the run and lies later, so the earliest is the time set by
    // hand.
    EXPECT_EQ(fileEarliestTime(newer), 1609459200.0);
    ASSERT_TRUE(fileTimes(older, created, accessed, written));
    // The creation time may be the latest of the three, hence the larger of it and the time set,
    // using the value read just before.
    EXPECT_EQ(fileLatestTime(older, true), std::max(created, 1577836800.0));
    EXPECT_EQ(latestFileTimeInFolder(dir.path(), "*.txt", false),
        std::max(fileLatestTime(older, false), fileLatestTime(newer, false)));
    EXPECT_GT(folderLatestTime(dir.path()), 0.0);

    // Given newest first, so a sort that did nothing would fail. The list is sorted in place,
    // oldest first.
    QStringList files { newer, older };
    sortFilesByTime(files);
    EXPECT_EQ(files, (QStringList { older, newer }));
}

TEST(FilePathsTest, SharedFoldersAndPrograms)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The shared folder is one setting for the whole process; it is kept here and put back below
    // for the tests that follow.
    const QString previous = sharedAppDataFolder();
    setSharedAppDataFolder(dir.path());
    // With false the path is just composed and nothing appears on the disk, as the next check
    // shows; with true the folder is created as well.
    EXPECT_EQ(appDataFolder(false), dir.path() + "/Tarvelin");
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/Tarvelin"));
    EXPECT_EQ(appDataFolder(true), dir.path() + "/Tarvelin");
    EXPECT_TRUE(QFileInfo(dir.path() + "/Tarvelin").isDir());
    setSharedAppDataFolder(previous);

    EXPECT_EQ(findExecutable(dir.filePath("missing.pdf")), "");
    // A file that is itself a program is its own answer, while the missing document above gives an
    // empty text.
    EXPECT_EQ(findExecutable("/bin/sh"), "/bin/sh");
}

TEST(FilePathsTest, InstalledProgramsFromTheSystemSettings)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Sends system-wide INI settings to the scratch folder, where an INI file stands in for the
    // registry that installLocation searches.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.path());
    {
        // Lives in a block of its own: its destructor writes the entries out before the first
        // lookup below.
        QSettings registry(
            QSettings::IniFormat, QSettings::SystemScope, "Registry", "HKEY_LOCAL_MACHINE");
        registry.beginGroup("SOFTWARE/Microsoft/Windows/CurrentVersion/Uninstall");
        registry.setValue("A/DisplayName", "Reader 9");
        registry.setValue("A/InstallLocation", "");
        registry.setValue("B/DisplayName", "PDF Reader 10");
        registry.setValue("B/InstallLocation", "C:\\Programs\\Reader\\");
    }
    // Both display names contain "Reader", but entry A has an empty location and is passed over,
    // so B answers, without its closing backslash.
    EXPECT_EQ(installLocation("Reader"), "C:\\Programs\\Reader");
    // The search for the display name minds case, unlike the file patterns above.
    EXPECT_EQ(installLocation("reader"), "");
    EXPECT_EQ(installLocation("Viewer"), "");
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
        QLibraryInfo::location(QLibraryInfo::SettingsPath));
}

TEST(FilePathsTest, RunningProcesses)
{
    const std::set<quint32> ids = runningProcessIds();
    EXPECT_EQ(ids.count(quint32(getpid())), 1u);
    // The link leads to the running test program, whose name is thus known whatever the binary is
    // called.
    const QString self = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).fileName();
    EXPECT_EQ(runningProcessNames().count(self), 1u);
    // Just the last part of the path is compared, and without regard to case: the folder is made
    // up and the name is in capitals.
    EXPECT_TRUE(isProcessRunning("/some/where/" + self.toUpper()));
    EXPECT_FALSE(isProcessRunning("/no/such-program-here"));
}

TEST(ClearFolder, EmptiesThePlainListingAndKeepsTheFolder)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/cache";
    // Hidden names are put at several depths, since they are spared in the folder itself but not
    // below it.
    ASSERT_TRUE(QDir().mkpath(root + "/tiles/5/.deep"));
    ASSERT_TRUE(touch(root + "/a.png"));
    ASSERT_TRUE(touch(root + "/.hidden"));
    ASSERT_TRUE(touch(root + "/tiles/5/.deep/b.png"));
    ASSERT_TRUE(touch(root + "/tiles/5/.c"));
    Tvl::Util::clearFolder(root);
    EXPECT_TRUE(QFileInfo(root).isDir());
    EXPECT_FALSE(QFile::exists(root + "/a.png"));
    // Had the hidden file or folder inside it been left, tiles could not have been removed.
    EXPECT_FALSE(QFileInfo::exists(root + "/tiles"));
    // Hidden entries of the folder itself stay.
    EXPECT_TRUE(QFile::exists(root + "/.hidden"));
}

TEST(ClearFolder, LinksAreRemovedNotFollowed)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/cache";
    const QString outside = dir.path() + "/outside";
    ASSERT_TRUE(QDir().mkpath(root + "/sub"));
    ASSERT_TRUE(QDir().mkpath(outside + "/keep"));
    ASSERT_TRUE(touch(outside + "/keep/precious.txt"));
    ASSERT_TRUE(touch(outside + "/file.txt"));
    // One link to a folder at the top, one inside a sub-folder and one to a file: the first two
    // would lead a recursive removal out of the cache.
    ASSERT_TRUE(QFile::link(outside, root + "/planted"));
    ASSERT_TRUE(QFile::link(outside + "/keep", root + "/sub/deeper"));
    ASSERT_TRUE(QFile::link(outside + "/file.txt", root + "/file-link"));
    Tvl::Util::clearFolder(root);
    // Asks for the link itself; exists() would follow it and answer for its target.
    EXPECT_FALSE(QFileInfo(root + "/planted").isSymLink());
    EXPECT_FALSE(QFileInfo(root + "/file-link").isSymLink());
    EXPECT_FALSE(QFileInfo::exists(root + "/sub"));
    EXPECT_TRUE(QFile::exists(outside + "/keep/precious.txt"));
    EXPECT_TRUE(QFile::exists(outside + "/file.txt"));
    // System makes the listing show broken links too, so one left behind would not go unnoticed.
    EXPECT_TRUE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
}

TEST(ClearFolder, MissingOrEmptyPathDoesNothing)
{
    // QDir takes an empty path for the current folder, so passing it on unchecked would empty the
    // folder the tests run in.
    Tvl::Util::clearFolder(QString());
    QTemporaryDir dir;
    Tvl::Util::clearFolder(dir.path() + "/none");
    // Clearing must not create a folder that was not there.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/none"));
}

// On a disk that ignores case (exFAT through FUSE), a folder whose name holds "ß" reached in any
// case: one spelling, the folder's own (the disk maps case letter by letter, "ß" never to "SS").
TEST(FilePathsTest, OnAnExfatDiskOnDiskSpellingIsOneForAFolderWithSharpS)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Declared after dir, whose path it is given, so that it is destroyed first.
    const Tvl::Testing::ExfatDisk stick(dir.path());
    if (!stick.mounted())
        GTEST_SKIP() << "no exFAT disk can be mounted here (root, exfatprogs, exfat-fuse)";
    const QString wanted = stick.path() + QString::fromUtf8("/Straße/Quay");
    ASSERT_TRUE(QDir().mkpath(wanted));
    for (const char *reached : { "/Straße/Quay", "/straße/quay", "/STRAßE/QUAY", "/sTRAßE/Quay" }) {
        SCOPED_TRACE(reached);
        // Makes sure the disk finds the folder under this spelling; a missing path would come back
        // as given and say nothing about case.
        ASSERT_TRUE(QFileInfo(stick.path() + QString::fromUtf8(reached)).isDir());
        EXPECT_EQ(onDiskSpelling(stick.path() + QString::fromUtf8(reached)), wanted);
    }
}

// One spelling however a folder is reached; a disk that tells cases apart keeps two folders
// whose names differ in case alone apart, a disk that ignores case (where the temporary folder
// lies on one) spells the name as the folder lists it.
TEST(FilePathsTest, OnDiskSpellingIsOneForEveryWayToAFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The temporary path may itself lead through a link. Putting it into its final spelling first
    // keeps that out of the comparisons below.
    const QString root = onDiskSpelling(dir.path());
    ASSERT_TRUE(QDir().mkpath(root + "/Harbour/Sub"));
    const QString harbour = root + "/Harbour";
    EXPECT_EQ(onDiskSpelling(harbour), harbour);
    EXPECT_EQ(onDiskSpelling(harbour + "/"), harbour);
    EXPECT_EQ(onDiskSpelling(harbour + "/Sub/.."), harbour);
    // Where the disk cannot hold links this way is left out; elsewhere the link gives way to the
    // folder it points to.
    if (QFile::link(harbour, root + "/Linked")) {
        EXPECT_EQ(onDiskSpelling(root + "/Linked"), harbour);
    }
    // What does not exist has no spelling on the disk, so the path comes back as given.
    EXPECT_EQ(onDiskSpelling(root + "/Missing/x"), root + "/Missing/x");
    EXPECT_EQ(onDiskSpelling("/"), "/");
    // Nothing made this name, so if it exists the disk ignores case. Each part then takes the
    // folder's own spelling: "HARBOUR/sub" becomes "Harbour/Sub".
    if (QFileInfo::exists(root + "/HARBOUR")) {
        EXPECT_EQ(onDiskSpelling(root + "/HARBOUR/sub"), harbour + "/Sub");
    } else {
        // On a disk that tells cases apart this is a second folder beside "Harbour", and neither
        // may be taken for the other.
        ASSERT_TRUE(QDir().mkpath(root + "/harbour"));
        EXPECT_EQ(onDiskSpelling(root + "/harbour"), root + "/harbour");
        EXPECT_EQ(onDiskSpelling(harbour), harbour);
    }
}
