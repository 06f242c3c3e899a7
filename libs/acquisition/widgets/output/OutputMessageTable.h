#pragma once

#include <QTableWidget>

namespace Tvl::OrvixShared {

// The table of an output driver's panel: one row per message or stream, the last column
// stretched, no header, cells read-only and centred.
class OutputMessageTable : public QTableWidget
{
    Q_OBJECT

public:
    // The titles name the columns though the header is hidden.
    OutputMessageTable(const QStringList &columnTitles, QWidget *parent = nullptr);
    ~OutputMessageTable() override;

    void setRowCountCleared(int rows);
    // Creates the cell when it is missing.
    void setCellText(int row, int column, const QString &text);
    QString cellText(int row, int column) const;

    // A clock time as the panels show it: UTC "HH:mm:ss.zzz".
    static QString timeText(double secondsSince1970);
};

} // namespace Tvl::OrvixShared
