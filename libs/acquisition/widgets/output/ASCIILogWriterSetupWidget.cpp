#include "acquisition/widgets/output/ASCIILogWriterSetupWidget.h"

#include "decode/formats/ConfigLinkProviderSC.h"
#include "decode/widgets/streams/SetupStreamDefsWidget.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace Tvl::OrvixShared {

namespace {

struct Choice
{
    const char *text;
    int value;
};

constexpr Choice modeChoices[] = {
    { QT_TRANSLATE_NOOP("Tvl::OrvixShared::ASCIILogWriterSetupWidget", "Logging Not Used"), 0 },
    { QT_TRANSLATE_NOOP("Tvl::OrvixShared::ASCIILogWriterSetupWidget", "Follow Logging of TvlRaw/Res"), 1 },
    { QT_TRANSLATE_NOOP("Tvl::OrvixShared::ASCIILogWriterSetupWidget", "Log/Append to a Single File"), 2 },
    { QT_TRANSLATE_NOOP("Tvl::OrvixShared::ASCIILogWriterSetupWidget", "Period Based Logging"), 3 },
};

constexpr Choice periodChoices[] = {
    { QT_TRANSLATE_NOOP("Tvl::OrvixShared::ASCIILogWriterSetupWidget", "Every 5 minutes"), 300 },
    { QT_TRANSLATE_NOOP("Tvl::OrvixShared::ASCIILogWriterSetupWidget", "Every 10 minutes"), 600 },
    { QT_TRANSLATE_NOOP("Tvl::OrvixShared::ASCIILogWriterSetupWidget", "Every 20 minutes"), 1200 },
    { QT_TRANSLATE_NOOP("Tvl::OrvixShared::ASCIILogWriterSetupWidget", "Every hour"), 3600 },
    { QT_TRANSLATE_NOOP("Tvl::OrvixShared::ASCIILogWriterSetupWidget", "Every 2 hours"), 7200 },
    { QT_TRANSLATE_NOOP("Tvl::OrvixShared::ASCIILogWriterSetupWidget", "Every 6 hours"), 21600 },
    { QT_TRANSLATE_NOOP("Tvl::OrvixShared::ASCIILogWriterSetupWidget", "Every 12 hours"), 43200 },
    { QT_TRANSLATE_NOOP("Tvl::OrvixShared::ASCIILogWriterSetupWidget", "Every day"), 86400 },
    { QT_TRANSLATE_NOOP("Tvl::OrvixShared::ASCIILogWriterSetupWidget", "Every week"), 604800 },
};

template <size_t N>
void fill(QComboBox *combo, const Choice (&choices)[N])
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const Choice &choice : choices)
        combo->addItem(ASCIILogWriterSetupWidget::tr(choice.text), choice.value);
}

QLabel *label(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

} // namespace

ASCIILogWriterSetupWidget::ASCIILogWriterSetupWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ASCIILoggerSetupWidget"));
    setWindowTitle(tr("ASCIILoggerSetupWidget"));

    auto *general = new QGroupBox(tr("General Setup"), this);
    general->setObjectName(QStringLiteral("gbASCIILogCreation"));
    m_cmbMode = new QComboBox(general);
    m_cmbMode->setObjectName(QStringLiteral("cmbASCIILogMode"));
    m_lblFile = label(tr("File:"), general);
    m_edtFile = new QLineEdit(general);
    m_edtFile->setObjectName(QStringLiteral("edtASCIILogFile"));
    m_edtFile->setReadOnly(true);
    m_btnBrowse = new QToolButton(general);
    m_btnBrowse->setObjectName(QStringLiteral("btnBrowseASCIILog"));
    m_btnBrowse->setText(QStringLiteral("..."));
    m_lblPrefix = label(tr("File Prefix:"), general);
    m_edtPrefix = new QLineEdit(general);
    m_edtPrefix->setObjectName(QStringLiteral("edtASCIILogPrefix"));
    m_lblPeriod = label(tr("Split Period:"), general);
    m_cmbPeriod = new QComboBox(general);
    m_cmbPeriod->setObjectName(QStringLiteral("cmbPeriod"));
    m_cmbPeriodUTC = new QComboBox(general);
    m_cmbPeriodUTC->setObjectName(QStringLiteral("cmbPeriodUTC"));
    m_cbOnlyWhenRecording = new QCheckBox(tr("Log only when Recording"), general);
    m_cbOnlyWhenRecording->setObjectName(QStringLiteral("cbASCIILogOnlyWhenRecording"));
    m_cbOnlyWhenRecording->setToolTip(
        tr("Check whne only logging when recording, uncheck is always logging"));
    m_cbWriteHeader = new QCheckBox(tr("Write Stream Definition to start of File"), general);
    m_cbWriteHeader->setObjectName(QStringLiteral("cbWriteHeadertoASCIILog"));
    m_cbWriteHeader->setChecked(true);

    auto *grid = new QGridLayout(general);
    grid->addWidget(label(tr("Mode:"), general), 0, 0);
    grid->addWidget(m_cmbMode, 0, 1, 1, 2);
    grid->addWidget(m_lblFile, 1, 0);
    grid->addWidget(m_edtFile, 1, 1);
    grid->addWidget(m_btnBrowse, 1, 2);
    grid->addWidget(m_lblPrefix, 2, 0);
    grid->addWidget(m_edtPrefix, 2, 1, 1, 2);
    grid->addWidget(m_lblPeriod, 3, 0);
    grid->addWidget(m_cmbPeriod, 3, 1);
    grid->addWidget(m_cmbPeriodUTC, 3, 2);
    grid->addWidget(m_cbOnlyWhenRecording, 4, 0, 1, 3);
    grid->addWidget(m_cbWriteHeader, 5, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    m_gbStreams = new QGroupBox(tr("Log Stream Definition"), this);
    m_gbStreams->setObjectName(QStringLiteral("gbASCIILogStreams"));
    m_streams = new AppWidgets::SetupStreamDefsWidget(m_gbStreams);
    m_streams->setObjectName(QStringLiteral("widgetASCIILogSetup"));
    auto *streamLayout = new QVBoxLayout(m_gbStreams);
    streamLayout->addWidget(m_streams);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(m_gbStreams, 1);

    connect(m_cmbMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ASCIILogWriterSetupWidget::updateVisibility);
    connect(m_btnBrowse, &QToolButton::clicked, this, &ASCIILogWriterSetupWidget::chooseFile);
}

