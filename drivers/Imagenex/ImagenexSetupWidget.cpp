#include "ImagenexSetupWidget.h"

#include "surveyconfig/DeviceDriverSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString messageTimeKey = QStringLiteral("UseMessageTimeTags");

} // namespace

ImagenexSetupWidget::ImagenexSetupWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ImagenexSetupWidget"));
    resize(685, 161);
    auto *outer = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Imagenex Decoding Options"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *grid = new QGridLayout(group);
    grid->setVerticalSpacing(20);
    m_useDecodedTime
        = new QCheckBox(tr("Use decoded time from message when available (e.g. GPGGA)."), group);
    m_useDecodedTime->setObjectName(QStringLiteral("cbUseDecodedTime"));
    m_useDecodedTime->setChecked(true);
    m_useDecodedTime->setToolTip(tr("Use this option if you would like to use the internal nmea "
                                    "message time tags. Only use when the DRX is UTC/PPS "
                                    "synchronised!"));
    auto *note = new QLabel(
        tr("Note: when disabled the Sensor Interface Relay (SIR) timetag is used."), group);
    note->setObjectName(QStringLiteral("label"));
    note->setIndent(30);
    grid->addWidget(m_useDecodedTime, 0, 0);
    grid->addWidget(note, 1, 0);
    outer->addWidget(group);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

ImagenexSetupWidget::~ImagenexSetupWidget() = default;

void ImagenexSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    m_useDecodedTime->setChecked(
        settings && settings->detailedSettings.value(messageTimeKey, false).toBool());
}

void ImagenexSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (settings) {
        settings->detailedSettings = { { messageTimeKey, m_useDecodedTime->isChecked() } };
    }
}
