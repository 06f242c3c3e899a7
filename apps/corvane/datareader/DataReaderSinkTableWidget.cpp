#include "datareader/DataReaderSinkTableWidget.h"

#include "util/TimeConversion.h"

#include <QTableWidget>

DataReaderSinkTableWidget::DataReaderSinkTableWidget(QTableWidget *table)
    : m_table(table)
{
}

DataReaderSinkTableWidget::~DataReaderSinkTableWidget() = default;

void DataReaderSinkTableWidget::setItems(const std::vector<Tvl::DAIF::ItemDescriptor> &items)
{
    m_items = items;
    m_table->clear();
    m_table->setRowCount(0);
    QStringList headers { QStringLiteral("Time") };
    for (const Tvl::DAIF::ItemDescriptor &item : m_items) {
        QString name = item.displayName();
        headers << name.replace(QLatin1Char('-'), QLatin1Char('\n'));
    }
    m_table->setColumnCount(static_cast<int>(headers.size()));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
}

void DataReaderSinkTableWidget::addRecord(const Tvl::DAIF::Record &record)
{
    if (record.empty())
        return;
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    m_table->setItem(row, 0,
        new QTableWidgetItem(
            Tvl::Util::qDateTimeFromSeconds(record.front().time).toUTC().toString(QStringLiteral("HH:mm:ss.zzz"))));
    for (const Tvl::DAIF::RecordEntry &entry : record) {
        int column = -1;
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (entry.item && *entry.item == m_items[i]) {
                column = static_cast<int>(i) + 1;
                break;
            }
        }
        // Items outside the list have no column.
        if (column < 0)
            continue;
        const int type = entry.value.userType();
        const QString text = type == QMetaType::Double || type == QMetaType::Float
            ? QString::number(entry.value.toDouble(), 'f', 3)
            : entry.value.toString();
        m_table->setItem(row, column, new QTableWidgetItem(text));
    }
}
