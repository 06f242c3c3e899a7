#include "surveyconfig/widgets/widgetAuxiliary.h"

#include "acquisition/drivers/DriverConfiguration.h"
#include "surveyconfig/ItemTypeNames.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/widgets/WidgetUtils.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

namespace {

enum eColumn
{
    ColName,
    ColType,
    ColLocation,
    ColLocationTo,
    ColCMinusO,
    ColScale,
    ColCount
};

const char *const kRowProperty = "Row";
constexpr quint64 kNegativeScaleFlag = 8;

Widgets::QDoubleSpinBoxEx *valueBox(QWidget *parent, double value)
{
    auto *box = new Widgets::QDoubleSpinBoxEx(parent);
    box->setDecimals(6);
    box->setRange(-999999.0, 999999.0);
    box->setValue(value);
    return box;
}

QTableWidgetItem *notApplicable()
{
    auto *item = new QTableWidgetItem(QStringLiteral("N/A"));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

widgetAuxiliary::widgetAuxiliary(SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : widgetBase(configuration, pageFlags, parent)
{
    buildForm();
    Util::installColumnResizer(m_table);
    connect(m_btnAdd, &QPushButton::clicked, this, &widgetAuxiliary::addObservation);
    connect(m_btnRemove, &QPushButton::clicked, this, &widgetAuxiliary::removeObservation);
    connect(m_btnRemoveAll, &QPushButton::clicked, this, &widgetAuxiliary::removeAllObservations);
    connect(m_btnDefault, &QPushButton::clicked, this, &widgetAuxiliary::defaultObservations);
}

widgetAuxiliary::~widgetAuxiliary() = default;

bool widgetAuxiliary::isTwoPointType(int obsType)
{
    return obsType == 26 || obsType == 46 || obsType == 47 || obsType == 48;
}

void widgetAuxiliary::buildForm()
{
    setObjectName(QStringLiteral("widgetAuxiliary"));
    setWindowTitle(QStringLiteral("Form"));
    setWindowIcon(QIcon(QStringLiteral(":/images/multibeam.jpg")));
    resize(501, 429);
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *general = new QGroupBox(tr("Auxiliary System - General"), this);
    general->setObjectName(QStringLiteral("gbAx"));
    auto *grid = new QGridLayout(general);
    auto *lbName = new QLabel(tr("Name:"), general);
    lbName->setObjectName(QStringLiteral("label_3"));
    m_edtName = new QLineEdit(general);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_lbUsed = new QLabel(tr("State:"), general);
    m_lbUsed->setObjectName(QStringLiteral("lbUsed"));
    m_cmbActive = new QComboBox(general);
    m_cmbActive->setObjectName(QStringLiteral("cmbActive"));
    auto *lbLatency = new QLabel(tr("Latency:"), general);
    lbLatency->setObjectName(QStringLiteral("label_9"));
    m_spLatency = new Widgets::QDoubleSpinBoxEx(general);
    m_spLatency->setObjectName(QStringLiteral("spLatency"));
    m_spLatency->setDecimals(1);
    m_spLatency->setRange(-100000.0, 1000000.0);
    auto *lbUnit = new QLabel(tr("[msec]"), general);
    lbUnit->setObjectName(QStringLiteral("label_10"));
    grid->addWidget(lbName, 0, 0);
    grid->addWidget(m_edtName, 0, 1, 1, 2);
    grid->addWidget(m_lbUsed, 1, 0);
    grid->addWidget(m_cmbActive, 1, 1, 1, 2);
    grid->addWidget(lbLatency, 2, 0);
    grid->addWidget(m_spLatency, 2, 1);
    grid->addWidget(lbUnit, 2, 2);
    grid->setColumnStretch(1, 1);
    outer->addWidget(general, 0, 0);

    auto *observations = new QGroupBox(tr("Supported Observations"), this);
    observations->setObjectName(QStringLiteral("groupBox"));
    auto *obsGrid = new QGridLayout(observations);
    obsGrid->setContentsMargins(5, 13, 5, 13);
    m_table = new QTableWidget(observations);
    m_table->setObjectName(QStringLiteral("tableObservations"));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setStretchLastSection(true);
    obsGrid->addWidget(m_table, 0, 0, 1, 5);
    auto *note = new QLabel(tr("Note: only one observation type per system is supported."), observations);
    note->setObjectName(QStringLiteral("label"));
    obsGrid->addWidget(note, 1, 0, 1, 4);
    const auto button = [observations](const char *name, const QString &text) {
        auto *btn = new QPushButton(text, observations);
        btn->setObjectName(QLatin1String(name));
        return btn;
    };
    m_btnAdd = button("btnAdd", tr("Add"));
    m_btnRemove = button("btnRemove", tr("Remove"));
    m_btnRemoveAll = button("btnRemoveAll", tr("Remove All"));
    m_btnDefault = button("btnDefault", tr("Default"));
    obsGrid->addWidget(m_btnAdd, 2, 0);
    obsGrid->addWidget(m_btnRemove, 2, 1);
    obsGrid->addWidget(m_btnRemoveAll, 2, 2);
    obsGrid->addWidget(m_btnDefault, 2, 3);
    obsGrid->setColumnStretch(4, 1);
    outer->addWidget(observations, 1, 0);
    outer->setRowStretch(1, 1);

    QWidget *order[] = { m_edtName, m_cmbActive, m_spLatency, m_table, m_btnAdd, m_btnRemove,
        m_btnRemoveAll, m_btnDefault };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QString widgetAuxiliary::pageTitle()
{
    return m_system.getName();
}

void widgetAuxiliary::setItem(ConfigBase *item)
{
    auto *system = dynamic_cast<SystemAuxiliary *>(item);
    if (!system)
        return;
    m_system = *system;
    m_monitor.setSuspended(true);
    m_spLatency->setValue(m_system.getLatencyMs());
    m_edtName->setText(m_system.getName());
    fillActiveCombo(m_lbUsed, m_cmbActive, m_system.getState());
    rebuildTable();
    updateControls();
    m_monitor.setSuspended(false);
    // The cells are new at every load.
    m_monitor.addWidget(this);
}

void widgetAuxiliary::setToLocationCell(int row, int obsType, bool typeChosen)
{
    m_table->removeCellWidget(row, ColLocationTo);
    if (!isTwoPointType(obsType)) {
        m_table->setItem(row, ColLocationTo, notApplicable());
        return;
    }
    delete m_table->takeItem(row, ColLocationTo);
    auto *combo = new QComboBox(m_table);
    fillKeptOffsetCombo(combo, row < m_system.getObservations().size() ? m_system.getObservations()[row].getOffsetId2() : 0);
    // A second location the user has just been asked for is the one shown.
    if (typeChosen)
        markOffsetChosen(combo);
    m_table->setCellWidget(row, ColLocationTo, combo);
}

void widgetAuxiliary::rebuildTable()
{
    const QSignalBlocker blocker(m_table);
    m_table->clear();
    const ObservationDefList &observations = m_system.getObservations();
    m_table->setColumnCount(ColCount);
    m_table->setRowCount(observations.size());
    m_table->setHorizontalHeaderLabels(
        { tr("Name"), tr("Type"), tr("Location"), tr("Location 'To'"), tr("C-O"), tr("Scale") });
    const QList<int32_t> types = SystemAuxiliary::getSupportedObservationTypes();
    for (int row = 0; row < observations.size(); ++row) {
        const ObservationDef &observation = observations[row];
        m_table->setItem(row, ColName, new QTableWidgetItem(observation.getName()));
        auto *type = new QComboBox(m_table);
        type->setProperty(kRowProperty, row);
        for (const int32_t offered : types)
            type->addItem(observationTypeName(offered), offered);
        // A type the list does not offer shows no entry and is kept.
        type->setCurrentIndex(type->findData(observation.getObsType()));
        type->setEnabled(!isRestricted());
        connect(type, qOverload<int>(&QComboBox::currentIndexChanged), this, &widgetAuxiliary::onTypeChanged);
        m_table->setCellWidget(row, ColType, type);
        auto *location = new QComboBox(m_table);
        fillKeptOffsetCombo(location, observation.getOffsetId());
        m_table->setCellWidget(row, ColLocation, location);
        setToLocationCell(row, observation.getObsType(), false);
        m_table->setCellWidget(row, ColCMinusO, valueBox(m_table, observation.getCMinusO()));
        m_table->setCellWidget(row, ColScale, valueBox(m_table, observation.getScaleFactor()));
    }
}

void widgetAuxiliary::onTypeChanged()
{
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (!combo)
        return;
    setToLocationCell(combo->property(kRowProperty).toInt(), combo->currentData().toInt(), true);
}

void widgetAuxiliary::storeRows()
{
    m_system.setLatency(keptSeconds(m_spLatency, m_system.getLatency()));
    m_system.setName(m_edtName->text());
    storeActiveCombo(&m_system, m_cmbActive);
    ObservationDefList &observations = m_system.getObservations();
    for (int row = 0; row < m_table->rowCount() && row < observations.size(); ++row) {
        ObservationDef &observation = observations[row];
        if (const QTableWidgetItem *name = m_table->item(row, ColName))
            observation.setName(name->text());
        const auto *type = qobject_cast<QComboBox *>(m_table->cellWidget(row, ColType));
        const int32_t previousType = observation.getObsType();
        if (type && type->currentIndex() >= 0)
            observation.setObsType(type->currentData().toInt());
        auto *location = qobject_cast<QComboBox *>(m_table->cellWidget(row, ColLocation));
        if (location && keptOffsetChoice(location))
            observation.setOffsetId(location->currentData().toInt());
        if (auto *to = qobject_cast<QComboBox *>(m_table->cellWidget(row, ColLocationTo))) {
            if (keptOffsetChoice(to))
                observation.setOffsetId2(to->currentData().toInt());
        } else if (observation.getObsType() != previousType) {
            // A type changed to one without a second location drops it; an untouched row
            // keeps what it has.
            observation.setOffsetId2(0);
        }
        if (const auto *cMinusO = qobject_cast<Widgets::QDoubleSpinBoxEx *>(m_table->cellWidget(row, ColCMinusO)))
            observation.setCMinusO(cMinusO->value());
        if (const auto *scale = qobject_cast<Widgets::QDoubleSpinBoxEx *>(m_table->cellWidget(row, ColScale)))
            observation.setScaleFactor(scale->value());
    }
}

void widgetAuxiliary::storeItem(ConfigBase *item)
{
    auto *system = dynamic_cast<SystemAuxiliary *>(item);
    if (!system)
        return;
    storeRows();
    *system = m_system;
}

void widgetAuxiliary::updateControls()
{
    const bool open = !isRestricted();
    m_btnAdd->setEnabled(open);
    m_btnRemove->setEnabled(open);
    m_btnRemoveAll->setEnabled(open && m_table->rowCount() > 0);
}

void widgetAuxiliary::onWidgetChanged(QWidget *)
{
    updateControls();
    emit onModified();
}

int widgetAuxiliary::newObservationLocation() const
{
    const OffsetLocationList locations = m_configuration->getAllOffsetLocations();
    if (locations.isEmpty())
        return 0;
    if (const OffsetLocation *reference = findOffsetLocationAt(locations, 0.0, 0.0, 0.0))
        return reference->getId();
    return locations.last().getId();
}

void widgetAuxiliary::addObservation()
{
    const int location = newObservationLocation();
    if (location == 0)
        return;
    storeRows();
    const std::set<int32_t> taken = m_system.getObservationTypes();
    for (const int32_t type : SystemAuxiliary::getSupportedObservationTypes()) {
        if (taken.count(type))
            continue;
        m_system.addObservation(type, tr("Observation"), 0, 0, location);
        rebuildTable();
        updateControls();
        m_monitor.addWidget(this);
        emit onModified();
        return;
    }
    QMessageBox::information(this, tr("Auxiliary System"),
        tr("No more observations can be added, only one observation per type is allowed currently."));
}

void widgetAuxiliary::removeObservation()
{
    storeRows();
    const int row = m_table->currentRow();
    if (row < 0 || m_table->selectedItems().isEmpty() || row >= m_system.getObservations().size())
        return;
    m_system.removeObservationAt(row);
    rebuildTable();
    updateControls();
    m_monitor.addWidget(this);
    emit onModified();
}

void widgetAuxiliary::removeAllObservations()
{
    if (m_table->rowCount() == 0)
        return;
    if (QMessageBox::question(this, tr("Auxiliary System"), tr("Remove all observations?"),
            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    storeRows();
    m_system.getObservations().clear();
    rebuildTable();
    updateControls();
    emit onModified();
}

void widgetAuxiliary::defaultObservations()
{
    if (QMessageBox::question(this, tr("Auxiliary System"),
            tr("Remove existing Observations and add all default observations as supported by "
               "the device?"),
            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    m_system.getObservations().clear();
    for (const OrvixShared::DriverSystemDef &definition :
        OrvixShared::availableDriverSystems(*m_configuration, m_system.getDeviceId(), true)) {
        if (definition.systemKind != SystemKindAuxiliary)
            continue;
        const int location = newObservationLocation();
        if (location == 0)
            break;
        for (const OrvixShared::DriverSystemDef::Observation &observation : definition.observations) {
            const int position = m_system.addObservation(
                observation.obsType, observation.name, observation.slotId, observation.unitCode, location);
            if (definition.flags & kNegativeScaleFlag)
                m_system.getObservations()[position].setScaleFactor(-1.0);
        }
        break;
    }
    rebuildTable();
    updateControls();
    m_monitor.addWidget(this);
    emit onModified();
}

} // namespace Tvl::SurveyConfigWidgets
