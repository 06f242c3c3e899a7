#pragma once

#include "planning/lines/PlannedLine.h"

#include <QDialog>
#include <QVariant>
#include <QVector>

class LinePlanningHandling;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

// One new planned line from the multibeam coverage of a recorded survey line.
class DiaCreateLineByCoverage : public QDialog
{
    Q_OBJECT

public:
    // The coverages come from the program's planning unless a test gives its own.
    explicit DiaCreateLineByCoverage(
        QWidget *parent = nullptr, LinePlanningHandling *service = nullptr);
    ~DiaCreateLineByCoverage() override;

    // The line to add once accepted; without coverage a line without vertices.
    Tvl::Planning::PlannedLine createdLine() const;

    void accept() override;
    void reject() override;

public slots:
    void updateEnabled();

private:
    void fillCombos();
    void readSettings();
    void writeSettings() const;

    QVector<QVariant> m_records;
    QComboBox *m_lines;
    QComboBox *m_system;
    QComboBox *m_location;
    QGroupBox *m_offset;
    QComboBox *m_offsetMode;
    QComboBox *m_overlap;
    QCheckBox *m_reverse;
    QCheckBox *m_reduce;
    QComboBox *m_vertexCount;
    QPushButton *m_create;
};
