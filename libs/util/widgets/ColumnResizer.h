#pragma once

#include <QObject>

class QTableView;

namespace Tvl::Util {

// Keeps the columns of its parent table view filling the view's width: on show
// and resize every column gets its content width, the room left over is spread
// over all columns but the last, and the last stretches to the edge. Events of
// type QEvent::User sent to the table are swallowed.
class ColumnResizer : public QObject
{
public:
    explicit ColumnResizer(QObject *parent);
    ~ColumnResizer() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resizeColumns(QTableView *table);
};

} // namespace Tvl::Util
