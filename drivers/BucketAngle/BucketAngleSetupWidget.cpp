/*
 * Lets the user edit the set-up of a bucket-angle device. load fills the choice lists from the
 * survey configuration and shows the stored values, validate tests the shapes of a grab before the
 * form is accepted, and store writes the form back as a settings map. The sensor type steers the
 * rest: it decides which fields are visible, which picture is shown and whether more than one
 * shape is possible. There is a fixed set of shape editors, of which as many get a tab as the form
 * has shapes. Reading goes through readSettings, so validation and storing see the same values.
 */
#include "BucketAngleSetupWidget.h"

#include "drivers/forms/FormParts.h"

#include "ShapeTriangleCheck.h"
#include "widgetParams.h"

#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using FormParts::currentId;
using FormParts::named;
using FormParts::selectData;

// The row starts without a parent and is taken over by the form it is added to. Adding the field
// to the row's layout also moves the field out of its former parent.
QWidget *withUnit(QWidget *field, const QString &unit)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field, 1);
    layout->addWidget(new QLabel(unit, row));
    return row;
}

} // namespace

BucketAngleSetupWidget::BucketAngleSetupWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BucketAngleSetupWidget"));
    setWindowTitle(tr("Bucket angle settings"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Bucket.png")));
    resize(664, 748);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    auto *left = new QWidget(m_splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *properties = named(new QTabWidget(left), "tabWidgetProperties");

    auto *general = new QWidget(properties);
    auto *generalForm = new QFormLayout(general);
    m_sensorType = named(new QComboBox(general), "cmbSensorType");
    // The item data match BucketAngleSetup::SensorType, and it is these numbers that are stored,
    // so the rows could be reordered but not renumbered.
    m_sensorType->addItem(QStringLiteral("Absolute Pitch Sensor"), 0);
    m_sensorType->addItem(QStringLiteral("Cylinder Distance - Bucket"), 1);
    m_sensorType->addItem(QStringLiteral("Cylinder Flow - Bucket"), 2);
    m_sensorType->addItem(QStringLiteral("Cylinder Flow - Grab"), 3);
    m_sensorType->addItem(QStringLiteral("Cylinder Flow - Distance Only"), 4);
    generalForm->addRow(tr("Type:"), m_sensorType);
    m_observation = named(new QComboBox(general), "cmbObservation");
    generalForm->addRow(tr("Sensor Observation:"), m_observation);
    m_parentVehicle = named(new QComboBox(general), "cmbParentVehicle");
    m_parentVehicle->setToolTip(tr("Select the vehicle the bucket or grab is connected to."));
    generalForm->addRow(tr("Parent Vehicle:"), m_parentVehicle);
    m_multipleShapes = named(new QCheckBox(general), "cbMultipleShapes");
    m_shapeCount = named(new QSpinBox(general), "spShapeCount");
    // Starts at 2, since a single shape is expressed by the unticked check box.
    m_shapeCount->setRange(2, MaxShapes);
    auto *shapesRow = new QHBoxLayout;
    shapesRow->addWidget(m_multipleShapes);
    shapesRow->addWidget(m_shapeCount, 1);
    generalForm->addRow(tr("Multiple Shapes:"), shapesRow);
    m_shapeObsLabel = named(new QLabel(tr("Shape Observation:"), general), "lbShapeObs");
    m_shapeObs = named(new QComboBox(general), "cmbShapeObs");
    m_shapeObs->setToolTip(tr("Select Observation that can deliver a shape index"));
    generalForm->addRow(m_shapeObsLabel, m_shapeObs);
    properties->addTab(general, tr("General Setup"));

    auto *flowPage = new QWidget(properties);
    auto *flowLayout = new QVBoxLayout(flowPage);
    m_flowGroup = named(new QGroupBox(flowPage), "gbFlowCal");
    auto *flowForm = new QFormLayout(m_flowGroup);
    m_flowMin = named(new QCheckBox(tr("On Min. Length"), m_flowGroup), "cbFlowCalMin");
    m_flowMax = named(new QCheckBox(tr("On Max. Length"), m_flowGroup), "cbFlowCalMax");
    flowForm->addRow(m_flowMin);
    flowForm->addRow(m_flowMax);
    m_threshold = named(new QDoubleSpinBox(m_flowGroup), "spFlowCalThreshold");
    m_threshold->setDecimals(3);
    m_threshold->setRange(0.0, 9999.0);
    m_threshold->setValue(0.01);
    flowForm->addRow(tr("Start Threshold:"), withUnit(m_threshold, tr("m")));
    m_steady = named(new QSpinBox(m_flowGroup), "spFlowCalSteady");
    m_steady->setMinimum(1);
    flowForm->addRow(tr("Steady Period:"), withUnit(m_steady, tr("sec")));
    m_fluctuation = named(new QSpinBox(m_flowGroup), "spFlowMaxFluctuations");
    m_fluctuation->setMinimum(0);
    flowForm->addRow(tr("Max. Fluctuation:"), withUnit(m_fluctuation, tr("pulses")));
    // Shares the page with the group above; updateVisibility shows one of the two, depending on
    // the sensor type.
    m_notUsed = named(new QLabel(tr("<Not Used>"), flowPage), "lbFlowMeterNotUsed");
    m_notUsed->setAlignment(Qt::AlignCenter);
    flowLayout->addWidget(m_flowGroup);
    flowLayout->addWidget(m_notUsed);
    flowLayout->addStretch();
    properties->addTab(flowPage, tr("Flow Meter Calibration"));

    m_shapeTabs = named(new QTabWidget(left), "tabWidgetParameters");
    leftLayout->addWidget(properties);
    leftLayout->addWidget(m_shapeTabs, 1);

    auto *pictureGroup
        = named(new QGroupBox(tr("Stick/Bucket Dimensions"), m_splitter), "groupBox_3");
    pictureGroup->setMinimumSize(200, 100);
    m_image = named(new QLabel(pictureGroup), "lbImage");
    m_image->setScaledContents(true);
    auto *pictureLayout = new QVBoxLayout(pictureGroup);
    pictureLayout->addWidget(m_image);
    m_imagePath = QStringLiteral(":/Resources/Overview.png");
    m_image->setPixmap(QPixmap(m_imagePath));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter);

    setTabOrder(m_sensorType, m_observation);
    setTabOrder(m_observation, m_parentVehicle);
    setTabOrder(m_parentVehicle, m_multipleShapes);
    setTabOrder(m_multipleShapes, m_shapeCount);
    setTabOrder(m_shapeCount, m_shapeTabs);
    setTabOrder(m_shapeTabs, m_threshold);
    setTabOrder(m_threshold, m_steady);

    // The editors are created whatever the number of shapes, because showSettings and
    // updateVisibility go through the whole array. They have to exist before the connections below
    // and the first updateShapeTabs, which would otherwise use null pointers.
    for (auto &editor : m_editors)
        editor = std::make_unique<widgetParams>();

    connect(m_sensorType, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &BucketAngleSetupWidget::updateImage);
    // Queued, so the tabs are rearranged once control is back in the event loop and not in the
    // middle of the box's own signal. The picture and the visibility follow at once through the
    // direct connection above.
    connect(m_sensorType, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &BucketAngleSetupWidget::updateShapeTabs, Qt::QueuedConnection);
    // clicked is sent for the user's clicks but not for setChecked, so code that ticks a box has
    // to start the update itself, as showSettings does.
    connect(m_multipleShapes, &QCheckBox::clicked, this, &BucketAngleSetupWidget::updateShapeTabs,
        Qt::QueuedConnection);
    connect(m_shapeCount, qOverload<int>(&QSpinBox::valueChanged), this,
        &BucketAngleSetupWidget::updateShapeTabs, Qt::QueuedConnection);
    connect(m_flowMin, &QCheckBox::clicked, this, &BucketAngleSetupWidget::updateVisibility);
    connect(m_flowMax, &QCheckBox::clicked, this, &BucketAngleSetupWidget::updateVisibility);

    // The right part is what the truncated left part leaves, so the two always add up: a width of
    // 664 gives 438 and 226.
    const int leftWidth = static_cast<int>(width() * 0.66);
    m_splitter->setSizes({ leftWidth, width() - leftWidth });
    updateShapeTabs();
}

BucketAngleSetupWidget::~BucketAngleSetupWidget()
{
    // Done in the destructor body, while the tab widget and the editors both still exist: the
    // members go after it, and the child widgets later still, with the QWidget base.
    FormParts::releaseTabs(m_shapeTabs, m_editors);
}

void BucketAngleSetupWidget::load(int deviceId,
    const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    m_deviceId = deviceId;
    // The lists have to be filled before showSettings, which selects their entries by id.
    m_parentVehicle->clear();
    for (const auto &vehicle : configuration.vehicles)
        m_parentVehicle->addItem(vehicle.getName(), vehicle.getId());
    m_observation->clear();
    for (const auto *system : configuration.getSystems(2)) {
        // A system is entered with its id negated, 12 as -12, so that systems and observations can
        // share one box and the single InputID. The device's own systems are left out, so that it
        // cannot be set to use its own output as input.
        if (system->getDeviceId() != deviceId)
            m_observation->addItem(system->getName(), -system->getId());
    }
    m_shapeObs->clear();
    // Id 0 stands for no observation, which leaves the shape of a grab to the box in the online
    // panel.
    m_shapeObs->addItem(tr("<Shape Combobox in Online Display>"), 0);
    for (const auto *observation : configuration.getObservations(true)) {
        if (!observation->isGeneric())
            continue;
        const auto *system = configuration.getSystem(observation->getSystemId());
        // An observation whose system cannot be found is dropped as well, since there is no device
        // to compare with this one.
        if (!system || system->getDeviceId() == deviceId)
            continue;
        m_observation->addItem(observation->getName(), observation->getId());
        m_shapeObs->addItem(observation->getName(), observation->getId());
    }
    BucketAngleSetup setup;
    // Null settings become an empty map, for which fromMap leaves the defaults, so a new device
    // opens with those.
    setup.fromMap(settings ? settings->detailedSettings : QVariantMap());
    showSettings(setup);
}

void BucketAngleSetupWidget::showSettings(const BucketAngleSetup &settings)
{
    selectData(m_observation, settings.InputID);
    selectData(m_shapeObs, settings.ShapeSelObsID);
    selectData(m_parentVehicle, settings.StickObjectID);
    selectData(m_sensorType, settings.Type);
    // A single shape makes the spin box stop at its minimum of 2; it is the check box below that
    // says there is one.
    m_shapeCount->setValue(settings.shapeCount());
    m_multipleShapes->setChecked(settings.shapeCount() > 1);
    // Editors past the last shape receive a copy of it: with 2 shapes, the third editor shows the
    // second shape. Raising the count therefore opens a tab with sensible values, not with those
    // of a device shown before. The index relies on a list that is not empty, which fromMap
    // guarantees.
    for (int n = 0; n < MaxShapes; ++n) {
        m_editors[static_cast<size_t>(n)]->showShape(
            settings.shapes.at(std::min(n, settings.shapeCount() - 1)));
    }
    m_flowMin->setChecked(settings.FlowCalMinActive);
    m_flowMax->setChecked(settings.FlowCalMaxActive);
    m_threshold->setValue(settings.DistanceThreshold);
    // The box takes whole seconds from 1 upwards, so a stored period of 0 is shown as 1.
    m_steady->setValue(static_cast<int>(settings.SteadyPeriod));
    m_fluctuation->setValue(static_cast<int>(settings.MaxFluctuation));
    // Called directly, as the check boxes set above send no clicked signal and the fields would
    // otherwise keep their former state.
    updateShapeTabs();
}

int BucketAngleSetupWidget::shapeCountOfForm() const
{
    // A tick left over from a grab does not count for the other types, which have exactly one
    // shape.
    return currentId(m_sensorType) == BucketAngleSetup::CylinderFlowGrab
            && m_multipleShapes->isChecked()
        ? m_shapeCount->value()
        : 1;
}

BucketAngleSetup BucketAngleSetupWidget::readSettings() const
{
    BucketAngleSetup setup;
    setup.InputID = currentId(m_observation);
    setup.StickObjectID = currentId(m_parentVehicle);
    setup.Type = currentId(m_sensorType);
    setup.ShapeSelObsID = currentId(m_shapeObs);
    // Removes the shape a default set-up comes with, or it would be stored in front of those of
    // the form.
    setup.shapes.clear();
    for (int n = 0; n < shapeCountOfForm(); ++n) {
        ShapeParameters shape = m_editors[static_cast<size_t>(n)]->readShape();
        // isFlowType looks at Type, which therefore has to be read before this loop. For the other
        // sensors the factor is stored as a neutral 1.0, whatever the editor holds.
        if (!setup.isFlowType())
            shape.ExtraScaleFactor = 1.0;
        setup.shapes.append(shape);
    }
    setup.FlowCalMinActive = m_flowMin->isChecked();
    setup.FlowCalMaxActive = m_flowMax->isChecked();
    setup.DistanceThreshold = m_threshold->value();
    setup.SteadyPeriod = m_steady->value();
    setup.MaxFluctuation = m_fluctuation->value();
    return setup;
}

void BucketAngleSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    // Replaces the detailed settings as a whole and leaves the other driver settings alone; a null
    // pointer is ignored.
    if (settings)
        settings->detailedSettings = readSettings().toMap();
}

