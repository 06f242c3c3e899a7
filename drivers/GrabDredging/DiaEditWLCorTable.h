#pragma once

#include "WireLengthCorrectionSettings.h"

#include <QDialog>

class QPlainTextEdit;

// The user's wire-length correction table typed as text: per line the boom angle, the front
// and the back wire's correction.
class DiaEditWLCorTable : public QDialog
{
    Q_OBJECT

public:
    explicit DiaEditWLCorTable(
        const WireLengthCorrectionSettings &settings, QWidget *parent = nullptr);
    ~DiaEditWLCorTable() override;

    // The method given and the table as the text now reads.
    WireLengthCorrectionSettings correctionSettings();

    // Per entry "angle front back" with 3 decimals, a line feed after each.
    static QString tableText(const QMap<double, QPair<double, double>> &table);
    // Lines of two or three blank-separated numbers (C locale); others are dropped.
    static QMap<double, QPair<double, double>> parseTable(const QString &text);

public slots:
    // Closes only with two entries at least.
    void accept() override;
    void reject() override;

protected:
    // A critical message box unless a test watches.
    virtual void showError(const QString &text);

private:
    void readTable();
    void saveGeometry();

    WireLengthCorrectionSettings m_settings;
    QPlainTextEdit *m_text = nullptr;
};
