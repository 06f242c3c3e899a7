#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;

// Asks how an area is divided: rows, columns, the kind of rectangle and whether cells the area
// does not meet are dropped.
class DiaSplitArea : public QDialog
{
    Q_OBJECT

public:
    explicit DiaSplitArea(QWidget *parent = nullptr);

    int rows() const;
    int columns() const;
    int mode() const;
    bool removeNonOverlapping() const;

public slots:
    void accept() override;
    void reject() override;

private:
    QSpinBox *m_rows = nullptr;
    QSpinBox *m_columns = nullptr;
    QComboBox *m_mode = nullptr;
    QCheckBox *m_remove = nullptr;
};
