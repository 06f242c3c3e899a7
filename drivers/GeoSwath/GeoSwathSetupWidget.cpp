#include "GeoSwathSetupWidget.h"

#include "drivers/forms/FormParts.h"

#include "GeoSwathResources.h"

#include "surveyconfig/DeviceDriverSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>

namespace {

const QString frequencyKey = QStringLiteral("ModelFrequency");
const QString positionTimeKey = QStringLiteral("DecodePosTimeFromGPS");
const QString heaveKey = QStringLiteral("DecodeHeave");
const QString waitKey = QStringLiteral("WaitForFirstSV");
constexpr int defaultFrequency = 250000;

using FormParts::selectData;

} // namespace

GeoSwathSetupWidget::GeoSwathSetupWidget(QWidget *parent)
    : QWidget(parent)
{
    registerGeoSwathResources();
    setObjectName(QStringLiteral("GeoSwathSetupWidget"));
    resize(390, 340);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Kongsberg.png")));
    setWindowTitle(tr("GeoSwath"));

    auto *outer = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("GeoSwath Decoding Properties"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QVBoxLayout(group);
    auto *note = new QLabel(
        tr("Please enter the correct frequency or else the decoded ranges will be wrong!"), group);
    note->setObjectName(QStringLiteral("label_2"));
    note->setWordWrap(true);
    groupLayout->addWidget(note);
    auto *grid = new QGridLayout;
    groupLayout->addLayout(grid);

    auto addRow = [&](int row, const QString &labelName, const QString &text,
                      const QString &boxName) {
        auto *label = new QLabel(text, group);
        label->setObjectName(labelName);
        auto *box = new QComboBox(group);
        box->setObjectName(boxName);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        return box;
    };
    m_frequency = addRow(0, QStringLiteral("label"), tr("Model Frequency:"), QStringLiteral("cmbFreq"));
    m_frequency->addItem(QStringLiteral("125 KHz"), 125000);
    m_frequency->addItem(QStringLiteral("250 KHz"), 250000);
    m_frequency->addItem(QStringLiteral("500 KHz"), 500000);
    m_positionTime
        = addRow(1, QStringLiteral("label_3"), tr("Decode Position Time:"), QStringLiteral("cmbPos"));
    m_positionTime->addItem(tr("Use GPS Time"), true);
    m_positionTime->addItem(tr("Use GeoSwath TimeTag"), false);
    m_heave = addRow(2, QStringLiteral("label_4"), tr("Decode Heave:"), QStringLiteral("cmbHeave"));
    m_heave->addItem(tr("Use Heave"), true);
    m_heave->addItem(tr("Do NOT use Heave (always zero)"), false);
    m_waitForSV = addRow(
        3, QStringLiteral("label_5"), tr("Wait for first miniSVS:"), QStringLiteral("cmbWaitSV"));
    m_waitForSV->addItem(tr("Only decode multibeam after miniSvs arrives"), true);
    m_waitForSV->addItem(tr("Always decode multibeam (not advised)"), false);

    outer->addWidget(group);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

GeoSwathSetupWidget::~GeoSwathSetupWidget() = default;

void GeoSwathSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    const QVariantMap detailed = settings ? settings->detailedSettings : QVariantMap();
    int frequency = detailed.value(frequencyKey).toInt();
    if (frequency == 0) {
        frequency = defaultFrequency;
    }
    selectData(m_frequency, frequency);
    selectData(m_positionTime, detailed.value(positionTimeKey, true).toBool());
    selectData(m_heave, detailed.value(heaveKey, true).toBool());
    selectData(m_waitForSV, detailed.value(waitKey, true).toBool());
}

void GeoSwathSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (!settings) {
        return;
    }
    settings->detailedSettings = {
        { frequencyKey, m_frequency->currentData().toInt() },
        { positionTimeKey, m_positionTime->currentData().toBool() },
        { heaveKey, m_heave->currentData().toBool() },
        { waitKey, m_waitForSV->currentData().toBool() },
    };
}
