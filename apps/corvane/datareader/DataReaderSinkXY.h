#pragma once

#include "datareader/IDataSink.h"

#include <QString>
#include <QVector>

#include <limits>

// One or two items collected as time series with their statistics.
class DataReaderSinkXY : public IDataSink
{
public:
    struct Series
    {
        double mean = 0.0;
        double standardDeviation = 0.0;
        double minimum = std::numeric_limits<double>::max();
        // The lowest double while the series is empty.
        double maximum = std::numeric_limits<double>::lowest();
        QVector<double> values;
        QVector<double> times;
    };

    void setItems(const std::vector<Tvl::DAIF::ItemDescriptor> &items) override;
    void addRecord(const Tvl::DAIF::Record &record) override;
    virtual ~DataReaderSinkXY();

    QString itemName() const;
    QString item2Name() const;
    // Population statistics; with auto zero the values lose their mean, the extremes stay.
    static void computeStatistics(Series &series, bool autoZero);
    static void invertSeries(Series &series);

    Series series1;
    Series series2;

private:
    std::vector<Tvl::DAIF::ItemDescriptor> m_items;
};
