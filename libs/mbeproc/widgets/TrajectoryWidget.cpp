#include "mbeproc/widgets/TrajectoryWidget.h"

#include "mbeproc/widgets/DiaTimeOverlapReport.h"
#include "mbeproc/widgets/EditorProgram.h"

#include "data/traject/TrajectoryFormats.h"
#include "decode/widgets/formats/FormatFileChoice.h"
#include "traject/EditorStartup.h"
#include "traject/OverlapChecker.h"
#include "traject/TrajectorySource.h"
#include "util/ProgressDummy.h"
#include "util/TimeConversion.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <cmath>

namespace Tvl::ProcWidgets {

namespace {

QString rateText(double rate)
{
    return QStringLiteral(" (") + QString::number(rate, 'f', 0) + QStringLiteral(" Hz)");
}

double rate(qint64 count, double span)
{
    return span != 0.0 && count >= 2 ? double(count - 1) / span : 0.0;
}

void selectData(QComboBox *box, const QVariant &data)
{
    const int index = box->findData(data);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

TrajectoryWidget::TrajectoryWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TrajectoryWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(647, 378);
    auto *outer = new QGridLayout(this);
    auto *grid = new QGridLayout;
    outer->addLayout(grid, 0, 0);

    auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    m_cbTrajectory = new QCheckBox(tr("Trajectory:"), this);
    named(m_cbTrajectory, "cbTrajectory");
    m_lbTrajectory = new QLabel(tr("Trajectory:"), this);
    named(m_lbTrajectory, "lbTrajectory");
    auto *trajectoryCell = new QHBoxLayout;
    trajectoryCell->addWidget(m_cbTrajectory);
    trajectoryCell->addWidget(m_lbTrajectory);
    grid->addLayout(trajectoryCell, 0, 0);
    m_edtTrajectory = new QLineEdit(this);
    named(m_edtTrajectory, "edtTrajectory");
    m_edtTrajectory->setReadOnly(true);
    m_edtTrajectory->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->addWidget(m_edtTrajectory, 0, 2);
    grid->setColumnStretch(2, 1);
    m_btnBrowse = new QPushButton(tr("Browse..."), this);
    named(m_btnBrowse, "btnBrowse");
    grid->addWidget(m_btnBrowse, 0, 3);

    m_lbFormat = new QLabel(tr("Format Description:"), this);
    named(m_lbFormat, "lbFormatDescription");
    m_cmbFormat = new QComboBox(this);
    named(m_cmbFormat, "cmbFormat");
    m_btnChangeFormat = new QPushButton(tr("Change..."), this);
    named(m_btnChangeFormat, "btnChangeFormat");
    grid->addWidget(m_lbFormat, 1, 0);
    grid->addWidget(m_cmbFormat, 1, 2);
    grid->addWidget(m_btnChangeFormat, 1, 3);

    m_lbDate = new QLabel(tr("Start Date:"), this);
    named(m_lbDate, "lbTrajectoryDate");
    m_dteRef = new QDateEdit(this);
    named(m_dteRef, "dteTrajectoryRef");
    m_dteRef->setCalendarPopup(true);
    m_dteRef->setTimeSpec(Qt::UTC);
    m_dteRef->setDisplayFormat(QStringLiteral("ddd dd MMMM yyyy"));
    m_dteRef->setToolTip(tr("Specify the start of the week for formats that use time as second of the week"));
    m_btnLoadRef = new QToolButton(this);
    named(m_btnLoadRef, "btnLoadRef");
    m_btnLoadRef->setIcon(QIcon(QStringLiteral(":/images/Reverse.png")));
    m_btnLoadRef->setToolTip(tr("Load the reference date from the file time"));
    grid->addWidget(m_lbDate, 2, 0);
    grid->addWidget(m_dteRef, 2, 2);
    grid->addWidget(m_btnLoadRef, 2, 3);

    m_lbPeriodHeader = new QLabel(tr("Trajectory Period:"), this);
    named(m_lbPeriodHeader, "lbTrajectoryPeriodHeader");
    m_lbPeriod = new QLabel(QStringLiteral("1-1-2017 12:10 to 2-1-2017 14:10 UTC"), this);
    named(m_lbPeriod, "lbTrajectoryPeriod");
    grid->addWidget(m_lbPeriodHeader, 3, 0);
    grid->addWidget(m_lbPeriod, 3, 2, 1, 2);

    m_lbOffset = new QLabel(tr("Offset Location:"), this);
    named(m_lbOffset, "lbOffsetLocation");
    m_cmbOffset = new QComboBox(this);
    named(m_cmbOffset, "cmbOffsetLocation");
    grid->addWidget(m_lbOffset, 4, 0);
    grid->addWidget(m_cmbOffset, 4, 2);

    m_lbUpdateMode = new QLabel(tr("Update Mode:"), this);
    named(m_lbUpdateMode, "lbUpdateMode");
    m_cmbUseMode = new QComboBox(this);
    named(m_cmbUseMode, "cmbUseMode");
    grid->addWidget(m_lbUpdateMode, 5, 0);
    grid->addWidget(m_cmbUseMode, 5, 2);

    m_cbLimit = new QCheckBox(tr("Limit Update Rate:"), this);
    named(m_cbLimit, "cbLimitUpdateRate");
    m_cmbLimit = new QComboBox(this);
    named(m_cmbLimit, "cmbLimitUpdateRate");
    grid->addWidget(m_cbLimit, 6, 0);
    grid->addWidget(m_cmbLimit, 6, 2);

    m_cbTransform = new QCheckBox(tr("Apply Transform:"), this);
    named(m_cbTransform, "cbTransform");
    m_cmbTransform = new QComboBox(this);
    named(m_cmbTransform, "cmbTransform");
    m_cmbTransform->addItem(QStringLiteral("ITRF2014 -> ETRS89"));
    grid->addWidget(m_cbTransform, 7, 0);
    grid->addWidget(m_cmbTransform, 7, 2);
    grid->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 8, 2);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(-1, 0, -1, -1);
    m_btnEditor = new QPushButton(tr("Start Editor..."), this);
    named(m_btnEditor, "btnEditTrajectory");
    m_btnOverlap = new QPushButton(tr("Test Time Overlap..."), this);
    named(m_btnOverlap, "btnTestOverlap");
    m_lbHeightInfo = new QLabel(QStringLiteral("--"), this);
    named(m_lbHeightInfo, "lbHeightInfo");
    m_lbHeightInfo->setAlignment(Qt::AlignCenter);
    buttons->addWidget(m_btnEditor);
    buttons->addWidget(m_btnOverlap);
    buttons->addWidget(m_lbHeightInfo);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(buttons, 2, 0);

