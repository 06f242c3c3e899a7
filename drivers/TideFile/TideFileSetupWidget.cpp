/*
 * Lets the user pick a tide file and the time zone of its times, and shows whether the file covers
 * the current time. load() and store() move the two choices between the controls and the settings
 * map. A scan reads the file with a temporary TideFileWorker, keeps its first and last time and
 * shows the result labels, which stay hidden until then. From there refreshStatus() compares the
 * clock with that range, once a second and whenever the time zone changes, without reading the
 * file again.
 */
#include "drivers/TideFile/TideFileSetupWidget.h"

#include "drivers/TideFile/TideFileSettings.h"
#include "drivers/TideFile/TideFileWorker.h"

#include "acquisition/timing/ClockAccess.h"
#include "decode/tide/TideReader.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "util/widgets/WidgetUtils.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeZone>
#include <QVBoxLayout>

#include <cmath>
#include <map>

namespace {

const QString invalidFile = QStringLiteral("<invalid file>");

// Formatted as UTC so that a time appears as the file has it, without the computer's own zone
// shifting it. Rounding keeps a double that lies just below a millisecond from showing one too
// few.
QString recordText(const TideFileWorker::Record &record)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(record.time * 1000.0)), Qt::UTC)
               .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
        + QStringLiteral(" Value:") + QString::number(record.value, 'f', 2);
}

} // namespace

TideFileSetupWidget::TideFileSetupWidget(QWidget *parent)
    : QWidget(parent)
    , m_fileName(new QLineEdit(this))
    , m_utcOffset(new QComboBox(this))
    , m_firstRecordTitle(new QLabel(tr("First Record:"), this))
    , m_firstRecord(new QLabel(this))
    , m_lastRecordTitle(new QLabel(tr("Last Record:"), this))
    , m_lastRecord(new QLabel(this))
    , m_recordCountTitle(new QLabel(tr("Record Count:"), this))
    , m_recordCount(new QLabel(this))
    , m_statusTitle(new QLabel(tr("Status:"), this))
    , m_status(new QLabel(tr("No Data"), this))
{
    setWindowTitle(tr("Tide File"));
    auto *group = new QGroupBox(tr("Tide File"), this);
    auto *grid = new QGridLayout(group);
    // The object names are how the tests find these controls with findChild(), so renaming one
    // breaks them.
    m_fileName->setObjectName(QStringLiteral("edtFileName"));
    m_fileName->setReadOnly(true);
    auto *browseButton = new QPushButton(QStringLiteral("..."), group);
    browseButton->setObjectName(QStringLiteral("btnBrowse"));
    m_utcOffset->setObjectName(QStringLiteral("cmbUTCOffset"));
    m_utcOffset->setEditable(false);
    m_utcOffset->setMaxVisibleItems(25);
    // Filled before currentIndexChanged is connected below, so the first entry becoming current
    // does not call refreshStatus() on a half-built widget.
    for (const auto &[offset, name] : timeZoneOffsets())
        m_utcOffset->addItem(name, offset);
    auto *scanButton = new QPushButton(tr("Scan Tide Info"), group);
    scanButton->setObjectName(QStringLiteral("btnScanFileInfo"));
    m_status->setObjectName(QStringLiteral("lbStatus"));
    m_recordCount->setObjectName(QStringLiteral("lbRecordCount"));
    m_firstRecord->setObjectName(QStringLiteral("lbFirstRecord"));
    m_lastRecord->setObjectName(QStringLiteral("lbLastRecord"));

    grid->addWidget(new QLabel(tr("File:"), group), 0, 0);
    grid->addWidget(m_fileName, 0, 1);
    grid->addWidget(browseButton, 0, 2);
    grid->addWidget(new QLabel(tr("Time Zone:"), group), 1, 0);
    grid->addWidget(m_utcOffset, 1, 1, 1, 2);
    grid->addWidget(m_firstRecordTitle, 2, 0);
    grid->addWidget(m_firstRecord, 2, 1, 1, 2);
    grid->addWidget(m_lastRecordTitle, 3, 0);
    grid->addWidget(m_lastRecord, 3, 1, 1, 2);
    grid->addWidget(m_recordCountTitle, 4, 0);
    grid->addWidget(m_recordCount, 4, 1, 1, 2);
    grid->addWidget(m_statusTitle, 5, 0);
    grid->addWidget(m_status, 5, 1, 1, 2);
    grid->addWidget(scanButton, 6, 1, 1, 2, Qt::AlignRight);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();

    connect(browseButton, &QPushButton::clicked, this, &TideFileSetupWidget::browse);
    connect(scanButton, &QPushButton::clicked, this, &TideFileSetupWidget::scanFileInfo);
    connect(m_utcOffset, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &TideFileSetupWidget::refreshStatus);
    // The clock moves on while the dialog is open, so a file that was in range can run out; the
    // timer keeps the text current.
    connect(&m_statusTimer, &QTimer::timeout, this, &TideFileSetupWidget::refreshStatus);
    m_statusTimer.start(1000);
    showInfo(false);
}

TideFileSetupWidget::~TideFileSetupWidget() = default;

