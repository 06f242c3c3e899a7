#pragma once

#include <QDateTime>
#include <QDialog>
#include <QMessageBox>

class QCheckBox;
class QLineEdit;
struct PositionReportInfo;

// Asks for the report header texts and options and writes the position check report: an A4
// PDF and the same tables as tab-separated text, optionally also on the clipboard.
class DiaPositionReport : public QDialog
{
    Q_OBJECT

public:
    explicit DiaPositionReport(PositionReportInfo *info, QWidget *parent = nullptr);
    ~DiaPositionReport() override;

    void update(QWidget *horizontalPlot, QWidget *verticalPlot);
    void accept() override;
    void onCreateReport();

    // The files of the last report request.
    QString pdfPath() const { return m_pdfPath; }
    QString textPath() const { return m_textPath; }

protected:
    // Tests answer in place of the operator and the desktop.
    virtual QDateTime now() const;
    virtual QString askPdfFileName(const QString &start);
    virtual QMessageBox::StandardButton inform(
        QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons);
    virtual void openFile(const QString &path);

private:
    QWidget *m_horizontalPlot = nullptr;
    QWidget *m_verticalPlot = nullptr;
    PositionReportInfo *m_info;
    QLineEdit *m_project = nullptr;
    QLineEdit *m_job = nullptr;
    QLineEdit *m_vessel = nullptr;
    QLineEdit *m_surveyor = nullptr;
    QCheckBox *m_customFileName = nullptr;
    QCheckBox *m_clipboard = nullptr;
    QString m_pdfPath;
    QString m_textPath;
};
