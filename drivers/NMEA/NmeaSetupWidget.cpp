#include "NmeaSetupWidget.h"

#include "ui_NmeaSetupWidget.h"

#include "NmeaResources.h"

#include "decode/parsers/MessageIdOptions.h"
#include "decode/parsers/NMEAParser.h"
#include "surveyconfig/DeviceDriverSettings.h"

#include <QMessageBox>
#include <QSignalBlocker>

using Tvl::Decode::MessageIdOptions;
using Tvl::Decode::NMEAParser;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

struct SentenceChoice
{
    const char *text;
    qint32 id;
};

constexpr SentenceChoice positionChoices[] = {
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "<All>"), 0 },
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "GGA"), 10100 },
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "PTNL,GGK"), 10102 },
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "GGK"), 10103 },
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "GLL (no height)"), 10124 },
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "AAS90"), 10104 },
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "LLQ (projected)"), 10122 },
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "Novatel BestGpsPos"), 10117 },
};

constexpr SentenceChoice usblChoices[] = {
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "<All>"), 0 },
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "PSIMSSB (Kongsberg Hipap)"), 10118 },
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "PTSAX (iXblue Gaps)"), 10119 },
};

constexpr SentenceChoice motionChoices[] = {
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "<All>"), 0 },
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "iXblue TAH (PHOCT)"), 10109 },
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "PASHR"), 10113 },
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "PRDID"), 10120 },
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "Furuno $PFEC,GPatt"), 10125 },
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "TSS1"), 10110 },
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "PTNL,AVR"), 10116 },
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "GPVTG"), 10112 },
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "HDT"), 10105 },
};

constexpr SentenceChoice depthChoices[] = {
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "<All>"), 0 },
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "DBT"), 10108 },
    { QT_TRANSLATE_NOOP("NmeaSetupWidget", "DPT"), 10107 },
};

template <std::size_t N> void fill(QComboBox &combo, const SentenceChoice (&choices)[N])
{
    for (const SentenceChoice &choice : choices) {
        QString text = NmeaSetupWidget::tr(choice.text);
        // Such sentences are only decoded when chosen by name.
        if (!NMEAParser::hasTime(choice.id))
            text += NmeaSetupWidget::tr(" [No Timetag]");
        combo.addItem(text, choice.id);
    }
}

} // namespace

NmeaSetupWidget::NmeaSetupWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::NmeaSetupWidget>())
{
    registerNmeaResources();
    m_ui->setupUi(this);
    fillChoices();
    connect(m_ui->cmbMotion, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &NmeaSetupWidget::refreshSignInfo);
}

NmeaSetupWidget::~NmeaSetupWidget() = default;

void NmeaSetupWidget::fillChoices()
{
    fill(*m_ui->cmbPosition, positionChoices);
    fill(*m_ui->cmbUsbl, usblChoices);
    fill(*m_ui->cmbMotion, motionChoices);
    fill(*m_ui->cmbEchoSounder, depthChoices);
}

void NmeaSetupWidget::load(int deviceId, const sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    const QVariantMap detailed = settings ? settings->detailedSettings : QVariantMap();
    // Read as the decoder reads them, so that the form shows what it will do.
    const MessageIdOptions options = MessageIdOptions::fromSettings(detailed);

    {
        const QSignalBlocker blockMotion(m_ui->cmbMotion);
        selectId(*m_ui->cmbPosition, options.posMessageId);
        selectId(*m_ui->cmbMotion, options.motionMessageId);
        selectId(*m_ui->cmbEchoSounder, options.sbeMessageId);
        selectId(*m_ui->cmbUsbl, options.usblMessageId);
        m_ui->cbFillZeroPRH->setChecked(options.fillZeroPRH);
    }

    m_signs = NmeaSignCheck::forDevice(configuration, deviceId);
    refreshSignInfo();
}

void NmeaSetupWidget::store(sDriverSettings *settings)
{
    if (!settings)
        return;
    MessageIdOptions options;
    options.posMessageId = currentId(*m_ui->cmbPosition);
    options.motionMessageId = currentMotionId();
    options.sbeMessageId = currentId(*m_ui->cmbEchoSounder);
    options.usblMessageId = currentId(*m_ui->cmbUsbl);
    options.fillZeroPRH
        = m_ui->cbFillZeroPRH->isEnabledTo(this) && m_ui->cbFillZeroPRH->isChecked();

    QVariantMap detailed;
    options.toSettings(detailed);
    settings->detailedSettings = detailed;
}

void NmeaSetupWidget::validate(bool &bContinue)
{
    bContinue = true;
    const QString warning = m_signs.warningText(currentMotionId());
    if (!warning.isEmpty())
        QMessageBox::warning(this, tr("NMEA Setup"), warning, QMessageBox::Ok);
}

void NmeaSetupWidget::checkForAccept(bool *bContinue)
{
    bool accept = true;
    validate(accept);
    if (bContinue)
        *bContinue = accept;
}

void NmeaSetupWidget::refreshSignInfo()
{
    const qint32 motionId = currentMotionId();
    if (motionId == 0) {
        m_ui->lbMotionHeader->clear();
        m_ui->lbMotionSignInfo->clear();
    } else {
        m_ui->lbMotionHeader->setText(tr("Motion Format Convention:"));
        m_ui->lbMotionSignInfo->setText(NMEAParser::motionSignText(motionId));
    }
    const bool headingOnly = NMEAParser::carriesHeading(motionId);
    m_ui->cbFillZeroPRH->setEnabled(headingOnly);
    m_ui->cbFillZeroPRH->setVisible(headingOnly);
}

qint32 NmeaSetupWidget::currentMotionId() const
{
    return currentId(*m_ui->cmbMotion);
}

qint32 NmeaSetupWidget::currentId(const QComboBox &combo)
{
    // No current item stands for all sentences.
    return combo.currentData().toInt();
}

void NmeaSetupWidget::selectId(QComboBox &combo, qint32 id)
{
    combo.setCurrentIndex(combo.findData(id));
}
