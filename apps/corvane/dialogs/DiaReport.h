#pragma once

#include "report/ReportOptions.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>

class ProjectData;
class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace Tvl::Platform {
class IUrlOpener;
} // namespace Tvl::Platform

// Creates the calibration report of a project as a PDF and a text file of the same name,
// with optional header texts and screenshots, and opens the history of earlier reports.
class DiaReport : public QDialog
{
    Q_OBJECT
public:
    // How the dialog asks for the PDF file (caption, start, filter) and shows its messages;
    // tests answer them here.
    using FileChooser = std::function<QString(const QString &, const QString &, const QString &)>;
    using Messenger = std::function<QMessageBox::StandardButton(
        QMessageBox::Icon, const QString &, QMessageBox::StandardButtons)>;
    using HistoryRunner = std::function<void(const QString &folder)>;

    explicit DiaReport(ProjectData *project, QWidget *parent = nullptr);
    ~DiaReport() override;

    void setScreenshotWidgets(QWidget *chartView, QWidget *rollSlice, QWidget *pitchSlice, QWidget *headingSlice);
    ReportOptions reportOptions() const;

    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    void setMessenger(Messenger messenger) { m_message = std::move(messenger); }
    void setUrlOpener(std::shared_ptr<Tvl::Platform::IUrlOpener> opener);
    void setHistoryRunner(HistoryRunner runner) { m_runHistory = std::move(runner); }

    // The PDF and text paths a file-name answer stands for: its extension replaced, or added.
    static void pathsFromAnswer(const QString &answer, QString &pdfPath, QString &textPath);

public slots:
    void accept() override;
    void onCreateReport();
    void onViewHistory();

private:
    void readSettings();

    ProjectData *m_project = nullptr;
    QWidget *m_chartView = nullptr;
    QWidget *m_rollSlice = nullptr;
    QWidget *m_pitchSlice = nullptr;
    QWidget *m_headingSlice = nullptr;
    FileChooser m_chooseFile;
    Messenger m_message;
    HistoryRunner m_runHistory;
    std::shared_ptr<Tvl::Platform::IUrlOpener> m_opener;
    QGroupBox *m_header = nullptr;
    QLineEdit *m_projectText = nullptr;
    QLineEdit *m_job = nullptr;
    QLineEdit *m_vessel = nullptr;
    QLineEdit *m_surveyor = nullptr;
    QCheckBox *m_chart = nullptr;
    QCheckBox *m_pitch = nullptr;
    QCheckBox *m_roll = nullptr;
    QCheckBox *m_heading = nullptr;
    QCheckBox *m_customName = nullptr;
    QCheckBox *m_clipboard = nullptr;
};