    setTabOrder(m_cbTrajectory, m_edtTrajectory);
    setTabOrder(m_edtTrajectory, m_btnBrowse);
    setTabOrder(m_btnBrowse, m_cmbFormat);
    setTabOrder(m_cmbFormat, m_btnChangeFormat);
    setTabOrder(m_btnChangeFormat, m_dteRef);
    setTabOrder(m_dteRef, m_btnLoadRef);
    setTabOrder(m_btnLoadRef, m_cmbOffset);
    setTabOrder(m_cmbOffset, m_cmbUseMode);
    setTabOrder(m_cmbUseMode, m_cbLimit);
    setTabOrder(m_cbLimit, m_cmbLimit);
    setTabOrder(m_cmbLimit, m_cbTransform);
    setTabOrder(m_cbTransform, m_cmbTransform);
    setTabOrder(m_cmbTransform, m_btnEditor);
    setTabOrder(m_btnEditor, m_btnOverlap);

    m_featureMask = 0xFFF;
    updateVisibility();
    m_dteRef->setDateTime(QDateTime(QDateTime::currentDateTimeUtc().date(), QTime(0, 0), Qt::UTC));

    connect(m_cbTrajectory, &QCheckBox::clicked, this, [this] {
        updateEnabled();
        emit selectionChanged();
    });
    connect(m_btnBrowse, &QPushButton::clicked, this, &TrajectoryWidget::browse);
    connect(m_btnLoadRef, &QToolButton::clicked, this, &TrajectoryWidget::loadReferenceDate);
    connect(m_dteRef, &QDateEdit::dateChanged, this, &TrajectoryWidget::refresh);
    connect(m_btnChangeFormat, &QPushButton::clicked, this, &TrajectoryWidget::changeFormats);
    connect(m_cmbFormat, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        refresh();
        emit selectionChanged();
    });
    connect(m_btnEditor, &QPushButton::clicked, this, &TrajectoryWidget::startEditor);
    connect(m_cbTransform, &QCheckBox::clicked, this, &TrajectoryWidget::updateEnabled);
    connect(m_cbLimit, &QCheckBox::clicked, this, &TrajectoryWidget::updateEnabled);
    connect(m_btnOverlap, &QPushButton::clicked, this, &TrajectoryWidget::testTimeOverlap);

