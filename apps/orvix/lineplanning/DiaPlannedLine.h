#pragma once

#include "planning/lines/PlannedLine.h"

#include <QDialog>

class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;

// Adds or edits one planned line: name, note, start MP and its vertices as text.
class DiaPlannedLine : public QDialog
{
    Q_OBJECT

public:
    explicit DiaPlannedLine(const Tvl::Planning::PlannedLine &line, QWidget *parent = nullptr);
    ~DiaPlannedLine() override;

    // The given line with the form's name, note and vertices; a text without a
    // vertex keeps the line's vertices and start MP.
    Tvl::Planning::PlannedLine plannedLine() const;

    void accept() override;
    void reject() override;

private:
    void fillForm();
    void invertPoints();
    void saveGeometry() const;

    Tvl::Planning::PlannedLine m_line;
    QLineEdit *m_name;
    QLineEdit *m_note;
    QDoubleSpinBox *m_startMp;
    QPlainTextEdit *m_geometry;
};
