#include "drivers/ManualInput/ManualInputOnlineWidget.h"

#include "decode/decoders/ObservationItemGroups.h"
#include "decode/formats/ItemKinds.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemObservations.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "util/TimeConversion.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

#include <map>

namespace {

constexpr int textValue = 10;
constexpr int unitAngle = 300;
const char *itemTypeProperty = "ItemType";

bool isText(qint32 obsType)
{
    return Tvl::OrvixShared::ItFmt::valueTypeOfItem(obsType) == textValue;
}

} // namespace

ManualInputOnlineWidget::ManualInputOnlineWidget(QWidget *parent)
    : OnlineWidget(parent)
    , m_table(new QTableWidget(this))
    , m_status(new QLabel(tr("<Status>"), this))
    , m_apply(new QPushButton(tr("Apply"), this))
{
    setWindowTitle(tr("Manual Input"));
    resize(629, 258);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto *input = new QGroupBox(tr("Input"), this);
    auto *inputLayout = new QVBoxLayout(input);
    inputLayout->addWidget(m_table);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setColumnCount(2);
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_status->setObjectName(QStringLiteral("lbStatus"));
    m_apply->setObjectName(QStringLiteral("btnApply"));
    grid->addWidget(input, 0, 0, 1, 3);
    grid->addWidget(m_status, 1, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
    grid->addWidget(m_apply, 1, 2);
    setMinimumHeight(25);
    m_apply->setEnabled(false);

    connect(m_table, &QTableWidget::itemChanged, this, &ManualInputOnlineWidget::cellEdited);
    connect(m_apply, &QPushButton::clicked, this, [this] {
        m_apply->setEnabled(false);
        sendValues();
    });
}

ManualInputOnlineWidget::~ManualInputOnlineWidget() = default;

int ManualInputOnlineWidget::decimalsOf(qint32 obsType)
{
    // Two decimals of a degree are over half a kilometre.
    return Tvl::Decode::unitGroupOfItemType(obsType) == unitAngle ? 8 : 2;
}

void ManualInputOnlineWidget::applyConfiguration(int deviceId,
    const Tvl::SurveyConfig::Devices::sDriverSettings &settings, const QVariantMap &onlineSettings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    m_deviceId = deviceId;
    m_settings.setValuesFromVariantMap(onlineSettings);
    m_settings.fromSettingsMap(settings.detailedSettings);

    const auto systems = configuration.getSystemsByDevice(deviceId);
    std::map<int32_t, int> slotUse;
    for (const auto &system : systems)
        ++slotUse[system->getSlotId()];
    bool prefixNames = false;
    for (const auto &use : slotUse)
        prefixNames = prefixNames || use.second > 1;

    m_items.clear();
    for (const auto &system : systems) {
        if (const auto *positioning
            = dynamic_cast<const Tvl::SurveyConfig::SystemPositioning *>(system.get()))
            m_gridCoordinates = positioning->isGridCoordinates();
        const auto *withObservations
            = dynamic_cast<const Tvl::SurveyConfig::SystemObservations *>(system.get());
        if (!withObservations)
            continue;
        for (const auto &observation : withObservations->getObservations()) {
            const int type = observation.getObsType();
            if (!observation.isEnabled() || !Tvl::Decode::isManualInputType(type)
                || m_settings.hiddenItems.count(type))
                continue;
            Tvl::SurveyConfig::ObservationDef row = observation;
            row.setSlotId(system->getSlotId());
            if (prefixNames)
                row.setName(system->getName() + QLatin1Char(' ') + observation.getName());
            m_items.append(row);
        }
    }
    m_apply->setVisible(m_settings.useApplyButton);
    rebuildTable();
    sendValues();
}

bool ManualInputOnlineWidget::rowUsesSelection(int row) const
{
    if (row == 0)
        return m_settings.useValueComboBox1;
    if (row == 1)
        return m_settings.useValueComboBox2;
    return m_settings.useValueComboBoxOthers;
}

const ManualInputSettings::ValueList &ManualInputOnlineWidget::rowList(int row) const
{
    if (row == 0)
        return m_settings.valueList1;
    if (row == 1)
        return m_settings.valueList2;
    return m_settings.valueListOthers;
}

QComboBox *ManualInputOnlineWidget::selectionFor(int row, qint32 obsType, const QString &valueText)
{
    auto *combo = new QComboBox(m_table);
    combo->setProperty(itemTypeProperty, obsType);
    const ManualInputSettings::ValueList &list = rowList(row);
    for (auto it = list.cbegin(); it != list.cend(); ++it)
        combo->addItem(it.value(), it.key());
    bool isNumber = false;
    const double value = valueText.toDouble(&isNumber);
    const int match = isNumber ? combo->findData(value) : -1;
    combo->setCurrentIndex(match > 0 ? match : 0);
    if (row == 0) {
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
            follow(index);
            changed();
        });
    } else if (row == 1 && m_settings.value2FollowsValue1) {
        combo->setEnabled(false);
    } else {
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ManualInputOnlineWidget::changed);
    }
    return combo;
}