// Many zones share an offset, so the map keeps one entry per offset, the first zone met, and its
// key order gives the ascending list. Standard time is used, so a zone now on summer time is still
// listed under its winter offset.
QList<std::pair<int, QString>> TideFileSetupWidget::timeZoneOffsets()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::map<int, QString> byOffset;
    for (const QByteArray &id : QTimeZone::availableTimeZoneIds()) {
        const QTimeZone zone(id);
        const int offset = zone.standardTimeOffset(now);
        if (byOffset.count(offset) == 0)
            byOffset[offset]
                = zone.displayName(QTimeZone::StandardTime, QTimeZone::OffsetName, QLocale());
    }
    QList<std::pair<int, QString>> offsets;
    for (const auto &entry : byOffset)
        offsets.append(entry);
    return offsets;
}

void TideFileSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    // Without settings the controls show the defaults: no file name and offset 0.
    TideFileSettings tide;
    if (settings)
        tide.fromSettingsMap(settings->detailedSettings);
    m_fileName->setText(tide.fileName);
    // An offset that is not in the list gives index -1, which leaves nothing selected;
    // selectedOffset() then answers 0.
    m_utcOffset->setCurrentIndex(m_utcOffset->findData(tide.utcTimeOffset));
    showInfo(false);
}

void TideFileSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (!settings)
        return;
    TideFileSettings tide;
    tide.fileName = m_fileName->text();
    tide.utcTimeOffset = selectedOffset();
    // Replaces the whole map, so keys other than the four of TideFileSettings do not survive.
    settings->detailedSettings = tide.toSettingsMap();
}

void TideFileSetupWidget::setFileName(const QString &fileName)
{
    m_fileName->setText(fileName);
    // The times kept from the last scan belong to the previous file, so they no longer count and
    // the labels are hidden until the next scan.
    m_scanValid = false;
    showInfo(false);
}

void TideFileSetupWidget::browse()
{
    // The filter is passed by address: the dialog starts with the one used last and writes back
    // the user's choice. A cancelled dialog returns an empty name, and the current file stays.
    const QString chosen = QFileDialog::getOpenFileName(this, tr("Select a Tide File"),
        m_fileName->text(), Tvl::Decode::Tide::TideReader::fileFilter(), &m_selectedFilter);
    if (!chosen.isEmpty())
        setFileName(chosen);
}

void TideFileSetupWidget::scanFileInfo()
{
    TideFileWorker scanner;
    {
        const Tvl::Util::WaitCursor wait;
        // Offset 0 keeps the times as they stand in the file. The time zone is applied to the
        // clock in refreshStatus() instead, so choosing another zone needs no new scan.
        m_scanValid = scanner.loadTideFile(m_fileName->text(), 0);
    }
    m_scanError = scanner.loadError();
    if (m_scanValid) {
        m_firstTime = scanner.recordAt(true).time;
        m_lastTime = scanner.recordAt(false).time;
        m_firstRecord->setText(recordText(scanner.recordAt(true)));
        m_lastRecord->setText(recordText(scanner.recordAt(false)));
        m_recordCount->setText(QString::number(scanner.records().size()));
    } else {
        m_firstRecord->setText(invalidFile);
        m_lastRecord->setText(invalidFile);
        m_recordCount->setText(invalidFile);
    }
    // The labels have to be shown first, because refreshStatus() does nothing while the status
    // label is hidden.
    showInfo(true);
    refreshStatus();
}

void TideFileSetupWidget::refreshStatus()
{
    // isHidden() tells only whether the label itself was hidden, so this works even when the
    // surrounding window is not on screen.
    if (m_status->isHidden())
        return;
    if (!m_scanValid) {
        m_status->setText(m_scanError.isEmpty() ? invalidFile : m_scanError);
        return;
    }
    const double now = Tvl::OrvixShared::currentClockTime();
    // Moves the clock into the file's time zone. With a file from 13:00 to 13:20 and an offset of
    // 3600, 12:10 UTC becomes 13:10 and is inside; with offset 0 it would be reported as too new.
    // Both ends of the range count as inside.
    const double local = now + selectedOffset();
    if (local < m_firstTime)
        m_status->setText(tr("ERROR - file too new, check time zone"));
    else if (local > m_lastTime)
        m_status->setText(tr("ERROR - file too old, check time zone"));
    else
        m_status->setText(tr("OK - Actual UTC time (%1) inside file range")
                              .arg(QDateTime::fromMSecsSinceEpoch(qint64(now * 1000.0), Qt::UTC)
                                       .toString(QStringLiteral("hh:mm:ss"))));
}

void TideFileSetupWidget::showInfo(bool visible)
{
    for (QLabel *label : { m_firstRecordTitle, m_firstRecord, m_lastRecordTitle, m_lastRecord,
             m_recordCountTitle, m_recordCount, m_statusTitle, m_status })
        label->setVisible(visible);
}

int TideFileSetupWidget::selectedOffset() const
{
    return m_utcOffset->currentIndex() < 0 ? 0 : m_utcOffset->currentData().toInt();
}
