#include "modules/alerts/DiaAlertSetup.h"

#include "modules/alerts/AlertFactory.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "util/widgets/WidgetUtils.h"
#include "util/NumberText.h"
#include "widgets/grid/GridCtrl.h"
#include "widgets/grid/GridCtrlModel.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>

#include <algorithm>

using Tvl::SurveyConfig::AlertDef;
using Tvl::SurveyConfig::AlertSetup;

namespace {

enum Column { ColActive, ColType, ColItem, ColLower, ColUpper };

const QString settingsGroup = QStringLiteral("DiaAlertSetup");

QString limitText(double value)
{
    return Tvl::Util::numberTextTrimmed(value, 3, 3);
}

double limitValue(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

DiaAlertSetup::DiaAlertSetup(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, QWidget *parent)
    : QDialog(parent)
    , m_configuration(configuration)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DiaAlertSetup"));
    resize(884, 494);
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/traffic_lights.png")));
    setSizeGripEnabled(true);
    setWindowTitle(tr("Alert Setup"));
    setAccessibleDescription(tr("Alerts"));

    auto *layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto *group = new QGroupBox(tr("Alerts (Highest Priority on top)"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QGridLayout(group);
    groupLayout->setObjectName(QStringLiteral("gridLayout_2"));
    groupLayout->setSpacing(6);
    groupLayout->setContentsMargins(11, 11, 11, 11);
    m_table = new Tvl::Widgets::GridCtrl(group);
    m_table->setObjectName(QStringLiteral("tableAlerts"));
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_table->setAlternatingRowColors(false);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setMinimumSectionSize(31);
    m_table->horizontalHeader()->setStretchLastSection(true);
    groupLayout->addWidget(m_table, 0, 0, 1, 6);
    auto button = [&](const char *name, const QString &text, int column) {
        auto *b = new QPushButton(text, group);
        b->setObjectName(QString::fromLatin1(name));
        groupLayout->addWidget(b, 1, column);
        return b;
    };
    m_add = button("btnAdd", tr("Add"), 0);
    m_defaults = button("btnDefault", tr("Defaults"), 1);
    m_remove = button("btnRemove", tr("Remove"), 2);
    m_up = button("btnUp", tr("Move Up"), 3);
    m_down = button("btnDown", tr("Move Down"), 4);
    groupLayout->addItem(new QSpacerItem(422, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 5);
    layout->addWidget(group, 0, 0, 1, 2);
    m_alarmSound = new QCheckBox(tr("Sound Alarm when an alert fires"), this);
    m_alarmSound->setObjectName(QStringLiteral("cbAlarmSound"));
    layout->addWidget(m_alarmSound, 1, 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons, 1, 1);

    m_alarmSound->setChecked(configuration.alertSetup.beepOnAlert);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaAlertSetup::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaAlertSetup::reject);
    connect(m_add, &QPushButton::clicked, this, &DiaAlertSetup::addRow);
    connect(m_defaults, &QPushButton::clicked, this, &DiaAlertSetup::loadDefaults);
    connect(m_remove, &QPushButton::clicked, this, [this] {
        m_table->removeSelectedRow();
        updateButtons();
    });
    connect(m_up, &QPushButton::clicked, this, [this] {
        m_table->moveSelectedRowUp();
        updateButtons();
    });
    connect(m_down, &QPushButton::clicked, this, [this] {
        m_table->moveSelectedRowDown();
        updateButtons();
    });
    connect(m_table, qOverload<>(&Tvl::Widgets::GridCtrl::selectionChanged), this,
        &DiaAlertSetup::updateButtons);
    connect(m_table, &Tvl::Widgets::GridCtrl::cellEdited, this, &DiaAlertSetup::onCellEdited);

    const AlertFactory factory(&configuration);
    const AlertList offered = factory.createAlerts(true, true);
    for (const Alert_Ptr &alert : offered.alerts) {
        const int type = alert->definition().type;
        m_typeTexts << AlertFactory::alertTypeName(type, false);
        m_typeValues.emplace_back(type);
    }
    Tvl::Util::installColumnResizer(m_table);
    fillTable(configuration.alertSetup);

    QSettings settings;
    settings.beginGroup(settingsGroup);
    const QByteArray geometry = settings.value(QStringLiteral("Geometry")).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

DiaAlertSetup::~DiaAlertSetup() = default;

void DiaAlertSetup::fillTable(const AlertSetup &setup)
{
    m_table->resetTable(int(setup.alerts.size()),
        { tr("Active"), tr("Type"), tr("System/Item"), tr("Lower Limit"), tr("Upper Limit") });
    for (std::size_t i = 0; i < setup.alerts.size(); ++i)
        fillRow(int(i), setup.alerts[i]);
    Tvl::Util::sendResizeEvent(m_table);
    updateButtons();
}

void DiaAlertSetup::fillRow(int row, const AlertDef &definition)
{
    m_table->setCellComboBox(row, ColActive, definition.active,
        { QStringLiteral("Active"), QStringLiteral("STANDBY") }, { QVariant(true), QVariant(false) });
    m_table->setCellComboBox(row, ColType, definition.type, m_typeTexts, m_typeValues);
    m_table->setCellUserData(row, ColType, definition.id);
    AlertItemList items;
    if (Alert_Ptr alert = AlertFactory(&m_configuration).createAlert(definition.type)) {
        alert->setDefinition(definition);
        items = alert->selectableItems(m_configuration);
    }
    const bool offered = std::any_of(items.values.begin(), items.values.end(),
        [&definition](const QVariant &value) { return value.toString() == definition.dataId; });
    if (offered) {
        m_table->setCellComboBox(
            row, ColItem, QVariant(definition.dataId), items.names, items.values);
    } else {
        m_table->setCellComboBox(row, ColItem, QVariant(), items.names, items.values);
        // The grid falls back to the first item for an unknown value; the row must read
        // INVALID until the operator picks an item.
        if (Tvl::Widgets::GridCtrlCell *cell = m_table->gridModel()->cellAt(row, ColItem))
            cell->value = QStringLiteral("INVALID");
        m_table->setCellColor(row, ColItem, QColor(255, 22, 10, 255));
    }
    m_table->setCellText(row, ColLower, limitText(definition.lowerLimit), !definition.useLowerLimit);
    m_table->setCellText(row, ColUpper, limitText(definition.upperLimit), !definition.useUpperLimit);
    m_table->refreshRow(row);
}

void DiaAlertSetup::updateButtons()
{
    const int row = m_table->selectedRow();
    m_up->setEnabled(row > 0);
    m_down->setEnabled(row >= 0 && row < m_table->rowCount() - 1);
    m_remove->setEnabled(row >= 0);
    m_add->setEnabled(true);
    m_defaults->setEnabled(true);
}

void DiaAlertSetup::addRow()
{
    if (m_table->selectedRow() >= 0) {
        m_table->duplicateSelectedRow();
        updateButtons();
        return;
    }
    AlertSetup setup = alertSetup();
    if (setup.alerts.empty()) {
        if (Alert_Ptr first = AlertFactory(&m_configuration).createAlert(1))
            setup.addOrReplaceAlert(first->definition());
    } else {
        const AlertDef last = setup.alerts.back();
        setup.addOrReplaceAlert(last);
    }
    fillTable(setup);
}

void DiaAlertSetup::loadDefaults()
{
    if (!askLoadDefaults())
        return;
    const AlertList defaults = AlertFactory(&m_configuration).createAlerts(false, false);
    AlertSetup setup;
    setup.beepOnAlert = m_alarmSound->isChecked();
    int id = 0;
    for (const Alert_Ptr &alert : defaults.alerts) {
        AlertDef definition = alert->definition();
        definition.id = ++id;
        setup.alerts.push_back(definition);
    }
    fillTable(setup);
}

bool DiaAlertSetup::askLoadDefaults()
{
    return QMessageBox::question(this, QString(),
               tr("Load Default Alerts?\n[Current Alerts will be removed.]"),
               QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void DiaAlertSetup::onCellEdited(int row, int column, const QVariant &value)
{
    if (column != ColType)
        return;
    const int id = m_table->cellUserData(row, ColType).toInt();
    Alert_Ptr alert = AlertFactory(&m_configuration).createAlert(value.toInt());
    if (!alert)
        return;
    AlertDef definition = alert->definition();
    definition.id = id;
    fillRow(row, definition);
}

AlertSetup DiaAlertSetup::alertSetup() const
{
    AlertSetup setup;
    setup.beepOnAlert = m_alarmSound->isChecked();
    const AlertFactory factory(&m_configuration);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        AlertDef definition;
        definition.active = m_table->cellData(row, ColActive).toBool();
        definition.type = m_table->cellData(row, ColType).toInt();
        definition.id = m_table->cellUserData(row, ColType).toInt();
        definition.dataId = m_table->cellData(row, ColItem).toString();
        definition.itemText = m_table->cellText(row, ColItem);
        const double a = limitValue(m_table->cellText(row, ColLower));
        const double b = limitValue(m_table->cellText(row, ColUpper));
        definition.lowerLimit = std::min(a, b);
        definition.upperLimit = std::max(a, b);
        definition.useUpperLimit = true;
        const Alert_Ptr kind = factory.createAlert(definition.type);
        definition.useLowerLimit = kind && kind->definition().useLowerLimit;
        setup.addOrReplaceAlert(definition);
    }
    return setup;
}

int DiaAlertSetup::firstInvalidRow() const
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QVariant item = m_table->cellData(row, ColItem);
        const QString text = item.toString();
        if (m_table->cellData(row, ColType).toInt() == 0 || item.isNull() || text.isEmpty()
            || text.contains(QLatin1String("INVALID")))
            return row + 1;
    }
    return 0;
}

void DiaAlertSetup::accept()
{
    if (const int bad = firstInvalidRow()) {
        showError(tr("Invalid Alert setup found on row %1. Please check it.").arg(bad));
        return;
    }
    saveGeometrySetting();
    QDialog::accept();
}

void DiaAlertSetup::reject()
{
    saveGeometrySetting();
    QDialog::reject();
}

void DiaAlertSetup::showError(const QString &message)
{
    QMessageBox::critical(this, QString(), message, QMessageBox::Ok);
}

void DiaAlertSetup::saveGeometrySetting()
{
    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(QStringLiteral("Geometry"), saveGeometry());
}
