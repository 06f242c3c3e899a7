#include "dialogs/DiaReport.h"

#include "dialogs/DiaHistory.h"
#include "project/ProjectData.h"
#include "report/ReportGenerator.h"

#include "platform/desktop/DesktopUrlOpener.h"
#include "util/FilePaths.h"
#include "util/widgets/AppCursor.h"
#include "util/widgets/Clipboard.h"
#include "view/ReportDocument.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString group = QStringLiteral("DiaReport/");

// Removes the wait cursor on every way out.
class WaitCursor
{
public:
    WaitCursor() { Tvl::AppUtil::setWaitCursor(); }
    ~WaitCursor() { release(); }
    void release()
    {
        if (m_on)
            Tvl::AppUtil::restoreCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text, bool checked)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

DiaReport::DiaReport(ProjectData *project, QWidget *parent)
    : QDialog(parent)
    , m_project(project)
    , m_opener(std::make_shared<Tvl::Platform::DesktopUrlOpener>())
{
    setObjectName(QStringLiteral("DiaReport"));
    setWindowTitle(tr("Reporting"));
    setAccessibleDescription(QStringLiteral("Reporting"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Report.png")));
    setSizeGripEnabled(true);
    resize(424, 465);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Corvane can create PDF and ASCII reports."), this));
    m_header = new QGroupBox(tr("Add Header to Report"), this);
    m_header->setObjectName(QStringLiteral("gbAdditionalInfo"));
    m_header->setCheckable(true);
    m_header->setChecked(true);
    auto *form = new QFormLayout(m_header);
    m_projectText = lineEdit(m_header, "edtProject");
    m_job = lineEdit(m_header, "edtJobNumber");
    m_vessel = lineEdit(m_header, "edtVessel");
    m_surveyor = lineEdit(m_header, "edtSurveyor");
    form->addRow(tr("Project"), m_projectText);
    form->addRow(tr("Job #"), m_job);
    form->addRow(tr("Vessel"), m_vessel);
    form->addRow(tr("Surveyor"), m_surveyor);
    layout->addWidget(m_header);

    auto *charts = new QGroupBox(tr("Add Screenshots"), this);
    charts->setObjectName(QStringLiteral("gbAddCharts"));
    auto *grid = new QGridLayout(charts);
    m_chart = checkBox(charts, "cbChartView", tr("Chart View"), true);
    m_pitch = checkBox(charts, "cbPitchBox", tr("Pitch Slice Box"), true);
    m_roll = checkBox(charts, "cbRollBox", tr("Roll Slice Box"), true);
    m_heading = checkBox(charts, "cbHeadingBox", tr("Heading Slice Box"), true);
    grid->addWidget(m_chart, 0, 0);
    grid->addWidget(m_pitch, 0, 1);
    grid->addWidget(m_roll, 1, 0);
    grid->addWidget(m_heading, 1, 1);
    layout->addWidget(charts);
    m_customName = checkBox(this, "cbCustomFileName", tr("Ask for File Name"), false);
    m_clipboard = checkBox(this, "cbClipBoard", tr("Copy To Clipboard"), true);
    layout->addWidget(m_customName);
    layout->addWidget(m_clipboard);
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    auto *create = new QPushButton(tr("Create Report"), this);
    create->setObjectName(QStringLiteral("btnCreateReport"));
    auto *history = new QPushButton(tr("View History..."), this);
    history->setObjectName(QStringLiteral("btnViewHistory"));
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(create);
    buttons->addWidget(history);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    QWidget *order[] = { m_header, m_projectText, m_job, m_vessel, m_surveyor, m_chart, m_pitch, m_roll,
        m_heading, m_customName, m_clipboard, create, history, close };
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(create, &QPushButton::clicked, this, &DiaReport::onCreateReport);
    connect(history, &QPushButton::clicked, this, &DiaReport::onViewHistory);
    connect(close, &QPushButton::clicked, this, &DiaReport::accept);

    m_chooseFile = [this](const QString &caption, const QString &start, const QString &filter) {
        return QFileDialog::getSaveFileName(this, caption, start, filter);
    };
    m_message = [this](QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons) {
        QMessageBox box(icon, QCoreApplication::applicationName(), text, buttons, this);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
    m_runHistory = [this](const QString &folder) {
        DiaHistory dialog(this);
        dialog.loadFolder(folder);
        dialog.exec();
    };
    readSettings();
}

DiaReport::~DiaReport() = default;

void DiaReport::readSettings()
{
    const QSettings s;
    if (s.contains(group + QStringLiteral("geometry")))
        restoreGeometry(s.value(group + QStringLiteral("geometry")).toByteArray());
    m_surveyor->setText(s.value(group + QStringLiteral("LastSurveyor")).toString());
    m_job->setText(s.value(group + QStringLiteral("LastJob")).toString());
    m_projectText->setText(s.value(group + QStringLiteral("LastProject")).toString());
    m_vessel->setText(s.value(group + QStringLiteral("LastVessel")).toString());
    const bool addition = s.value(group + QStringLiteral("AdditionInfo"), false).toBool();
    m_header->setChecked(addition);
    m_clipboard->setChecked(s.value(group + QStringLiteral("ClipBoard"), true).toBool());
    m_customName->setChecked(s.value(group + QStringLiteral("CustomFileName"), false).toBool());
    m_chart->setChecked(s.value(group + QStringLiteral("PrintChartView"), true).toBool());
    m_roll->setChecked(s.value(group + QStringLiteral("PrintRollBox"), true).toBool());
    m_pitch->setChecked(s.value(group + QStringLiteral("PrintPitchBox"), true).toBool());
    m_heading->setChecked(s.value(group + QStringLiteral("PrintHeadingBox"), true).toBool());
    if (!m_project)
        return;
    if ((m_vessel->text().isEmpty() || !addition) && !m_project->workingVehicles.empty())
        m_vessel->setText(m_project->workingVehicles.front().getName());
    if (m_projectText->text().isEmpty() || !addition)
        m_projectText->setText(m_project->projectFile.baseName());
}

void DiaReport::setScreenshotWidgets(QWidget *chartView, QWidget *rollSlice, QWidget *pitchSlice, QWidget *headingSlice)
{
    m_chartView = chartView;
    m_rollSlice = rollSlice;
    m_pitchSlice = pitchSlice;
    m_headingSlice = headingSlice;
}

void DiaReport::setUrlOpener(std::shared_ptr<Tvl::Platform::IUrlOpener> opener)
{
    m_opener = std::move(opener);
}

ReportOptions DiaReport::reportOptions() const
{
    ReportOptions options;
    if (m_header->isChecked()) {
        options.project = m_projectText->text();
        options.surveyor = m_surveyor->text();
        options.job = m_job->text();
        options.vessel = m_vessel->text();
    }
    options.printChartView = m_chart->isChecked();
    options.printRollSlice = m_roll->isChecked();
    options.printPitchSlice = m_pitch->isChecked();
    options.printHeadingSlice = m_heading->isChecked();
    options.chartView = m_chartView;
    options.rollSlice = m_rollSlice;
    options.pitchSlice = m_pitchSlice;
    options.headingSlice = m_headingSlice;
    return options;
}

void DiaReport::pathsFromAnswer(const QString &answer, QString &pdfPath, QString &textPath)
{
    pdfPath = Tvl::Util::withExtension(answer, QStringLiteral("pdf"), false);
    textPath = Tvl::Util::withExtension(answer, QStringLiteral("txt"), false);
}

void DiaReport::accept()
{
    QSettings s;
    s.setValue(group + QStringLiteral("geometry"), saveGeometry());
    s.setValue(group + QStringLiteral("LastSurveyor"), m_surveyor->text());
    s.setValue(group + QStringLiteral("LastJob"), m_job->text());
    s.setValue(group + QStringLiteral("LastProject"), m_projectText->text());
    s.setValue(group + QStringLiteral("LastVessel"), m_vessel->text());
    s.setValue(group + QStringLiteral("AdditionInfo"), m_header->isChecked());
    s.setValue(group + QStringLiteral("ClipBoard"), m_clipboard->isChecked());
    s.setValue(group + QStringLiteral("CustomFileName"), m_customName->isChecked());
    s.setValue(group + QStringLiteral("PrintChartView"), m_chart->isChecked());
    s.setValue(group + QStringLiteral("PrintRollBox"), m_roll->isChecked());
    s.setValue(group + QStringLiteral("PrintPitchBox"), m_pitch->isChecked());
    s.setValue(group + QStringLiteral("PrintHeadingBox"), m_heading->isChecked());
    QDialog::accept();
}

void DiaReport::onCreateReport()
{
    if (!m_project)
        return;
    WaitCursor cursor;
    const QDateTime time = QDateTime::currentDateTime();
    const ReportOptions options = reportOptions();
    const QString base = ReportGenerator::reportFileName(m_project->projectFile.baseName(), time);
    const QString folder = m_project->projectFile.projectFolder;
    QString pdfPath = Tvl::Util::joinPath(folder, base + QStringLiteral(".pdf"));
    QString textPath = Tvl::Util::joinPath(folder, base + QStringLiteral(".txt"));
    if (m_customName->isChecked()) {
        const QString answer
            = m_chooseFile(tr("Select PDF File Name"), pdfPath, tr("Adobe PDF Files (*.pdf)"));
        if (answer.isEmpty())
            return;
        pathsFromAnswer(answer, pdfPath, textPath);
    }
    ReportGenerator generator(*m_project, time);
    generator.options = options;
    generator.createReport();
    const bool pdfWritten = generator.printToPdf(pdfPath);
    const bool textWritten = Tvl::View::ReportDocument::writeReportLines(textPath, generator.lines());
    if (m_clipboard->isChecked())
        Tvl::AppUtil::copyLinesToClipboard(generator.lines());
    cursor.release();
    // A text report that is missing would also be missing from the history.
    if (!textWritten)
        m_message(QMessageBox::Warning,
            tr("ASCII report %1 could not be written.").arg(QFileInfo(textPath).fileName()), QMessageBox::Ok);
    if (!pdfWritten) {
        m_message(QMessageBox::Critical, tr("Report Creation Failed, reason unknown."), QMessageBox::Ok);
        return;
    }
    const QMessageBox::StandardButton answer = m_message(QMessageBox::Information,
        tr("PDF file %1 was created successfully.\nPress Open to view file in the default PDF Viewer.")
            .arg(QFileInfo(pdfPath).fileName()),
        QMessageBox::Ok | QMessageBox::Open);
    accept();
    if (answer == QMessageBox::Open && m_opener)
        m_opener->openUrl(DiaHistory::fileUrl(pdfPath));
}

void DiaReport::onViewHistory()
{
    if (!m_project)
        return;
    m_runHistory(QFileInfo(m_project->projectFile.projectFolder).absolutePath());
}
