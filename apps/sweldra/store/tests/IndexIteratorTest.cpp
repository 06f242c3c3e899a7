#include "store/IndexIterator.h"
#include "store/Index.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Sp::Index;

namespace {

class IndexIteratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(index.create(folder.path(), QStringLiteral("P")));
        for (const char *name : { "a.tvlres", "b.tvlres", "c.tvlres", "d.tvlres" })
            index.addFile(folder.filePath(QString::fromLatin1(name)), 1, {}, {}, {}, 1, 0, 0, 0, 0,
                {}, false);
    }
    int32_t idOf(Index::const_iterator it) const { return it == index.end() ? 0 : it->first; }

    QTemporaryDir folder;
    Index index;
};

} // namespace

TEST_F(IndexIteratorTest, StepsOverDisabledAndSkippedEntries)
{
    index.setFileEnabled(3, false);
    auto it = index.createFileIterator(false);
    EXPECT_FALSE(it->isValid());
    EXPECT_EQ(idOf(it->previous()), 0);
    EXPECT_EQ(idOf(it->first()), 1);
    EXPECT_EQ(idOf(it->previous()), 0);
    EXPECT_EQ(idOf(it->first()), 1);
    EXPECT_EQ(idOf(it->next()), 2);
    EXPECT_EQ(idOf(it->next()), 4);
    EXPECT_EQ(idOf(it->next()), 0);
    EXPECT_EQ(idOf(it->last()), 4);
    EXPECT_EQ(idOf(it->previous()), 2);

    auto all = index.createFileIterator(index.find(2), true, L"b.tvlres");
    EXPECT_FALSE(all->isValid());
    EXPECT_EQ(idOf(all->next()), 3);
    EXPECT_EQ(idOf(all->previous()), 1);
    EXPECT_EQ(idOf(all->first()), 1);
    EXPECT_EQ(idOf(all->next()), 3);
}

TEST_F(IndexIteratorTest, Neighbours)
{
    auto it = index.createFileIterator(index.find(1), false);
    bool first = false, previous = false, next = false, last = false;
    it->neighbours(first, previous, next, last);
    EXPECT_FALSE(first);
    EXPECT_FALSE(previous);
    EXPECT_TRUE(next);
    EXPECT_TRUE(last);
    EXPECT_EQ(idOf(it->current()), 1);

    for (int32_t id = 1; id <= 4; ++id)
        index.setFileEnabled(id, false);
    EXPECT_EQ(idOf(it->last()), 0);
    it->neighbours(first, previous, next, last);
    EXPECT_FALSE(first || previous || next || last);
}