ASCIILogWriterSetupWidget::~ASCIILogWriterSetupWidget() = default;

void ASCIILogWriterSetupWidget::load(
    const ASCIILogWriterSetup &setup, const SurveyConfig::SurveyConfiguration &configuration)
{
    fill(m_cmbMode, modeChoices);
    {
        const QSignalBlocker blocker(m_cmbMode);
        m_cmbMode->setCurrentIndex(m_cmbMode->findData(setup.Mode));
    }
    fill(m_cmbPeriod, periodChoices);
    {
        const QSignalBlocker blocker(m_cmbPeriod);
        m_cmbPeriod->setCurrentIndex(
            qMax(m_cmbPeriod->findData(setup.periodBased.PeriodBasedTimePeriod), 0));
    }
    {
        const QSignalBlocker blocker(m_cmbPeriodUTC);
        m_cmbPeriodUTC->clear();
        m_cmbPeriodUTC->addItem(tr("Local Time"), false);
        m_cmbPeriodUTC->addItem(tr("UTC Time"), true);
        m_cmbPeriodUTC->setCurrentIndex(setup.periodBased.PeriodBasedUseUTC ? 1 : 0);
    }
    m_edtPrefix->setText(setup.periodBased.PeriodBasedFilenamePrefix);
    m_edtFile->setText(setup.UserDefFile);
    m_cbWriteHeader->setChecked(setup.WriteHeader);
    m_cbOnlyWhenRecording->setChecked(setup.LogOnlyWhenRecording);

    const Decode::Fmt::ConfigLinkProvider_Ptr provider =
        std::make_shared<Decode::Fmt::ConfigLinkProviderSC>(configuration);
    m_streams->setStreamDefinitions(provider, setup.streamDefs);
    updateVisibility();
}

ASCIILogWriterSetup ASCIILogWriterSetupWidget::setup() const
{
    ASCIILogWriterSetup setup;
    setup.Mode = currentMode();
    setup.WriteHeader = m_cbWriteHeader->isChecked();
    setup.LogOnlyWhenRecording = m_cbOnlyWhenRecording->isChecked();
    setup.UserDefFile = m_edtFile->text();
    if (m_cmbPeriod->currentIndex() >= 0)
        setup.periodBased.PeriodBasedTimePeriod = m_cmbPeriod->currentData().toInt();
    if (m_cmbPeriodUTC->currentIndex() >= 0)
        setup.periodBased.PeriodBasedUseUTC = m_cmbPeriodUTC->currentData().toBool();
    setup.periodBased.PeriodBasedFilenamePrefix = m_edtPrefix->text();
    setup.periodBased.PeriodBasedDateTimeFormat = QStringLiteral("yyyyMMdd_hhmm");
    setup.streamDefs = m_streams->streamDefinitions();
    return setup;
}

QString ASCIILogWriterSetupWidget::validate() const
{
    const ASCIILogWriterSetup edited = setup();
    if (edited.Mode == ASCIILogWriterSetup::ModeSingleFile && edited.UserDefFile.isEmpty())
        return tr("Please enter an ASCII log file name.");
    return {};
}

qint32 ASCIILogWriterSetupWidget::currentMode() const
{
    return m_cmbMode->currentIndex() < 0 ? 0 : m_cmbMode->currentData().toInt();
}

void ASCIILogWriterSetupWidget::updateVisibility()
{
    const qint32 mode = currentMode();
    const bool singleFile = mode == ASCIILogWriterSetup::ModeSingleFile;
    const bool periodBased = mode == ASCIILogWriterSetup::ModePeriodBased;
    for (QWidget *w : { static_cast<QWidget *>(m_lblFile), static_cast<QWidget *>(m_edtFile),
             static_cast<QWidget *>(m_btnBrowse) })
        w->setVisible(singleFile);
    for (QWidget *w : { static_cast<QWidget *>(m_lblPrefix), static_cast<QWidget *>(m_edtPrefix),
             static_cast<QWidget *>(m_lblPeriod), static_cast<QWidget *>(m_cmbPeriod),
             static_cast<QWidget *>(m_cmbPeriodUTC) })
        w->setVisible(periodBased);
    m_cbOnlyWhenRecording->setVisible(singleFile || periodBased);
    m_cbWriteHeader->setVisible(mode >= ASCIILogWriterSetup::ModeFollowLogging
        && mode <= ASCIILogWriterSetup::ModePeriodBased);
    m_gbStreams->setEnabled(mode >= ASCIILogWriterSetup::ModeFollowLogging
        && mode <= ASCIILogWriterSetup::ModePeriodBased);
}

void ASCIILogWriterSetupWidget::chooseFile()
{
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Select ASCII Log File"),
        m_edtFile->text(), tr("ASCII Log File (*.log)"), nullptr, QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty())
        m_edtFile->setText(chosen);
}

} // namespace Tvl::OrvixShared
