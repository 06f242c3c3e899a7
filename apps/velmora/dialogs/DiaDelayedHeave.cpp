#include "dialogs/DiaDelayedHeave.h"

#include "appwidgets/TablePreview.h"
#include "data/traject/Trajectory.h"
#include "decode/heave/DelayedHeaveCoverage.h"
#include "decode/heave/TvlHveReader.h"
#include "util/TimeConversion.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace Heave = Tvl::Decode::DelayedHeave;

namespace {

const QString messageTitle = QStringLiteral("Shift Delayed Heave");

QString utcText(double seconds)
{
    return Tvl::Util::qDateTimeFromSeconds(seconds).toString(Qt::TextDate);
}

QLabel *valueLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

DiaDelayedHeave::DiaDelayedHeave(const Tvl::Traject::Trajectory &trajectory, QWidget *parent)
    : QDialog(parent)
    , m_trajectory(trajectory)
    , m_heave(std::make_shared<HeaveRecords>())
{
    setObjectName(QStringLiteral("DiaDelayedHeave"));
    resize(493, 638);
    setWindowTitle(tr("Apply Delayed Heave Correction"));
    setAccessibleDescription(tr("Shift By Tide File"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(
        new QLabel(tr("Apply Height correction based on a Delayed Heave File."), this), 0, 0);

    auto *pointsBox = new QGroupBox(tr("Trajectory:"), this);
    auto *points = new QGridLayout(pointsBox);
    points->addWidget(new QLabel(tr("Number Positions:"), pointsBox), 0, 0);
    points->addWidget(new QLabel(tr("Start Time:"), pointsBox), 1, 0);
    points->addWidget(new QLabel(tr("End Time:"), pointsBox), 2, 0);
    QLabel *count = valueLabel(QStringLiteral("TextLabel"), "lbPointCount", pointsBox);
    QLabel *start = valueLabel(QStringLiteral("TextLabel"), "lbStartTime", pointsBox);
    QLabel *end = valueLabel(QStringLiteral("TextLabel"), "lbEndTime", pointsBox);
    points->addWidget(count, 0, 1);
    points->addWidget(start, 1, 1);
    points->addWidget(end, 2, 1);
    layout->addWidget(pointsBox, 1, 0);

    auto *fileBox = new QGroupBox(tr("Delayed Heave File"), this);
    auto *file = new QGridLayout(fileBox);
    m_edtFile = new QLineEdit(fileBox);
    m_edtFile->setObjectName(QStringLiteral("edtFile"));
    m_edtFile->setReadOnly(true);
    const auto button = [fileBox](const char *name, const QString &tip) {
        auto *b = new QToolButton(fileBox);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("..."));
        b->setToolTip(tip);
        return b;
    };
    QToolButton *explore = button("btnExplore", tr("Open Folder in Windows Explorer"));
    QToolButton *browse = button("btnBrowse", tr("Browse To Tide File"));
    QToolButton *view = button("btnView", tr("Preview Tide Graph"));
    file->addWidget(m_edtFile, 0, 0, 1, 2);
    file->addWidget(explore, 0, 2);
    file->addWidget(browse, 0, 3);
    file->addWidget(view, 0, 4);
    m_lbFirstRecord = valueLabel(QStringLiteral("---"), "lbFirstRecord", fileBox);
    m_lbLastRecord = valueLabel(QStringLiteral("---"), "lbLastRecord", fileBox);
    m_lbRecordCount = valueLabel(QStringLiteral("---"), "lbRecordCount", fileBox);
    file->addWidget(new QLabel(tr("First Record:"), fileBox), 1, 0);
    file->addWidget(m_lbFirstRecord, 1, 1, 1, 4);
    file->addWidget(new QLabel(tr("Last Record"), fileBox), 2, 0);
    file->addWidget(m_lbLastRecord, 2, 1, 1, 4);
    file->addWidget(new QLabel(tr("Record Count:"), fileBox), 3, 0);
    file->addWidget(m_lbRecordCount, 3, 1, 1, 4);
    layout->addWidget(fileBox, 2, 0);

    auto *calcBox = new QGroupBox(tr("Calculation"), this);
    auto *calc = new QGridLayout(calcBox);
    m_rbAdd = new QRadioButton(tr("Add Heave Difference (default)"), calcBox);
    m_rbAdd->setObjectName(QStringLiteral("rbAdd"));
    m_rbAdd->setToolTip(
        tr("When Scale Factors where defined correctly in the Survey Configuration use this"));
    m_rbAdd->setChecked(true);
    m_rbSubtract = new QRadioButton(tr("Subtract Heave Difference"), calcBox);
    m_rbSubtract->setObjectName(QStringLiteral("rbSubtract"));
    m_rbSubtract->setToolTip(tr("In principle do not us this option unless the scale factors "
                                "(heave sign) are wrong."));
    calc->addWidget(m_rbAdd, 0, 0);
    calc->addWidget(m_rbSubtract, 1, 0);
    layout->addWidget(calcBox, 3, 0);

    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(new QLabel(tr("Status:"), this));
    m_lbStatus = valueLabel(QString(), "lbStatus", this);
    statusRow->addWidget(m_lbStatus, 1);
    layout->addLayout(statusRow, 4, 0);
    layout->setRowStretch(5, 1);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(tr("Apply"));
    layout->addWidget(m_buttons, 6, 0);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaDelayedHeave::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaDelayedHeave::reject);
    connect(explore, &QToolButton::clicked, this, &DiaDelayedHeave::onExplore);
    connect(browse, &QToolButton::clicked, this, &DiaDelayedHeave::onBrowseFile);
    connect(view, &QToolButton::clicked, this, &DiaDelayedHeave::onViewHeave);

    const auto &positions = m_trajectory.positions;
    m_pointCount = static_cast<int>(positions.size());
    if (!positions.empty()) {
        m_firstPointTime = positions.front().time;
        m_lastPointTime = positions.back().time;
    }
    const auto timeOrInvalid = [](double t) {
        return t == 0.0 ? tr("Invalid Time") : utcText(t);
    };
    count->setText(QString::number(m_pointCount));
    start->setText(timeOrInvalid(m_firstPointTime));
    end->setText(timeOrInvalid(m_lastPointTime));

    QSettings settings;
    restoreGeometry(settings.value(QStringLiteral("DiaDelayedHeave/geometry")).toByteArray());
    m_lastFile = settings.value(QStringLiteral("DiaDelayedHeave/LastFile")).toString();
    m_lastFilter = settings.value(QStringLiteral("DiaDelayedHeave/LastFilter")).toString();
    const bool invert = settings.value(QStringLiteral("DiaDelayedHeave/InvertHeight"), false).toBool();
    m_rbSubtract->setChecked(invert);
    m_rbAdd->setChecked(!invert);
    enableControls();
    if (QFileInfo::exists(m_lastFile))
        QTimer::singleShot(250, this, &DiaDelayedHeave::onAskLoadLastFile);
}

DiaDelayedHeave::~DiaDelayedHeave() = default;

int DiaDelayedHeave::status() const
{
    return Heave::coverageStatus(m_pointCount, m_heave->empty(), m_firstPointTime,
        m_lastPointTime, m_first.time, m_last.time);
}

void DiaDelayedHeave::enableControls()
{
    const int s = status();
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(s == 0 || s == 2 || s == 3);
    m_lbStatus->setText(Heave::coverageShortText(s));
}

void DiaDelayedHeave::onAskLoadLastFile()
{
    if (QFileInfo(m_lastFile).isFile()
        && askYesNo(messageTitle,
            tr("Load Heave Data from last used file:\n '") + m_lastFile + tr("' ?"))) {
        loadFile(m_lastFile);
        return;
    }
    m_edtFile->clear();
}

void DiaDelayedHeave::onBrowseFile()
{
    const QString start = m_edtFile->text().isEmpty() ? m_lastFile : m_edtFile->text();
    const QString path = chooseHeaveFile(start);
    if (!path.isEmpty())
        loadFile(path);
}

void DiaDelayedHeave::loadFile(const QString &path)
{
    if (path.isEmpty())
        return;
    Tvl::AppUtil::ProgressEmitter *progress
        = Tvl::AppUtil::beginProgressSimple(tr("Reading Heave File..."), true);
    QString error;
    const bool read = Heave::loadSortedHeaveFile(path, *m_heave, progress, &error);
    Tvl::AppUtil::endProgress();
    m_first = read ? m_heave->front() : Heave::DelayedHeaveSample();
    m_last = read ? m_heave->back() : Heave::DelayedHeaveSample();
    enableControls();
    if (read) {
        m_edtFile->setText(path);
        const auto describe = [](const Heave::DelayedHeaveSample &s) {
            return utcText(s.time) + tr("  Correction:")
                + QString::number(s.delayedHeave - s.realTimeHeave, 'f', 2);
        };
        m_lbFirstRecord->setText(describe(m_first));
        m_lbLastRecord->setText(describe(m_last));
        m_lbRecordCount->setText(QString::number(m_heave->size()));
        return;
    }
    for (QLabel *label : { m_lbFirstRecord, m_lbLastRecord, m_lbStatus, m_lbRecordCount })
        label->setText(QStringLiteral("---"));
    m_edtFile->clear();
    showCritical(tr("Import Heave Data"),
        error.isEmpty() ? tr("Failed to read data") : tr("Failed to read data: %1").arg(error));
}

void DiaDelayedHeave::onExplore()
{
    const QString path = m_edtFile->text().isEmpty() ? m_lastFile : m_edtFile->text();
    if (path.isEmpty())
        return;
    const QDir folder = QFileInfo(path).absoluteDir();
    if (folder.exists())
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder.absolutePath()));
}

