/*
 * Collects the header texts and options for a position report and writes the report as a PDF and a
 * text file. The caller hands over a shared PositionReportInfo in the constructor and the two
 * plots through update(); until then the plot pointers are null. onCreateReport() copies the form
 * into that info, works out the two file names, lets PositionReportGenerator produce the output
 * and tells the operator how it went. The form is filled from QSettings on construction and stored
 * again by accept().
 */
#include "viewers/DiaPositionReport.h"

#include "viewers/PositionReportGenerator.h"
#include "viewers/PositionReportInfo.h"

#include "platform/desktop/DesktopUrlOpener.h"
#include "util/FilePaths.h"
#include "util/widgets/AppCursor.h"
#include "util/widgets/Clipboard.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

// The info is kept as a plain pointer and has to outlive the dialog. The widgets are built first
// and filled from the settings afterwards; on a first start the header texts are empty, the
// clipboard option is on and the file name prompt is off.
DiaPositionReport::DiaPositionReport(PositionReportInfo *info, QWidget *parent)
    : QDialog(parent)
    , m_info(info)
{
    setObjectName(QStringLiteral("DiaPositionReport"));
    setWindowTitle(tr("Reporting"));
    setAccessibleDescription(tr("Reporting"));
    resize(403, 325);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Report.png")));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("Orvix can create PDF and ASCII reports."), this);
    intro->setObjectName(QStringLiteral("label_5"));
    intro->setWordWrap(false);
    layout->addWidget(intro);
    auto *group = new QGroupBox(tr("Add Header to Report"), this);
    group->setObjectName(QStringLiteral("gbAdditionalInfo"));
    group->setCheckable(false);
    auto *grid = new QGridLayout(group);
    // Adds one label and edit pair as a grid row and returns the edit, which belongs to the group
    // box as its parent.
    auto row = [&](int index, const char *labelName, const QString &text, const char *editName) {
        auto *label = new QLabel(text, group);
        label->setObjectName(QString::fromLatin1(labelName));
        auto *edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(editName));
        grid->addWidget(label, index, 0);
        grid->addWidget(edit, index, 1);
        return edit;
    };
    m_project = row(0, "label", tr("Project"), "edtProject");
    m_job = row(1, "label_2", tr("Job #"), "edtJobNumber");
    m_vessel = row(2, "label_3", tr("Vessel"), "edtVessel");
    m_surveyor = row(3, "label_4", tr("Surveyor"), "edtSurveyor");
    layout->addWidget(group);
    m_customFileName = new QCheckBox(tr("Ask for File Name"), this);
    m_customFileName->setObjectName(QStringLiteral("cbCustomFileName"));
    m_clipboard = new QCheckBox(tr("Copy To Clipboard"), this);
    m_clipboard->setObjectName(QStringLiteral("cbClipBoard"));
    m_clipboard->setChecked(true);
    layout->addWidget(m_customFileName);
    layout->addWidget(m_clipboard);
    auto *buttons = new QHBoxLayout;
    auto *create = new QPushButton(tr("Create Report"), this);
    create->setObjectName(QStringLiteral("btnCreateReport"));
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    buttons->addStretch(1);
    buttons->addWidget(create);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(create, &QPushButton::clicked, this, &DiaPositionReport::onCreateReport);
    // Close is wired to accept(), so it stores the form as well; Escape ends in QDialog::reject()
    // and stores nothing.
    connect(close, &QPushButton::clicked, this, &DiaPositionReport::accept);

    QSettings settings;
    const QByteArray geometry = settings.value(QStringLiteral("DiaPositionReport/geometry")).toByteArray();
    // Without stored geometry the size set by resize() above stays.
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    m_surveyor->setText(settings.value(QStringLiteral("DiaPositionReport/LastSurveyor")).toString());
    m_job->setText(settings.value(QStringLiteral("DiaPositionReport/LastJob")).toString());
    m_project->setText(settings.value(QStringLiteral("DiaPositionReport/LastProject")).toString());
    m_vessel->setText(settings.value(QStringLiteral("DiaPositionReport/LastVessel")).toString());
    m_clipboard->setChecked(settings.value(QStringLiteral("DiaPositionReport/ClipBoard"), true).toBool());
    m_customFileName->setChecked(
        settings.value(QStringLiteral("DiaPositionReport/CustomFileName"), false).toBool());
}

DiaPositionReport::~DiaPositionReport() = default;

// The plots are borrowed and must stay alive until the report is made. The name hides
// QWidget::update() for calls through this class.
void DiaPositionReport::update(QWidget *horizontalPlot, QWidget *verticalPlot)
{
    m_horizontalPlot = horizontalPlot;
    m_verticalPlot = verticalPlot;
}

