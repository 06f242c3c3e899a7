/*
 * Holds the choices for laying cross lines over one reference line, together with the lines that
 * result from them. A caller runs the dialog and reads lines() after it was accepted. The list
 * comes back by value, so it can be used after the dialog is gone.
 */
#pragma once

#include "planning/lines/CrossLines.h"
#include "planning/lines/PlannedLineList.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QSpinBox;

// Cross lines over one reference line, by interval or by a fixed number of lines.
class DiaCrossLines : public QDialog
{
    Q_OBJECT

public:
    explicit DiaCrossLines(const Tvl::Planning::PlannedLine &reference, QWidget *parent = nullptr);
    ~DiaCrossLines() override;

    Tvl::Planning::CrossLineParameters parameters() const;
    void setParameters(const Tvl::Planning::CrossLineParameters &parameters);
    // Empty until accepted.
    Tvl::Planning::PlannedLineList lines() const { return m_lines; }

    void accept() override;
    void reject() override;

public slots:
    void updateEnabled();

private:
    void loadSettings();
    void writeSettings() const;

    // A copy, not a reference to the caller's line, so it stays valid if the caller's list is
    // changed or replaced while the dialog is open.
    const Tvl::Planning::PlannedLine m_reference;
    Tvl::Planning::PlannedLineList m_lines;
    QLabel *m_refLine;
    QCheckBox *m_useStart;
    QDoubleSpinBox *m_start;
    QCheckBox *m_useEnd;
    QDoubleSpinBox *m_end;
    QRadioButton *m_byFixedNumber;
    QSpinBox *m_lineCount;
    QRadioButton *m_byInterval;
    QDoubleSpinBox *m_interval;
    QDoubleSpinBox *m_portLength;
    QDoubleSpinBox *m_starboardLength;
    QCheckBox *m_useSkew;
    QDoubleSpinBox *m_skew;
};
