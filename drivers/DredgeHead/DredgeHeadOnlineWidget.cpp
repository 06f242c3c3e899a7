#include "drivers/DredgeHead/DredgeHeadOnlineWidget.h"

#include "util/TimeConversion.h"
#include "util/widgets/WidgetUtils.h"
#include "widgets/forms/QLineEditEx.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

using Tvl::Widgets::QLineEditEx;

namespace {

QLineEditEx *readOnlyField(const char *name, QWidget *parent)
{
    auto *field = new QLineEditEx(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    return field;
}

QString fixed2(const QVariant &value)
{
    return QString::number(value.toDouble(), 'f', 2);
}

} // namespace

DredgeHeadOnlineWidget::DredgeHeadOnlineWidget(QWidget *parent)
    : OnlineWidget(parent)
{
    setWindowTitle(tr("Dredge Head"));
    auto *layout = new QVBoxLayout(this);

    auto *multibeam = new QGroupBox(tr("Multibeam Data"), this);
    auto *form = new QFormLayout(multibeam);
    m_pingNumber = readOnlyField("edtPingNumber", multibeam);
    m_pingTime = readOnlyField("edtPingTime", multibeam);
    m_beamCount = readOnlyField("edtBeamBount", multibeam);
    form->addRow(tr("Ping Number:"), m_pingNumber);
    form->addRow(tr("Mean Ping Time:"), m_pingTime);
    form->addRow(tr("Beam Count:"), m_beamCount);
    layout->addWidget(multibeam);

    auto *heads = new QGroupBox(tr("Dredge Heads"), this);
    auto *headLayout = new QVBoxLayout(heads);
    m_heads = new QTableWidget(0, 4, heads);
    m_heads->setObjectName(QStringLiteral("tableDredgeHeads"));
    m_heads->setHorizontalHeaderLabels(
        { tr("Beams:"), tr("Across:"), tr("Max Height:"), tr("Mean Height:") });
    m_heads->setEditTriggers(QAbstractItemView::NoEditTriggers);
    headLayout->addWidget(m_heads);
    layout->addWidget(heads);
    Tvl::Util::installColumnResizer(m_heads);

    auto *output = new QGroupBox(tr("Output"), this);
    auto *outputLayout = new QVBoxLayout(output);
    m_output = readOnlyField("edtOutput", output);
    outputLayout->addWidget(m_output);
    layout->addWidget(output);
}

DredgeHeadOnlineWidget::~DredgeHeadOnlineWidget() = default;

void DredgeHeadOnlineWidget::applyConfiguration(int deviceId,
    const Tvl::SurveyConfig::Devices::sDriverSettings &, const QVariantMap &,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    m_deviceId = deviceId;
}

void DredgeHeadOnlineWidget::receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message)
{
    const QVariantMap &payload = message.payload();
    m_output->setText(payload.value(QStringLiteral("OutputMessage")).toString());
    qint32 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    Tvl::Util::splitSeconds(payload.value(QStringLiteral("Time")).toDouble(), year, month, day,
        hour, minute, second, millisecond);
    m_pingTime->setText(QString::asprintf(
        "%04d-%02d-%02d %02d:%02d:%02d.%03d", year, month, day, hour, minute, second, millisecond));
    m_beamCount->setText(
        QString::number(payload.value(QStringLiteral("TotalBeamCount")).toULongLong()));
    m_pingNumber->setText(
        QString::number(payload.value(QStringLiteral("CenterPingNumber")).toUInt()));

    m_heads->setRowCount(4);
    m_heads->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (int i = 0; i < 4; ++i) {
        const QString prefix = QStringLiteral("Head%1-").arg(i + 1);
        const auto value
            = [&](const char *key) { return payload.value(prefix + QLatin1String(key)); };
        const QString texts[] = {
            QStringLiteral("%1 (%2 despiked)")
                .arg(value("BeamCount").toInt())
                .arg(value("DespikeCount").toInt()),
            fixed2(value("Across")),
            fixed2(value("MaxZ")),
            fixed2(value("MeanZ")),
        };
        for (int column = 0; column < 4; ++column) {
            QTableWidgetItem *cell = m_heads->item(i, column);
            if (!cell) {
                cell = new QTableWidgetItem();
                m_heads->setItem(i, column, cell);
            }
            cell->setText(texts[column]);
        }
    }
    Tvl::Util::sendResizeEvent(m_heads);
}