void BucketAngleSetupWidget::validate(bool &bContinue)
{
    bContinue = true;
    const BucketAngleSetup setup = readSettings();
    // The other types pass with whatever lengths were entered, as the triangle requirements are
    // tested for a grab alone.
    if (setup.Type != BucketAngleSetup::CylinderFlowGrab)
        return;
    for (int n = 0; n < setup.shapeCount(); ++n) {
        const QString failed = failedTriangleRequirement(setup.shapes.at(n));
        if (!failed.isEmpty()) {
            // The first shape that fails ends the check, so the user gets one message at a time.
            // The number shown counts from 1, like the tabs.
            showError(tr("Shape ") + QString::number(n + 1)
                + tr(", triangle Definition is invalid, please fix it.\n")
                + tr("Failed on requirement:") + failed + QLatin1Char('.'));
            bContinue = false;
            return;
        }
    }
}

void BucketAngleSetupWidget::checkForAccept(bool *bContinue)
{
    // Without a flag to answer through, the check is skipped and no message appears.
    if (bContinue)
        validate(*bContinue);
}

void BucketAngleSetupWidget::updateShapeTabs()
{
    FormParts::showNumberedTabs(m_shapeTabs, m_editors, shapeCountOfForm(), tr("Shape "));
    updateVisibility();
}

