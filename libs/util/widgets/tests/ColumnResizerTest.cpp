#include "util/widgets/ColumnResizer.h"
#include "util/widgets/WidgetUtils.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QSize>
#include <QTableView>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Columns whose contents and headers need the given widths.
class FixedWidthModel : public QAbstractTableModel
{
public:
    explicit FixedWidthModel(std::vector<int> widths)
        : m_widths(std::move(widths))
    { }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_widths.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::SizeHintRole)
            return QSize(m_widths.at(std::size_t(index.column())), 20);
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("x")) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::SizeHintRole)
            return QSize(m_widths.at(std::size_t(section)), 20);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    std::vector<int> m_widths;
};

class CountingTable : public QTableView
{
public:
    int userEvents = 0;
    int resizeEvents = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            ++userEvents;
        if (event->type() == QEvent::Resize)
            ++resizeEvents;
        return QTableView::event(event);
    }
};

// A 600-pixel wide table without frame, row header, grid or scroll bars, so that its
// header is as wide as the table.
void prepare(QTableView &table, QAbstractItemModel &model)
{
    table.setModel(&model);
    table.setFrameShape(QFrame::NoFrame);
    table.setShowGrid(false);
    table.verticalHeader()->hide();
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.horizontalHeader()->setMinimumSectionSize(10);
    table.resize(600, 200);
}

} // namespace

TEST(ColumnResizerTest, SpareRoomGoesToAllButTheLastColumn)
{
    FixedWidthModel model({ 100, 100, 100 });
    QTableView table;
    prepare(table, model);
    Tvl::Util::installColumnResizer(&table);
    table.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(table.horizontalHeader()->width(), 600);
    EXPECT_EQ(table.columnWidth(0), 200);
    EXPECT_EQ(table.columnWidth(1), 200);
    EXPECT_EQ(table.columnWidth(2), 200);
    EXPECT_TRUE(table.horizontalHeader()->stretchLastSection());
    EXPECT_EQ(table.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

// A shown table made narrower (a panel docked beside another): the columns fit the new width,
// not the one the header had before the resize.
TEST(ColumnResizerTest, ColumnsFitAfterTheTableShrinks)
{
    FixedWidthModel model({ 60, 60, 60 });
    QTableView table;
    prepare(table, model);
    Tvl::Util::installColumnResizer(&table);
    table.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(table.columnWidth(0), 200);
    table.resize(300, 200);
    QCoreApplication::processEvents();
    // (300 - 180) / 3 = 40 more for the first two; the last takes the rest.
    EXPECT_EQ(table.columnWidth(0), 100);
    EXPECT_EQ(table.columnWidth(1), 100);
    EXPECT_EQ(table.columnWidth(2), 100);
    EXPECT_EQ(table.horizontalHeader()->width(), 300);
}

TEST(ColumnResizerTest, AFewSparePixelsStayWithTheLastColumn)
{
    // (600 - 594) / 3 = 2 is not more than the 3 columns.
    FixedWidthModel model({ 198, 198, 198 });
    QTableView table;
    prepare(table, model);
    Tvl::Util::installColumnResizer(&table);
    table.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(table.columnWidth(0), 198);
    EXPECT_EQ(table.columnWidth(1), 198);
    EXPECT_EQ(table.columnWidth(2), 204);
}

TEST(ColumnResizerTest, OneColumnStretches)
{
    FixedWidthModel model({ 100 });
    QTableView table;
    prepare(table, model);
    Tvl::Util::installColumnResizer(&table);
    table.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(table.horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    EXPECT_EQ(table.columnWidth(0), 600);
}

TEST(ColumnResizerTest, TableWithoutColumnsIsLeftAlone)
{
    FixedWidthModel model({});
    QTableView table;
    prepare(table, model);
    Tvl::Util::installColumnResizer(&table);
    table.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(table.horizontalHeader()->stretchLastSection());
}

TEST(ColumnResizerTest, UserEventsNeverReachTheTable)
{
    FixedWidthModel model({ 50, 50 });
    CountingTable table;
    prepare(table, model);
    auto *resizer = new Tvl::Util::ColumnResizer(&table);
    EXPECT_EQ(resizer->parent(), &table);
    QEvent user(QEvent::User);
    QCoreApplication::sendEvent(&table, &user);
    EXPECT_EQ(table.userEvents, 0);

    const int before = table.resizeEvents;
    Tvl::Util::sendResizeEvent(&table);
    EXPECT_EQ(table.resizeEvents, before + 1);
}
