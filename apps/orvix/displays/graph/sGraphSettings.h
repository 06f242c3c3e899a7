#pragma once

#include <QStringList>
#include <QVariantMap>

#include <vector>

namespace Display {

// The graph display's chart options, stored in the display set.
struct sGraphSettings
{
    // Columns of the statistics table.
    enum Column : unsigned int
    {
        ColumnName = 1,
        ColumnValue = 2,
        ColumnCount = 4,
        ColumnMean = 8,
        ColumnMin = 16,
        ColumnMax = 32,
        ColumnStdDev = 64
    };
    static constexpr unsigned int defaultColumns = 123;

    // Carries the selection to and from the set-up dialog only; not stored.
    QStringList itemKeys;
    int timeSpan = 100;
    bool showLegend = true;
    bool showStatistics = true;
    bool invertVerticalAxis = true;
    bool horRotatedTopLabels = false;
    bool tracking = true;
    unsigned int statisticsColumns = defaultColumns;

    void reset();
    void toMap(QVariantMap &map) const;
    // Starts from the defaults; true when the map holds "TimeSpan".
    bool fromMap(const QVariantMap &map);
    // The set flags in table order.
    std::vector<unsigned int> columns() const;
    // Everything but the item keys.
    bool sameOptions(const sGraphSettings &other) const;
};

} // namespace Display