    fillUpdateModes();
    for (int r : { 20, 25, 30, 35, 40, 50, 100 })
        m_cmbLimit->addItem(QStringLiteral("Max. ") + QString::number(r) + QStringLiteral(" Hz"), double(r));

    m_formats = std::make_unique<Decode::Fmt::FormatFileChoice>(16, m_cmbFormat);
    m_formats->load(QString(), false);
    updateEnabled();
}

TrajectoryWidget::~TrajectoryWidget() = default;

QString TrajectoryWidget::path() const
{
    return QDir::fromNativeSeparators(m_edtTrajectory->text());
}

const QStringList *TrajectoryWidget::rawFiles() const
{
    return m_rawFiles ? *m_rawFiles : nullptr;
}

double TrajectoryWidget::referenceSeconds() const
{
    return Util::secondsFromQDateTime(QDateTime(m_dteRef->date(), QTime(0, 0), Qt::UTC));
}

void TrajectoryWidget::refresh()
{
    readSummary();
    updatePeriod();
    updateVisibility();
    updateEnabled();
}

void TrajectoryWidget::readSummary()
{
    QVariantMap importSettings;
    if (const Decode::Fmt::FormatDef *format = m_formats->current())
        importSettings = format->toSettingsMap(QString());
    m_path = path();
    m_summary = Traject::readTrajectoryFileInfo(m_path, referenceSeconds(), importSettings);
}

void TrajectoryWidget::updatePeriod()
{
    if (m_summary.valid) {
        m_lbPeriod->setText(Util::qDateTimeFromSeconds(m_summary.startTime).toString(Qt::TextDate)
            + QStringLiteral(" to ")
            + Util::qDateTimeFromSeconds(m_summary.endTime).toString(Qt::TextDate));
    } else {
        m_lbPeriod->setText(QFileInfo(m_path).isFile() ? tr("<Error reading File>")
                                                         : tr("<No file selected>"));
    }
}

void TrajectoryWidget::fillUpdateModes()
{
    const QVariant remembered = m_cmbUseMode->currentData();
    const QSignalBlocker blocker(m_cmbUseMode);
    m_cmbUseMode->clear();
    const double span = std::abs(m_summary.endTime - m_summary.startTime);
    const QString positionRate = rateText(rate(m_summary.positionCount, span));
    const QString motionRate = rateText(rate(m_summary.motionCount, span));
    m_cmbUseMode->addItem(tr("Position Only") + positionRate, 1);
    if (!m_summary.valid || m_summary.motionCount != 0) {
        m_cmbUseMode->addItem(tr("Position") + positionRate + QStringLiteral(" + ") + tr("Motion")
                + motionRate, 2);
        m_cmbUseMode->addItem(tr("Motion Only") + motionRate, 3);
    }
    selectData(m_cmbUseMode, remembered);
}

void TrajectoryWidget::updateVisibility()
{
    const bool onOff = m_featureMask & FeatureOnOff;
    m_lbTrajectory->setVisible(!onOff);
    m_cbTrajectory->setVisible(onOff);
    if (!onOff) {
        m_cbTrajectory->setChecked(true);
        m_cbTrajectory->setEnabled(false);
    }
    m_btnEditor->setVisible(m_featureMask & FeatureEditorButtons);
    m_btnOverlap->setVisible(m_featureMask & FeatureEditorButtons);
    m_cmbUseMode->setVisible(m_featureMask & FeatureUpdateMode);
    m_lbUpdateMode->setVisible(m_featureMask & FeatureUpdateMode);
    m_lbHeightInfo->setVisible(m_lbHeightInfo->text() != QLatin1String("--"));
    fillUpdateModes();
    const bool reference = m_summary.valid && m_summary.relativeTimes;
    m_lbDate->setVisible(reference);
    m_dteRef->setVisible(reference);
    m_btnLoadRef->setVisible(reference);
    const bool offsets = m_cmbOffset->count() > 0 && m_summary.fileFormat != Traject::FormatTvl;
    m_lbOffset->setVisible(offsets);
    m_cmbOffset->setVisible(offsets);
    const bool ascii = m_summary.fileFormat == Traject::FormatUserAscii;
    m_cmbFormat->setVisible(ascii);
    m_lbFormat->setVisible(ascii);
    m_btnChangeFormat->setVisible(ascii);
    const bool transform = m_summary.fileFormat == Traject::FormatNrcanPpp;
    m_cbTransform->setVisible(transform);
    m_cmbTransform->setVisible(transform);
    const bool limit = (m_featureMask & FeatureRateLimit) && Traject::offersUpdateRateLimit(m_summary.fileFormat);
    m_cbLimit->setVisible(limit);
    m_cmbLimit->setVisible(limit);
    m_lbPeriod->setVisible(m_featureMask & FeaturePeriod);
    m_lbPeriodHeader->setVisible(m_featureMask & FeaturePeriod);
}

