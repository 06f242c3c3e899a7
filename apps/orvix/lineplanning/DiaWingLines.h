#pragma once

#include "planning/lines/PlannedLineList.h"

#include <QDialog>

class QDoubleSpinBox;
class QSpinBox;

// Wing lines of one reference line: a number of parallels on each side at one interval.
class DiaWingLines : public QDialog
{
    Q_OBJECT

public:
    explicit DiaWingLines(const Tvl::Planning::PlannedLine &reference, QWidget *parent = nullptr);
    ~DiaWingLines() override;

    // Empty until accepted.
    Tvl::Planning::PlannedLineList lines() const { return m_lines; }

    void accept() override;
    void reject() override;

private:
    void writeSettings() const;

    const Tvl::Planning::PlannedLine m_reference;
    Tvl::Planning::PlannedLineList m_lines;
    QDoubleSpinBox *m_interval;
    QSpinBox *m_port;
    QSpinBox *m_starboard;
};