void ManualInputOnlineWidget::rebuildTable()
{
    const QSignalBlocker blocker(m_table);
    m_table->clear();
    m_table->horizontalHeader()->setVisible(!(m_settings.useValueComboBox1
        || m_settings.useValueComboBox2 || m_settings.useValueComboBoxOthers));
    if (m_settings.fontHeight != 0) {
        QFont font = m_table->font();
        font.setPointSize(m_settings.fontHeight);
        m_table->setFont(font);
    }
    m_table->setRowCount(m_items.size());
    m_table->setHorizontalHeaderLabels({ tr("Observation"), tr("Value") });
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (int row = 0; row < m_items.size(); ++row) {
        const auto &item = m_items[row];
        const qint32 type = item.getObsType();
        auto *name = new QTableWidgetItem(item.getName() + QLatin1Char(' '));
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_table->setItem(row, 0, name);
        QString text = m_settings.valueText(item.getSlotId(), type);
        if (text.isEmpty())
            text = isText(type) ? QStringLiteral("Unknown") : QStringLiteral("0.00");
        if (rowUsesSelection(row)) {
            m_table->setCellWidget(row, 1, selectionFor(row, type, text));
        } else {
            auto *value = new QTableWidgetItem(text);
            value->setData(TypeRole, type);
            value->setData(NumericRole, !isText(type));
            value->setData(AcceptedTextRole, text);
            m_table->setItem(row, 1, value);
        }
    }
    m_table->resizeRowsToContents();
}

void ManualInputOnlineWidget::follow(int index)
{
    if (!m_settings.value2FollowsValue1 || m_table->rowCount() < 2)
        return;
    auto *second = qobject_cast<QComboBox *>(m_table->cellWidget(1, 1));
    if (!second)
        return;
    const QSignalBlocker blocker(second);
    second->setCurrentIndex(std::min(index, second->count() - 1));
}

void ManualInputOnlineWidget::changed()
{
    if (m_settings.useApplyButton)
        m_apply->setEnabled(true);
    else
        sendValues();
}

void ManualInputOnlineWidget::cellEdited(QTableWidgetItem *item)
{
    if (!item || item->column() != 1)
        return;
    const QSignalBlocker blocker(m_table);
    if (item->data(NumericRole).toBool()) {
        bool isNumber = false;
        const double value = item->text().trimmed().toDouble(&isNumber);
        if (!isNumber) {
            // Not a number: the cell keeps its last value rather than publishing zero.
            item->setText(item->data(AcceptedTextRole).toString());
            return;
        }
        item->setText(QString::number(value, 'f', decimalsOf(item->data(TypeRole).toInt())));
    } else if (item->text().isEmpty()) {
        item->setText(QStringLiteral("?"));
    }
    item->setData(AcceptedTextRole, item->text());
    changed();
}

void ManualInputOnlineWidget::sendValues()
{
    Tvl::Decode::ObservationSlotMap values;
    for (int row = 0; row < m_table->rowCount() && row < m_items.size(); ++row) {
        const qint32 slot = m_items[row].getSlotId();
        auto *combo = qobject_cast<QComboBox *>(m_table->cellWidget(row, 1));
        if (rowUsesSelection(row) && combo) {
            values[{ slot, combo->property(itemTypeProperty).toInt() }]
                = combo->currentData().toString();
        } else if (const QTableWidgetItem *cell = m_table->item(row, 1)) {
            values[{ slot, cell->data(TypeRole).toInt() }] = cell->text();
        }
    }
    m_settings.values = values;
    Tvl::OrvixShared::DriverMessage message(m_deviceId);
    message.payload() = Tvl::Decode::observationsToVariantMap(values);
    emit sendWorkerMessage(message);
}

void ManualInputOnlineWidget::receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message)
{
    const QVariantMap &payload = message.payload();
    const QDateTime time
        = Tvl::Util::qDateTimeFromSeconds(payload.value(QStringLiteral("TX"), 0.0).toDouble());
    const bool online = payload.value(QStringLiteral("ONLINE"), false).toBool();
    if (!online || time.isNull())
        m_status->setText(tr("<offline>"));
    else
        m_status->setText(tr("Last Update:") + time.toString(QStringLiteral("HH:mm:ss.zzz")));
    if (payload.value(QStringLiteral("WORKER_INIT")).toBool())
        sendValues();
}

QVariantMap ManualInputOnlineWidget::getOnlineSettings() const
{
    return m_settings.valuesToVariantMap();
}