void TrajectoryWidget::updateEnabled()
{
    const bool on = m_cbTrajectory->isChecked();
    for (QWidget *w :
        std::initializer_list<QWidget *> { m_edtTrajectory, m_btnBrowse, m_lbDate, m_dteRef,
            m_btnLoadRef, m_cmbUseMode, m_cmbOffset, m_lbOffset, m_lbPeriodHeader, m_lbPeriod,
            m_lbUpdateMode, m_cmbFormat, m_lbFormat, m_btnChangeFormat, m_cbTransform, m_cbLimit })
        w->setEnabled(on);
    m_btnEditor->setEnabled(true);
    m_btnOverlap->setEnabled(on && m_summary.valid);
    m_cmbTransform->setEnabled(on && m_cbTransform->isChecked());
    m_cmbLimit->setEnabled(on && m_cbLimit->isChecked());
}

bool TrajectoryWidget::isValid() const
{
    return !m_cbTrajectory->isChecked() || (!m_path.isEmpty() && m_summary.valid);
}

void TrajectoryWidget::setSettings(const MbeProc::TrajectorySettings &settings, int featureMask)
{
    m_edtTrajectory->setText(QDir::toNativeSeparators(settings.file));
    m_cbTrajectory->setChecked(settings.mode != 0);
    {
        const QSignalBlocker b1(m_dteRef);
        const QSignalBlocker b2(m_cmbOffset);
        const QSignalBlocker b3(m_cmbUseMode);
        const QSignalBlocker b4(m_cmbLimit);
        m_dteRef->setDateTime(Util::qDateTimeFromSeconds(settings.referenceTime));
        selectData(m_cmbOffset, settings.offsetId);
        selectData(m_cmbUseMode, settings.mode);
        selectData(m_cmbLimit, settings.limitUpdateRate);
    }
    m_cbTransform->setChecked(settings.extraTransform != 0);
    m_cbLimit->setChecked(settings.limitUpdateRate != 0.0);
    Decode::Fmt::FormatDef format;
    format.fromSettingsMap(settings.importSettings, QString());
    {
        const QSignalBlocker blocker(m_cmbFormat);
        const int index = m_cmbFormat->findData(format.Description);
        m_cmbFormat->setCurrentIndex(index >= 0 ? index : 0);
    }
    m_featureMask = featureMask;
    refresh();
}

void TrajectoryWidget::setOffsetLocations(const SurveyConfig::OffsetLocationList &locations,
    int heightMode, const QString &configurationPath)
{
    m_locations = locations;
    m_configurationPath = configurationPath;
    const QVariant remembered = m_cmbOffset->count() > 0 ? m_cmbOffset->currentData() : QVariant(0);
    {
        const QSignalBlocker blocker(m_cmbOffset);
        m_cmbOffset->clear();
        for (const SurveyConfig::OffsetLocation &location : locations)
            m_cmbOffset->addItem(location.toDisplayString(2), location.getId());
        selectData(m_cmbOffset, remembered);
    }
    QString mode;
    switch (heightMode) {
    case 1: mode = tr("Only Position"); break;
    case 2: mode = tr("Position and Heave"); break;
    case 3: mode = tr("Use Height Sensors"); break;
    default: mode = QStringLiteral("????"); break;
    }
    m_lbHeightInfo->setText(tr("Height Mode:") + mode);
    updateVisibility();
}