// Runs for the Close button and after a report whose PDF was written. The keys must match those
// read in the constructor, or a value is lost between sessions.
void DiaPositionReport::accept()
{
    QSettings settings;
    settings.setValue(QStringLiteral("DiaPositionReport/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("DiaPositionReport/LastSurveyor"), m_surveyor->text());
    settings.setValue(QStringLiteral("DiaPositionReport/LastJob"), m_job->text());
    settings.setValue(QStringLiteral("DiaPositionReport/LastProject"), m_project->text());
    settings.setValue(QStringLiteral("DiaPositionReport/LastVessel"), m_vessel->text());
    settings.setValue(QStringLiteral("DiaPositionReport/ClipBoard"), m_clipboard->isChecked());
    settings.setValue(
        QStringLiteral("DiaPositionReport/CustomFileName"), m_customFileName->isChecked());
    QDialog::accept();
}

QDateTime DiaPositionReport::now() const
{
    return QDateTime::currentDateTime();
}

// Returns an empty string when the operator cancels, which onCreateReport() takes as giving up the
// report.
QString DiaPositionReport::askPdfFileName(const QString &start)
{
    return QFileDialog::getSaveFileName(
        this, tr("Select PDF File Name"), start, tr("Adobe PDF Files (*.pdf)"));
}

QMessageBox::StandardButton DiaPositionReport::inform(
    QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, QCoreApplication::applicationName(), text, buttons, this);
    // exec() returns the value of the pressed standard button as an int, hence the cast.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void DiaPositionReport::openFile(const QString &path)
{
    Tvl::Platform::DesktopUrlOpener().openUrl(QUrl(QStringLiteral("file:///") + path));
}

void DiaPositionReport::onCreateReport()
{
    Tvl::AppUtil::setWaitCursor();
    // Taken once, so that the file name and the generator work with the same time even if the
    // clock moves on meanwhile.
    const QDateTime created = now();
    // The entries go into the caller's info, so they are still there when the dialog is gone; the
    // report itself is made from the copy taken below.
    m_info->project = m_project->text();
    m_info->surveyor = m_surveyor->text();
    m_info->job = m_job->text();
    m_info->vessel = m_vessel->text();
    m_info->horizontalPlot = m_horizontalPlot;
    m_info->verticalPlot = m_verticalPlot;
    const PositionReportInfo record = *m_info;

    const QFileInfo raw(record.rawFilePath);
    // Without a raw file the report goes to the current directory. For /data/line.1.tvlraw the
    // folder is /data and the base name passed on is line.1, as completeBaseName() drops only the
    // last suffix.
    const QString folder = record.rawFilePath.isEmpty() ? QDir::currentPath() : raw.absolutePath();
    const QString name = PositionReportGenerator::reportBaseName(
        record.rawFilePath.isEmpty() ? QString() : raw.completeBaseName(), created);
    m_pdfPath = Tvl::Util::joinPath(folder, name + QStringLiteral(".pdf"));
    m_textPath = Tvl::Util::joinPath(folder, name + QStringLiteral(".txt"));
    if (m_customFileName->isChecked()) {
        // The default PDF path serves as the proposal. On cancel nothing has been written yet, and
        // the cursor has to be restored here because the return skips the restore further down.
        const QString answer = askPdfFileName(m_pdfPath);
        if (answer.isEmpty()) {
            Tvl::AppUtil::restoreCursor();
            return;
        }
        // Both paths come from the one answer, so the text file follows the name chosen for the
        // PDF.
        m_pdfPath = Tvl::Util::withExtension(answer, QStringLiteral("pdf"), false);
        m_textPath = Tvl::Util::withExtension(answer, QStringLiteral("txt"), false);
    }

    PositionReportGenerator generator(created);
    generator.setInfo(record);
    generator.buildDocument();
    // The outputs do not depend on each other: a failed PDF does not stop the text file, and the
    // clipboard copy is made even if both files fail.
    const bool printed = generator.printPdf(m_pdfPath);
    const bool written = PositionReportGenerator::writeAscii(m_textPath, generator.asciiLines());
    if (m_clipboard->isChecked())
        Tvl::AppUtil::copyLinesToClipboard(generator.asciiLines());
    Tvl::AppUtil::restoreCursor();

    // Each file answers for itself: an old report of the same name is no proof of a new one.
    if (!written)
        inform(QMessageBox::Warning,
            tr("The ASCII report %1 could not be written.").arg(QFileInfo(m_textPath).fileName()),
            QMessageBox::Ok);
    // Returning before accept() keeps the dialog open with its entries in place. A failed text
    // file alone only warns and lets the success message follow.
    if (!printed) {
        inform(QMessageBox::Critical, tr("Report Creation Failed, reason unknown."), QMessageBox::Ok);
        return;
    }
    const QMessageBox::StandardButton answer = inform(QMessageBox::Information,
        tr("PDF file %1 was created successfully.\nPress Open to view file in the default PDF "
           "Viewer.")
            .arg(QFileInfo(m_pdfPath).fileName()),
        QMessageBox::Open | QMessageBox::Ok);
    // The dialog is closed and its settings are stored before the viewer starts. When the dialog
    // runs through exec(), that call returns only after this slot has ended, so the members can
    // still be used below.
    accept();
    if (answer == QMessageBox::Open)
        openFile(m_pdfPath);
}
