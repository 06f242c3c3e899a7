#include "datareader/DataReaderSinkTableWidget.h"
#include "datareader/DataReaderSinkXY.h"

#include <gtest/gtest.h>

#include <QTableWidget>

#include <cmath>
#include <limits>

namespace {

Tvl::DAIF::ItemDescriptor item(int32_t source, uint32_t id, const QString &name)
{
    Tvl::DAIF::ItemDescriptor d;
    d.sourceId = source;
    d.itemId = id;
    d.names << name;
    return d;
}

TEST(DataReaderSinksTest, SeriesByItemInRecordOrder)
{
    const std::vector<Tvl::DAIF::ItemDescriptor> items { item(1, 10, QStringLiteral("Roll")),
        item(1, 11, QStringLiteral("Pitch")) };
    DataReaderSinkXY sink;
    sink.addRecord({ { &items[0], 1.0, 5.0 } }); // before the items: nothing
    EXPECT_TRUE(sink.series1.values.isEmpty());
    sink.setItems(items);
    EXPECT_EQ(sink.itemName(), QStringLiteral("Roll"));
    EXPECT_EQ(sink.item2Name(), QStringLiteral("Pitch"));
    sink.addRecord({ { &items[0], 1.0, 0.5 }, { &items[1], 1.1, -0.5 } });
    sink.addRecord({ { &items[0], 2.0, 0.6 } });
    sink.addRecord({ { &items[1], 2.1, QVariant(3) } });
    EXPECT_EQ(sink.series1.values, QVector<double>({ 0.5, 0.6 }));
    EXPECT_EQ(sink.series1.times, QVector<double>({ 1.0, 2.0 }));
    EXPECT_EQ(sink.series2.values, QVector<double>({ -0.5, 3.0 }));
    EXPECT_EQ(sink.series2.times, QVector<double>({ 1.1, 2.1 }));

    DataReaderSinkXY single;
    single.setItems({ items[0] });
    EXPECT_EQ(single.item2Name(), QString());
}

TEST(DataReaderSinksTest, PopulationStatisticsAndAutoZero)
{
    DataReaderSinkXY::Series series;
    series.values = { 1.0, 2.0, 3.0 };
    DataReaderSinkXY::computeStatistics(series, false);
    EXPECT_DOUBLE_EQ(series.mean, 2.0);
    EXPECT_NEAR(series.standardDeviation, std::sqrt(2.0 / 3.0), 1e-12);
    EXPECT_NEAR(series.standardDeviation, 0.816, 5e-4);
    EXPECT_EQ(series.minimum, 1.0);
    EXPECT_EQ(series.maximum, 3.0);
    DataReaderSinkXY::computeStatistics(series, true);
    EXPECT_EQ(series.values, QVector<double>({ -1.0, 0.0, 1.0 }));
    EXPECT_EQ(series.minimum, 1.0);
    EXPECT_EQ(series.maximum, 3.0);
    DataReaderSinkXY::invertSeries(series);
    EXPECT_EQ(series.values, QVector<double>({ 1.0, -0.0, -1.0 }));
    EXPECT_TRUE(std::signbit(series.values[1]));

    DataReaderSinkXY::Series empty;
    empty.mean = 7.0;
    DataReaderSinkXY::computeStatistics(empty, true);
    EXPECT_EQ(empty.maximum, std::numeric_limits<double>::lowest());
    EXPECT_EQ(empty.minimum, std::numeric_limits<double>::max());
    EXPECT_EQ(empty.mean, 7.0);
}

TEST(DataReaderSinksTest, TableRowsWithTimeAndValueTexts)
{
    QTableWidget table;
    table.setRowCount(5);
    DataReaderSinkTableWidget sink(&table);
    const std::vector<Tvl::DAIF::ItemDescriptor> items { item(1, 10, QStringLiteral("Heave-Filtered")),
        item(1, 11, QStringLiteral("Count")) };
    sink.setItems(items);
    EXPECT_EQ(table.rowCount(), 0);
    ASSERT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.horizontalHeaderItem(1)->text(), QStringLiteral("Heave\nFiltered"));
    sink.addRecord({});
    EXPECT_EQ(table.rowCount(), 0);
    sink.addRecord({ { &items[0], 3661.25, 1.5 }, { &items[1], 3661.25, QVariant(42) } });
    sink.addRecord({ { &items[1], 3662.0, QVariant(2.0f) } });
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.item(0, 0)->text(), QStringLiteral("01:01:01.250"));
    EXPECT_EQ(table.item(0, 1)->text(), QStringLiteral("1.500"));
    EXPECT_EQ(table.item(0, 2)->text(), QStringLiteral("42"));
    EXPECT_EQ(table.item(1, 1), nullptr);
    EXPECT_EQ(table.item(1, 2)->text(), QStringLiteral("2.000"));
}

} // namespace
