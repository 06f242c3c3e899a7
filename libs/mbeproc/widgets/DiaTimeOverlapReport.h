#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;

namespace Tvl::ProcWidgets {

// Shows the verdict and report lines of a trajectory time-overlap check.
class DiaTimeOverlapReport : public QDialog
{
    Q_OBJECT

public:
    DiaTimeOverlapReport(int result, const QStringList &report, QWidget *parent = nullptr);
    ~DiaTimeOverlapReport() override;

    static QString resultText(int result);

    QLabel *resultLabel() const { return m_result; }
    QPlainTextEdit *reportBox() const { return m_report; }

private:
    QLabel *m_result = nullptr;
    QPlainTextEdit *m_report = nullptr;
};

} // namespace Tvl::ProcWidgets