void DiaDelayedHeave::onViewHeave()
{
    Tvl::AppWidgets::showDelayedHeavePreview(this, *m_heave,
        QFileInfo(m_edtFile->text()).fileName(), QStringLiteral("DiaDelayedHeave/InfoDialog"));
}

void DiaDelayedHeave::accept()
{
    if (m_heave->empty()) {
        showCritical(messageTitle, tr("No Heave Data loaded."));
        return;
    }
    const int s = status();
    if (s == 2 || s == 3) {
        if (!askYesNo(messageTitle,
                Heave::coverageLongText(s) + QStringLiteral("\n") + tr("Continue anyway?")))
            return;
    } else if (s != 0) {
        showCritical(messageTitle, Heave::coverageLongText(s));
        return;
    }
    if (m_rbSubtract->isChecked())
        for (Heave::DelayedHeaveSample &record : *m_heave) {
            record.realTimeHeave = -record.realTimeHeave;
            record.delayedHeave = -record.delayedHeave;
        }
    saveSettings();
    QDialog::accept();
}

void DiaDelayedHeave::reject()
{
    saveSettings();
    QDialog::reject();
}

void DiaDelayedHeave::saveSettings()
{
    QSettings settings;
    settings.setValue(QStringLiteral("DiaDelayedHeave/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("DiaDelayedHeave/LastFile"), m_edtFile->text());
    settings.setValue(QStringLiteral("DiaDelayedHeave/LastFilter"), m_lastFilter);
    settings.setValue(QStringLiteral("DiaDelayedHeave/InvertHeight"), m_rbSubtract->isChecked());
}

bool DiaDelayedHeave::askYesNo(const QString &title, const QString &text)
{
    return QMessageBox::question(this, title, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void DiaDelayedHeave::showCritical(const QString &title, const QString &text)
{
    QMessageBox::critical(this, title, text);
}

QString DiaDelayedHeave::chooseHeaveFile(const QString &start)
{
    return QFileDialog::getOpenFileName(this, tr("Select a Delayed Heave File"), start,
        Tvl::Decode::DelayedHeave::TvlHveReader::fileFilter(), &m_lastFilter);
}
