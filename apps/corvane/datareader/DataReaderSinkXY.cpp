#include "datareader/DataReaderSinkXY.h"

#include "math/Bearings.h"

#include <algorithm>

DataReaderSinkXY::~DataReaderSinkXY() = default;

void DataReaderSinkXY::setItems(const std::vector<Tvl::DAIF::ItemDescriptor> &items)
{
    m_items = items;
}

void DataReaderSinkXY::addRecord(const Tvl::DAIF::Record &record)
{
    if (m_items.empty())
        return;
    for (const Tvl::DAIF::RecordEntry &entry : record) {
        Series &series = entry.item && *entry.item == m_items.front() ? series1 : series2;
        series.values << entry.value.toDouble();
        series.times << entry.time;
    }
}

QString DataReaderSinkXY::itemName() const
{
    return m_items.empty() ? QString() : m_items.front().displayName();
}

QString DataReaderSinkXY::item2Name() const
{
    return m_items.size() < 2 ? QString() : m_items[1].displayName();
}

void DataReaderSinkXY::computeStatistics(Series &series, bool autoZero)
{
    series.minimum = std::numeric_limits<double>::max();
    series.maximum = std::numeric_limits<double>::lowest();
    if (series.values.isEmpty())
        return;
    double sum = 0.0;
    double squares = 0.0;
    for (double v : series.values) {
        series.minimum = std::min(series.minimum, v);
        series.maximum = std::max(series.maximum, v);
        sum += v;
        squares += v * v;
    }
    Tvl::Math::meanAndStdDevFromSums(
        series.mean, series.standardDeviation, sum, squares, static_cast<int>(series.values.size()));
    if (autoZero) {
        for (double &v : series.values)
            v -= series.mean;
    }
}

void DataReaderSinkXY::invertSeries(Series &series)
{
    for (double &v : series.values)
        v = -v;
}