MbeProc::TrajectorySettings TrajectoryWidget::getSettings() const
{
    MbeProc::TrajectorySettings settings;
    settings.file = path();
    if (!m_cbTrajectory->isChecked())
        settings.mode = 0;
    else
        settings.mode = (m_featureMask & FeatureUpdateMode) ? m_cmbUseMode->currentData().toInt() : 2;
    settings.referenceTime = m_summary.valid && m_summary.relativeTimes ? referenceSeconds() : 0.0;
    const SurveyConfig::OffsetLocation *location
        = SurveyConfig::findOffsetLocation(m_locations, m_cmbOffset->currentData().toInt());
    if (location && m_summary.fileFormat != Traject::FormatTvl) {
        settings.offsetId = location->getId();
        settings.offsetForward = location->getForward();
        settings.offsetStarboard = location->getStarboard();
        settings.offsetDown = location->getDown();
    } else {
        settings.offsetId = 0;
        settings.offsetForward = settings.offsetStarboard = settings.offsetDown = 0.0;
    }
    if (const Decode::Fmt::FormatDef *format = m_formats->current())
        settings.importSettings = format->toSettingsMap(QString());
    settings.extraTransform = m_cbTransform->isChecked() ? 1 : 0;
    settings.limitUpdateRate = (m_featureMask & FeatureRateLimit) && m_cbLimit->isChecked()
        ? m_cmbLimit->currentData().toDouble()
        : 0.0;
    return settings;
}

void TrajectoryWidget::browse()
{
    const qint32 format = Traject::formatFromFileName(m_edtTrajectory->text());
    QString selected = Traject::formatFileFilter(format, true);
    const QString file = QFileDialog::getOpenFileName(this, tr("Select Trajectory File"),
        m_edtTrajectory->text(), Traject::formatFileFilterString(true, true), &selected);
    if (file.isEmpty())
        return;
    m_edtTrajectory->setText(QDir::toNativeSeparators(file));
    refresh();
    if (!m_summary.valid)
        QMessageBox::critical(
            this, QString(), tr("A problem occured reading the selected file, please check the format."));
    if (m_summary.relativeTimes)
        loadReferenceDate();
    emit selectionChanged();
}

void TrajectoryWidget::loadReferenceDate()
{
    const QString file = path();
    if (!QFileInfo(file).isFile())
        return;
    const QDateTime week = Util::gpsWeekStart(Util::fileEarliestDateTime(file));
    m_dteRef->setDateTime(QDateTime(week.date(), QTime(0, 0), Qt::UTC));
    refresh();
}

void TrajectoryWidget::changeFormats()
{
    if (!m_formats->customise(true, this))
        return;
    refresh();
    emit selectionChanged();
}

void TrajectoryWidget::startEditor()
{
    const MbeProc::TrajectorySettings settings = getSettings();
    Traject::EditorStartup startup;
    startup.surveyConfig = m_configurationPath;
    startup.trajectoryFile = settings.mode != 0 ? settings.file : QString();
    if (const QStringList *files = rawFiles())
        startup.rawFiles = *files;
    // The start-up file is written first so that an editor started by hand finds it too; an
    // editor started with the file of before would open other files.
    QString error;
    const QString startupPath = Traject::EditorStartup::defaultPath();
    if (startupPath.isEmpty()) {
        QMessageBox::critical(this, tr("Velmora Editor"),
            tr("The editor's start-up settings were not saved: no folder of this account's own "
               "can be made in '%1' (is the disk full?)")
                .arg(QDir::toNativeSeparators(QDir::tempPath())));
        return;
    }
    if (!startup.writeTo(startupPath, &error)) {
        QMessageBox::critical(this, tr("Velmora Editor"),
            tr("The editor's start-up settings were not saved to '%1': %2")
                .arg(QDir::toNativeSeparators(startupPath), error));
        return;
    }
    const EditorProgram editor { QStringLiteral("Velmora"), m_editorFolder };
    if (!editor.exists()) {
        QMessageBox::critical(this, tr("Velmora Editor"),
            tr("The Velmora.exe program was not found in the program folder!"));
        return;
    }
    editor.start({ startupPath }, this, tr("Velmora Editor"),
        tr("The Velmora Editor is already running, are you sure you want to start another one?"));
}

void TrajectoryWidget::testTimeOverlap()
{
    const QStringList *files = rawFiles();
    if (!files)
        return;
    const MbeProc::TrajectorySettings settings = getSettings();
    if (settings.mode == 0)
        return;
    Traject::OverlapChecker checker(files, m_configurationPath);
    Util::ProgressDummy fallback;
    Util::IProgress *progress = AppUtil::beginProgressSimple(tr("Checking Time Overlaps..."), true);
    const int result = checker.check(settings.file, settings.referenceTime,
        settings.importSettings, progress ? *progress : static_cast<Util::IProgress &>(fallback));
    AppUtil::endProgress();
    if (result == Traject::OverlapChecker::ResultCancelled)
        return;
    DiaTimeOverlapReport dialog(result, checker.report(), this);
    dialog.exec();
}

} // namespace Tvl::ProcWidgets
