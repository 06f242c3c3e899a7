#include "surveyconfig/widgets/widgetVessel.h"

#include "surveyconfig/widgets/VehicleModelTab.h"
#include "surveyconfig/widgets/VehicleOutlineTab.h"

#include "grid/widgets/ImageIcons.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/DiaMoveOffsets.h"
#include "util/CNumber.h"
#include "util/widgets/WidgetUtils.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

namespace {

const char *const kTabKey = "SurveyConfigDialog/VesselWidgetLastTabIndex";

QString distanceText(double value)
{
    return QString::number(value, 'f', 3);
}

} // namespace

QString vehicleTypeText(int vehicleType)
{
    switch (vehicleType) {
    case 1: return QStringLiteral("Surface Vessel");
    case 2: return QStringLiteral("AUV");
    case 3: return QStringLiteral("ROV");
    case 4: return QStringLiteral("Tow Fish");
    case 5: return QStringLiteral("Link Tool");
    case 6: return QStringLiteral("Dredge Tool");
    default: return QStringLiteral("???");
    }
}

widgetVessel::widgetVessel(SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : widgetBase(configuration, pageFlags, parent)
{
    buildForm();
    for (int type = 1; type <= 6; ++type)
        m_cmbType->addItem(vehicleTypeText(type), type);
    connect(m_edtName, &QLineEdit::textChanged, this, &widgetVessel::onNameEditChanged);
    connect(m_lstOffsets, &QTableWidget::itemSelectionChanged, this,
        &widgetVessel::onOffsetSelectionChanged);
    connect(m_btnAddOffset, &QPushButton::clicked, this, &widgetVessel::onAddOffset);
    connect(m_btnRemoveOffset, &QPushButton::clicked, this, &widgetVessel::onRemoveOffset);
    connect(m_lstOffsets, &QTableWidget::cellChanged, this, &widgetVessel::onOffsetChanged);
    connect(m_cmbType, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &widgetVessel::onVehicleTypeChanged);
    connect(m_btnShift, &QPushButton::clicked, this, &widgetVessel::onShiftOffsetLocations);
    m_cmbType->setEnabled(!isRestricted());
    m_tabWidget->setCurrentIndex(QSettings().value(QLatin1String(kTabKey), 0).toInt());
}

widgetVessel::~widgetVessel()
{
    QSettings().setValue(QLatin1String(kTabKey), m_tabWidget->currentIndex());
}

void widgetVessel::buildForm()
{
    setObjectName(QStringLiteral("widgetVessel"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("General"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *grid = new QGridLayout(group);
    auto *label = new QLabel(tr("Name:"), group);
    label->setObjectName(QStringLiteral("label"));
    m_edtName = new QLineEdit(group);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    auto *lbType = new QLabel(tr("Type:"), group);
    lbType->setObjectName(QStringLiteral("lbType"));
    m_cmbType = new QComboBox(group);
    m_cmbType->setObjectName(QStringLiteral("cmbType"));
    m_lbTypeImage = new QLabel(QStringLiteral("<pic>"), group);
    m_lbTypeImage->setObjectName(QStringLiteral("lbTypeImage"));
    m_lbTypeInfo = new QLabel(tr("This vehicle can be positioned w.r.t. another vehicle."), group);
    m_lbTypeInfo->setObjectName(QStringLiteral("lbTypeInfo"));
    m_lbTypeInfo->setWordWrap(true);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_edtName, 0, 1);
    grid->addWidget(lbType, 1, 0);
    grid->addWidget(m_cmbType, 1, 1);
    grid->addWidget(m_lbTypeImage, 0, 2, 2, 1);
    grid->addWidget(m_lbTypeInfo, 2, 0, 1, 3);
    layout->addWidget(group);

    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    auto *tabLocations = new QWidget(m_tabWidget);
    tabLocations->setObjectName(QStringLiteral("tabLocations"));
    auto *tabLayout = new QVBoxLayout(tabLocations);
    m_lstOffsets = new QTableWidget(tabLocations);
    m_lstOffsets->setObjectName(QStringLiteral("lstOffsets"));
    m_lstOffsets->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstOffsets->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstOffsets->horizontalHeader()->setStretchLastSection(true);
    m_lstOffsets->setMinimumHeight(10);
    tabLayout->addWidget(m_lstOffsets);
    auto *buttons = new QHBoxLayout;
    m_btnAddOffset = new QPushButton(tr("Add"), tabLocations);
    m_btnAddOffset->setObjectName(QStringLiteral("btnAddOffset"));
    m_btnRemoveOffset = new QPushButton(tr("Remove"), tabLocations);
    m_btnRemoveOffset->setObjectName(QStringLiteral("btnRemoveOffset"));
    m_btnShift = new QPushButton(tr("Move All..."), tabLocations);
    m_btnShift->setObjectName(QStringLiteral("btnShift"));
    buttons->addWidget(m_btnAddOffset);
    buttons->addWidget(m_btnRemoveOffset);
    buttons->addStretch();
    buttons->addWidget(m_btnShift);
    tabLayout->addLayout(buttons);
    m_tabWidget->addTab(tabLocations, tr("Offset Locations"));
    m_outlineTab = new VehicleOutlineTab(m_vehicle, isRestricted(), m_tabWidget);
    m_tabWidget->addTab(m_outlineTab, tr("2D Shape"));
    connect(m_outlineTab, &VehicleOutlineTab::aboutToEditShape, this, [this] {
        storeControls();
        fillOffsetTable();
    });
    m_modelTab = new VehicleModelTab(isRestricted(), m_tabWidget);
    m_tabWidget->addTab(m_modelTab, tr("3D Model"));
    connect(m_tabWidget, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            m_outlineTab->zoomAll();
    });
    layout->addWidget(m_tabWidget, 1);
    auto *note = new QLabel(tr("Note: All dimensions are defined in meters."), this);
    note->setObjectName(QStringLiteral("label_2"));
    layout->addWidget(note);
}

int widgetVessel::getVehicleType()
{
    return m_cmbType->currentData().toInt();
}

QString widgetVessel::pageTitle()
{
    return tr("Vehicle - ") + m_edtName->text();
}

void widgetVessel::setItem(ConfigBase *item)
{
    m_vehicle = *static_cast<Vehicle *>(item);
    load();
}

void widgetVessel::load()
{
    {
        const QSignalBlocker blocker(this);
        // Name and type always follow the vehicle, so a store never writes those of the
        // vehicle shown before into it.
        const QSignalBlocker nameBlocker(m_edtName);
        const QSignalBlocker typeBlocker(m_cmbType);
        m_edtName->setText(m_vehicle.getName());
        m_cmbType->setCurrentIndex(m_cmbType->findData(static_cast<int>(m_vehicle.getType())));
        fillOffsetTable();
        updateTypePicture();
        m_outlineTab->load();
        m_modelTab->load(m_vehicle.getModel3D());
    }
    updateControls();
}

void widgetVessel::storeControls()
{
    m_vehicle.setName(m_edtName->text());
    m_vehicle.setModel3D(m_modelTab->store());
    // An unknown type shows no entry and stays as it was.
    if (m_cmbType->currentIndex() >= 0)
        m_vehicle.setType(static_cast<eVehicleType>(m_cmbType->currentData().toInt()));
    if (!originOffset()) {
        addOffsetLocation(m_vehicle.getOffsets(),
            OffsetLocation(m_vehicle.getId(), nextOffsetId(), tr("COG"), Math::Point3D(0, 0, 0)));
    }
}

void widgetVessel::storeItem(ConfigBase *item)
{
    storeControls();
    *static_cast<Vehicle *>(item) = m_vehicle;
}

int32_t widgetVessel::nextOffsetId() const
{
    return std::max(getMaxOffsetId(m_vehicle.getOffsets()), m_configuration->getMaxOffsetId()) + 1;
}

const OffsetLocation *widgetVessel::originOffset() const
{
    return findOffsetLocationAt(m_vehicle.getOffsets(), 0.0, 0.0, 0.0);
}

OffsetLocation *widgetVessel::selectedOffset()
{
    const QList<QTableWidgetItem *> selected = m_lstOffsets->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    const QTableWidgetItem *first = m_lstOffsets->item(selected.first()->row(), 0);
    if (!first)
        return nullptr;
    return findOffsetLocation(m_vehicle.getOffsets(), first->data(Qt::UserRole).toInt());
}

void widgetVessel::fillOffsetTable()
{
    const QSignalBlocker blocker(m_lstOffsets);
    Util::keepSelectionColors(m_lstOffsets);
    const OffsetLocationList &offsets = m_vehicle.getOffsets();
    m_lstOffsets->clearContents();
    m_lstOffsets->setRowCount(offsets.size());
    m_lstOffsets->setColumnCount(5);
    m_lstOffsets->setHorizontalHeaderLabels(
        { tr("Name:"), tr("Starboard:"), tr("Forward:"), tr("Up:"), tr("Used:") });
    const OffsetUsageMap usage = m_configuration->getOffsetUsage();
    const OffsetLocation *origin = originOffset();
    for (int row = 0; row < offsets.size(); ++row) {
        const OffsetLocation &offset = offsets.at(row);
        const bool isOrigin = origin && &offset == origin;
        auto *name = new QTableWidgetItem(offset.getName());
        name->setData(Qt::UserRole, offset.getId());
        m_lstOffsets->setItem(row, 0, name);
        const double values[3] = { offset.getStarboard(), offset.getForward(), -offset.getDown() };
        for (int column = 1; column <= 3; ++column) {
            auto *cell = new QTableWidgetItem(distanceText(values[column - 1]));
            if (isOrigin)
                cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            m_lstOffsets->setItem(row, column, cell);
        }
        const QStringList users = usage.value(offset.getId());
        auto *used = new QTableWidgetItem;
        if (!users.isEmpty()) {
            QString text = users.first();
            if (users.size() > 1)
                text += QLatin1Char('+') + QString::number(users.size() - 1);
            used->setText(text);
            used->setToolTip(tr("Used By:\n") + users.join(QLatin1Char('\n')));
        } else {
            used->setText(isOrigin ? tr("<Required>") : tr("<Not In Use>"));
        }
        used->setFlags(used->flags() & ~Qt::ItemIsEditable);
        m_lstOffsets->setItem(row, 4, used);
        for (int column = 1; column <= 4; ++column)
            m_lstOffsets->item(row, column)->setTextAlignment(Qt::AlignCenter);
        if (isOrigin) {
            for (int column = 0; column <= 4; ++column)
                m_lstOffsets->item(row, column)->setBackground(QColor(255, 255, 0, 20));
        }
    }
    for (int column = 0; column <= 3; ++column)
        m_lstOffsets->resizeColumnToContents(column);
    if (m_lstOffsets->rowCount() > 0)
        m_lstOffsets->selectRow(0);
}

void widgetVessel::updateControls()
{
    const OffsetLocation *selected = selectedOffset();
    m_btnRemoveOffset->setEnabled(selected && selected != originOffset());
}

void widgetVessel::updateTypePicture()
{
    const int type = getVehicleType();
    m_lbTypeInfo->setVisible(type >= 3 && type <= 6);
    Grid::registerImageIcons();
    QIcon icon;
    switch (type) {
    case 2: icon = Grid::layerKindIconByName(QStringLiteral("auv.png")); break;
    case 3: icon = Grid::layerKindIconByName(QStringLiteral("rov_delta.png")); break;
    case 4: icon = Grid::layerKindIconByName(QStringLiteral("towfish_delta.png")); break;
    case 5: icon = Grid::layerKindIconByName(QStringLiteral("ToolArm.png")); break;
    case 6: icon = Grid::layerKindIconByName(QStringLiteral("DredgeTool.png")); break;
    default: icon = Grid::layerKindIconByName(QStringLiteral("Vessel.png")); break;
    }
    const int side = static_cast<int>(m_cmbType->sizeHint().height() * 2.2);
    m_lbTypeImage->setPixmap(icon.pixmap(side, side));
}

void widgetVessel::selectRow(int row)
{
    if (row >= 0 && row < m_lstOffsets->rowCount())
        m_lstOffsets->selectRow(row);
    updateControls();
}

void widgetVessel::onNameEditChanged(const QString &sNewText)
{
    emit nameChanged(m_vehicle.getId(), sNewText);
}

void widgetVessel::onOffsetSelectionChanged()
{
    updateControls();
}

void widgetVessel::onAddOffset()
{
    storeControls();
    const int32_t id = nextOffsetId();
    const OffsetLocation *source = selectedOffset();
    if (!source)
        source = &m_vehicle.getOffsets().last();
    const OffsetLocation copy(
        m_vehicle.getId(), id, source->getName() + tr("-Copy"), source->getLocation());
    m_vehicle.getOffsets().append(copy);
    load();
    selectRow(m_lstOffsets->rowCount() - 1);
}

void widgetVessel::onRemoveOffset()
{
    const OffsetLocation *selected = selectedOffset();
    if (!selected)
        return;
    const int32_t id = selected->getId();
    const QStringList users = m_configuration->getOffsetUsage().value(id);
    if (!users.isEmpty()) {
        const QString usage
            = users.size() == 1 ? users.first() : QLatin1Char('\n') + users.join(QLatin1Char('\n'));
        QMessageBox::critical(this, tr("Remove Offset Location"),
            tr("The Offset Location can not be removed, it is still in use by:") + usage
                + QLatin1Char('.'));
        return;
    }
    const int row = m_lstOffsets->currentRow();
    storeControls();
    removeOffsetLocation(m_vehicle.getOffsets(), id);
    load();
    selectRow(std::min(row, m_lstOffsets->rowCount() - 1));
}

void widgetVessel::onOffsetChanged(int row, int column)
{
    const QTableWidgetItem *idCell = m_lstOffsets->item(row, 0);
    QTableWidgetItem *cell = m_lstOffsets->item(row, column);
    if (!idCell || !cell)
        return;
    OffsetLocation *offset = findOffsetLocation(m_vehicle.getOffsets(), idCell->data(Qt::UserRole).toInt());
    if (!offset)
        return;
    const QString text = cell->text().trimmed();
    const QSignalBlocker blocker(m_lstOffsets);
    if (column == 0) {
        if (!text.isEmpty())
            offset->setName(text);
        cell->setText(offset->getName());
        m_outlineTab->redrawShape();
        return;
    }
    if (column < 1 || column > 3)
        return;
    double value = 0.0;
    // A text that is no number keeps the old distance rather than zeroing a lever arm.
    if (Util::readCDouble(text, value)) {
        double forward = offset->getForward(), starboard = offset->getStarboard(), down = offset->getDown();
        if (column == 1)
            starboard = value;
        else if (column == 2)
            forward = value;
        else
            down = -value;
        offset->setLocation(forward, starboard, down);
    }
    const double shown = column == 1 ? offset->getStarboard()
        : column == 2               ? offset->getForward()
                                    : -offset->getDown();
    cell->setText(distanceText(shown));
    m_outlineTab->redrawShape();
}

void widgetVessel::onVehicleTypeChanged()
{
    updateTypePicture();
    const auto type = static_cast<eVehicleType>(m_cmbType->currentData().toInt());
    m_vehicle.setType(type);
    m_outlineTab->onVehicleTypeChanged();
    emit typeChanged(m_vehicle.getId(), type);
}

void widgetVessel::onShiftOffsetLocations()
{
    DiaMoveOffsets dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Math::Point3D shift = dialog.getTranslation();
    // Only the first location at the reference point stays; a second one there moves too.
    const OffsetLocation *origin = originOffset();
    for (OffsetLocation &offset : m_vehicle.getOffsets()) {
        if (&offset != origin)
            offset.setLocation(offset.getLocation() + shift);
    }
    const QSignalBlocker blocker(this);
    fillOffsetTable();
    updateControls();
    m_outlineTab->redrawShape();
}

} // namespace Tvl::SurveyConfigWidgets
