#include "surveyconfig/widgets/widgetDevices.h"

#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/widgets/WidgetUtils.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

namespace {

QTableWidgetItem *readOnlyCell(const QString &text)
{
    auto *cell = new QTableWidgetItem(text);
    cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    return cell;
}

QString driverDisplayName(const QString &driverKey)
{
    const OrvixShared::DriverPlugin plugin(driverKey);
    if (!plugin.isValid())
        return QStringLiteral("????");
    return plugin.driverInterface()->getName();
}

} // namespace

widgetDevices::widgetDevices(SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : widgetBase(configuration, pageFlags, parent)
{
    setObjectName(QStringLiteral("widgetDevices"));
    auto *layout = new QGridLayout(this);
    auto *group = new QGroupBox(tr("Device Overview"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QVBoxLayout(group);
    m_table = new QTableWidget(group);
    m_table->setObjectName(QStringLiteral("tableDevices"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    groupLayout->addWidget(m_table);
    layout->addWidget(group, 0, 0, 1, 2);
    auto *note = new QLabel(tr("Note:Devices can be changed on their individual pages."), this);
    note->setObjectName(QStringLiteral("label"));
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note, 1, 0);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
    Util::installColumnResizer(m_table);
}

widgetDevices::~widgetDevices() = default;

QString widgetDevices::pageTitle()
{
    return tr("Devices");
}

void widgetDevices::setItem(ConfigBase *item)
{
    if (!item || item->getItemType() != ItemTypeDeviceCollection)
        return;
    const auto &devices = static_cast<Devices::DeviceCollection *>(item)->getDevices();
    m_table->clear();
    m_table->setColumnCount(3);
    m_table->setRowCount(static_cast<int>(devices.size()));
    m_table->setHorizontalHeaderLabels({ tr("Name"), tr("Driver"), tr("Port Properties") });
    m_table->horizontalHeader()->setStretchLastSection(true);
    int row = 0;
    // The map runs in ascending id.
    for (const auto &entry : devices) {
        const Devices::Device &device = entry.second;
        QString name = device.getName();
        if (!device.isEnabled())
            name += tr("[NOT ACTIVE]");
        QString port;
        const Devices::sPortProperties &properties = device.getPortProperties();
        if (properties.isSnoop()) {
            const auto source = devices.find(properties.primaryPortNumber());
            port = tr("Shared with ")
                + (source != devices.end() ? source->second.getName() : QStringLiteral("????"));
        } else {
            port = properties.toDisplayString();
        }
        m_table->setItem(row, 0, readOnlyCell(name));
        m_table->setItem(row, 1, readOnlyCell(driverDisplayName(device.getDriverName())));
        m_table->setItem(row, 2, readOnlyCell(port));
        ++row;
    }
}

} // namespace Tvl::SurveyConfigWidgets
