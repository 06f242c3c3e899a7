#include "widgets/about/AboutBox.h"
#include "widgets/about/AboutLibraries.h"
#include "widgets/about/LibraryList.h"

#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace Tvl::Widgets;

namespace {

std::vector<LibraryEntry> read(QString text)
{
    QTextStream stream(&text);
    return readLibraryList(stream);
}

} // namespace

TEST(LibraryList, BlocksAndEndMarker)
{
    const auto libraries = read("[Lib 1] Qt\n"
                                "=========\n"
                                "LGPL text\n"
                                "second line\n"
                                "\n"
                                "\n"
                                "[Lib 2] GDAL\n"
                                "----\n"
                                "MIT text\n"
                                "\n"
                                "[End of Libs]\n"
                                "[Lib 3] Never\n");
    ASSERT_EQ(libraries.size(), 2u);
    EXPECT_EQ(libraries[0], LibraryEntry("Qt", "LGPL text\nsecond line\n"));
    EXPECT_EQ(libraries[1], LibraryEntry("GDAL", "MIT text\n"));
}

TEST(LibraryList, EdgeCases)
{
    // Without the end marker the last library is not stored.
    EXPECT_TRUE(read("[Lib] A\n-\ntext\n\n").empty());
    // A header right after the ending empty line replaces the name; the text stays.
    const auto merged = read("[Lib] A\n-\nfirst\n\n[Lib] B\n-\nsecond\n\nx\n");
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0], LibraryEntry("B", "first\nsecond\n"));
    // No "]": the name starts at the second character; leading empty lines are kept.
    const auto odd = read("[Lib Zlib\n-\n\nzlib text\n\n[End of Libs]\n");
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_EQ(odd[0], LibraryEntry("Lib Zlib", "\nzlib text\n"));
}

TEST(AboutBox, MissingListAndNoIcon)
{
    QTemporaryDir folder;
    EXPECT_TRUE(readLibraryListFile(folder.filePath("3RD PARTY LICENSES.txt")).empty());
    AboutLibraries libraries;
    EXPECT_EQ(libraries.table()->columnCount(), 2);
    AboutBox box("Orvix", "Orvix 1.0");
    EXPECT_EQ(box.windowTitle(), "About Orvix");
    EXPECT_FALSE(box.showsIcon());
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::blue);
    AboutBox withIcon("Orvix", "Orvix 1.0", QIcon(pixmap));
    EXPECT_TRUE(withIcon.showsIcon());
}
