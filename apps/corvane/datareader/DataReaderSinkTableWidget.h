#pragma once

#include "datareader/IDataSink.h"

class QTableWidget;

// Every record as a row of a table: the time, then one column per item.
class DataReaderSinkTableWidget : public IDataSink
{
public:
    explicit DataReaderSinkTableWidget(QTableWidget *table);

    void setItems(const std::vector<Tvl::DAIF::ItemDescriptor> &items) override;
    void addRecord(const Tvl::DAIF::Record &record) override;
    virtual ~DataReaderSinkTableWidget();

private:
    std::vector<Tvl::DAIF::ItemDescriptor> m_items;
    QTableWidget *m_table = nullptr;
};