void BucketAngleSetupWidget::updateVisibility()
{
    const int type = currentId(m_sensorType);
    const bool grab = type == BucketAngleSetup::CylinderFlowGrab;
    m_multipleShapes->setVisible(grab);
    m_shapeCount->setVisible(grab);
    m_shapeCount->setEnabled(m_multipleShapes->isChecked());
    // Asks the same function as readSettings, so the shapes on view and the shapes stored agree in
    // number.
    const bool multi = shapeCountOfForm() > 1;
    // Editors without a tab are told as well, so that one shown later already fits the sensor
    // type.
    for (auto &editor : m_editors)
        editor->setSensorType(type, multi);
    m_shapeObsLabel->setVisible(multi);
    m_shapeObs->setVisible(multi);
    // With one shape the bar of tabs disappears, while the page with its editor stays in view.
    m_shapeTabs->tabBar()->setVisible(multi);
    // The same three types as in BucketAngleSetup::isFlowType; the two tests have to be kept in
    // step.
    const bool flow = type == 2 || type == 3 || type == 4;
    m_flowGroup->setVisible(flow);
    m_notUsed->setVisible(!flow);
    // The three limits matter when the meter is re-zeroed automatically at one end at least, so
    // they are greyed out when both boxes are clear.
    const bool automatic = m_flowMin->isChecked() || m_flowMax->isChecked();
    m_threshold->setEnabled(automatic);
    m_steady->setEnabled(automatic);
    m_fluctuation->setEnabled(automatic);
}

void BucketAngleSetupWidget::updateImage()
{
    m_imagePath = currentId(m_sensorType) == BucketAngleSetup::CylinderFlowGrab
        ? QStringLiteral(":/Resources/grab.png")
        : QStringLiteral(":/Resources/Overview.png");
    m_image->setPixmap(QPixmap(m_imagePath));
    const int leftWidth = static_cast<int>(width() * 0.66);
    // Puts the splitter back to about two thirds for the form, which also undoes a division the
    // user has dragged.
    m_splitter->setSizes({ leftWidth, width() - leftWidth });
    updateVisibility();
}

void BucketAngleSetupWidget::showError(const QString &text)
{
    // The box is modal, so validate goes on to refuse the form after the user has closed it.
    QMessageBox::critical(this, QString(), text, QMessageBox::Ok);
}
