#include "surveyconfig/widgets/widgetDredgeSettings.h"

#include "geodesy/GeoTransform.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/dredge/DredgeModel.h"
#include "surveyconfig/widgets/DiaStatusTranslateTable.h"
#include "util/TextFiles.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

namespace {

constexpr int kDumping = 2;
constexpr int kDigPointLocal = 2;
constexpr double kExportResolution = 0.05;

void selectData(QComboBox *combo, int value)
{
    const int index = combo->findData(value);
    combo->setCurrentIndex(index > 0 ? index : 0);
}

int chosen(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
}

} // namespace

widgetDredgeSettings::widgetDredgeSettings(
    SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : widgetBase(configuration, pageFlags, parent)
{
    buildForm();
    connect(m_btnExport, &QPushButton::clicked, this, &widgetDredgeSettings::exportClicked);
    for (QComboBox *combo : { m_cmbModelType, m_cmbBackFillObservation, m_cmbDumpSpeedObservation,
             m_cmbDumpSwitchObservation, m_cmbShapeSelObservation, m_cmbDumpVolumeObservation,
             m_cmbDredgeStatus })
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &widgetDredgeSettings::updateControls);
    connect(m_btnStatusTranslate, &QToolButton::clicked, this,
        &widgetDredgeSettings::editStatusTranslation);
}

widgetDredgeSettings::~widgetDredgeSettings() = default;

void widgetDredgeSettings::buildForm()
{
    setObjectName(QStringLiteral("widgetDredgeSettings"));
    setWindowTitle(tr("Vessel"));
    resize(617, 838);
    auto *layout = new QVBoxLayout(this);
    const auto label = [](QWidget *parent, const char *name, const QString &text) {
        auto *caption = new QLabel(text, parent);
        caption->setObjectName(QLatin1String(name));
        return caption;
    };
    const auto combo = [](QWidget *parent, const char *name, const QString &tip) {
        auto *box = new QComboBox(parent);
        box->setObjectName(QLatin1String(name));
        box->setToolTip(tip);
        return box;
    };

    auto *general = new QGroupBox(tr("General Settings"), this);
    general->setObjectName(QStringLiteral("gbGeneral"));
    auto *generalGrid = new QGridLayout(general);
    m_lbState = label(general, "lbState", tr("State:"));
    m_lbState->setMinimumWidth(274);
    m_cmbState = combo(general, "cmbState", QString());
    m_lbShapeSel = label(general, "lbshapeSel", tr("Shape Selection:"));
    m_cmbShapeSelection = combo(general, "cmbShapeSelection", tr("Select the active shape group."));
    m_cmbModelType = combo(
        general, "cmbModelType", tr("Select type of model is created from the 2D shapes."));
    m_cmbMaxRate = combo(general, "cmbMaxRate", QString());
    m_lbDigPoint = label(general, "lbDigPoint", tr("Dig Point:"));
    m_cmbDigPoint = combo(general, "cmbDigPoint",
        tr("This is the reference point used for displaying grid related info"));
    generalGrid->addWidget(m_lbState, 0, 0);
    generalGrid->addWidget(m_cmbState, 0, 1);
    generalGrid->addWidget(m_lbShapeSel, 2, 0);
    generalGrid->addWidget(m_cmbShapeSelection, 2, 1);
    generalGrid->addWidget(label(general, "lbModel", tr("Model Type:")), 3, 0);
    generalGrid->addWidget(m_cmbModelType, 3, 1);
    generalGrid->addWidget(label(general, "lbMaxRate", tr("Max. Update Rate:")), 4, 0);
    generalGrid->addWidget(m_cmbMaxRate, 4, 1);
    generalGrid->addWidget(m_lbDigPoint, 5, 0);
    generalGrid->addWidget(m_cmbDigPoint, 5, 1);
    generalGrid->setColumnStretch(1, 1);
    layout->addWidget(general);

    auto *advanced = new QGroupBox(tr("Advanced Settings"), this);
    advanced->setObjectName(QStringLiteral("gbAdvanced"));
    auto *grid = new QGridLayout(advanced);
    m_cmbDredgeStatus = combo(advanced, "cmbDredgeStatus",
        tr("Select an observation that represents the actual dredging status.\nThis usually "
           "originates from the dredging computer.\nWhen not used the status will be "
           "'Dredging'."));
    m_btnStatusTranslate = new QToolButton(advanced);
    m_btnStatusTranslate->setObjectName(QStringLiteral("btnStatusTranslate"));
    m_btnStatusTranslate->setText(QStringLiteral("..."));
    m_btnStatusTranslate->setToolTip(tr("Translate Table"));
    m_cmbShapeSelObservation = combo(advanced, "cmbShapeSelObservation",
        tr("Select an auxiliary system that enforces a change of the active Shape Group"));
    m_lbDumpSpeed = label(advanced, "lbDumpSpeedObservation", tr("Dump Speed Observation:"));
    m_cmbDumpSpeedObservation = combo(advanced, "cmbDumpSpeedObservation",
        tr("Speed in cubic meters per second as used to update grid."));
    m_lbDumpSwitch = label(advanced, "lbDumpSwitchObservation", tr("<Dump Observation>:"));
    m_cmbDumpSwitchObservation = combo(advanced, "cmbDumpSwitchObservation",
        tr("Open/Close Switch observation(<= 0 closed, >0 open)"));
    m_lbDumpVolume = label(advanced, "lbDumpVolumeObservation", tr("Bay Volume Observation:"));
    m_cmbDumpVolumeObservation = combo(advanced, "cmbDumpVolumeObservation",
        tr("Volume of material in bay in cubic meters."));
    m_lbBackFill = label(advanced, "lbBackFillObservation", tr("Backfill Observation:"));
    m_cmbBackFillObservation = combo(advanced, "cmbBackFillObservation",
        tr("Select an auxiliary observation that executes a backfill of the grid."));
    m_lbW = label(advanced, "lbW", tr("Backfill Width:"));
    m_spBackFillWidth = new Widgets::QDoubleSpinBoxEx(advanced);
    m_spBackFillWidth->setObjectName(QStringLiteral("spBackFillWidth"));
    m_spBackFillWidth->setSuffix(QStringLiteral(" [m]"));
    m_spBackFillWidth->setDecimals(2);
    m_spBackFillWidth->setRange(0.01, 99.99);
    m_spBackFillWidth->setValue(1.0);
    m_lbL = label(advanced, "lbL", tr("BackFill Length:"));
    m_spBackFillLength = new Widgets::QDoubleSpinBoxEx(advanced);
    m_spBackFillLength->setObjectName(QStringLiteral("spBackFillLength"));
    m_spBackFillLength->setSuffix(QStringLiteral(" [m]"));
    m_spBackFillLength->setDecimals(2);
    m_spBackFillLength->setRange(0.0, 9999.0);
    m_spBackFillLength->setValue(1.0);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(m_cmbDredgeStatus, 1);
    statusRow->addWidget(m_btnStatusTranslate);
    grid->addWidget(label(advanced, "lbDredgeStatus", tr("Dredge Status:")), 0, 0);
    grid->addLayout(statusRow, 0, 1);
    grid->addWidget(
        label(advanced, "lbShapeSelObservation", tr("Shape Selection Observation:")), 1, 0);
    grid->addWidget(m_cmbShapeSelObservation, 1, 1);
    grid->addWidget(m_lbDumpSpeed, 2, 0);
    grid->addWidget(m_cmbDumpSpeedObservation, 2, 1);
    grid->addWidget(m_lbDumpSwitch, 3, 0);
    grid->addWidget(m_cmbDumpSwitchObservation, 3, 1);
    grid->addWidget(m_lbDumpVolume, 4, 0);
    grid->addWidget(m_cmbDumpVolumeObservation, 4, 1);
    grid->addWidget(m_lbBackFill, 5, 0);
    grid->addWidget(m_cmbBackFillObservation, 5, 1);
    grid->addWidget(m_lbW, 6, 0);
    grid->addWidget(m_spBackFillWidth, 6, 1);
    grid->addWidget(m_lbL, 7, 0);
    grid->addWidget(m_spBackFillLength, 7, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(advanced);

    m_lbNote = label(this, "lbNote", tr("<note>"));
    layout->addWidget(m_lbNote);
    layout->addStretch();
    auto *bottom = new QHBoxLayout;
    m_btnExport = new QPushButton(tr("Export Dredge Model..."), this);
    m_btnExport->setObjectName(QStringLiteral("btnExport"));
    bottom->addWidget(m_btnExport);
    bottom->addStretch();
    layout->addLayout(bottom);

    QWidget *order[] = { m_cmbState, m_cmbShapeSelection, m_cmbModelType, m_cmbMaxRate,
        m_cmbDigPoint, m_cmbDredgeStatus, m_btnStatusTranslate, m_cmbShapeSelObservation,
        m_cmbDumpSpeedObservation, m_cmbDumpSwitchObservation, m_cmbDumpVolumeObservation,
        m_cmbBackFillObservation, m_spBackFillWidth, m_spBackFillLength, m_btnExport };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QString widgetDredgeSettings::pageTitle()
{
    return m_settings.getName();
}

void widgetDredgeSettings::fillObservationCombo(QComboBox *combo, int observationId)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItem(tr("<Not Used>"), 0);
    for (const ObservationDef *observation : std::as_const(*m_configuration).getObservations(true)) {
        if (observation->isGeneric())
            combo->addItem(observation->getName(), observation->getId());
    }
    selectData(combo, observationId);
}

void widgetDredgeSettings::fillShapeGroups()
{
    const Vehicle *vehicle = m_configuration->getVehicle(m_settings.VehicleID);
    if (!vehicle)
        return;
    const QSignalBlocker blocker(m_cmbShapeSelection);
    m_cmbShapeSelection->clear();
    const auto groups = vehicle->getShape().dredgeModelLinesByGroup();
    int number = 1;
    for (const auto &entry : groups) {
        const QString &group = entry.first;
        const QString text
            = groups.size() < 2 ? group : QStringLiteral("%1. %2").arg(number).arg(group);
        m_cmbShapeSelection->addItem(text, group);
        ++number;
    }
    const int index = m_cmbShapeSelection->findData(m_settings.ModelShapeGroup);
    m_cmbShapeSelection->setCurrentIndex(index >= 0 ? index : (groups.empty() ? -1 : 0));
}

std::vector<int> widgetDredgeSettings::shownIndexes() const
{
    return { m_cmbState->currentIndex(), m_cmbShapeSelection->currentIndex(),
        m_cmbModelType->currentIndex(), m_cmbMaxRate->currentIndex(),
        m_cmbDigPoint->currentIndex(), m_cmbDredgeStatus->currentIndex(),
        m_cmbShapeSelObservation->currentIndex(), m_cmbDumpSpeedObservation->currentIndex(),
        m_cmbDumpSwitchObservation->currentIndex(), m_cmbDumpVolumeObservation->currentIndex(),
        m_cmbBackFillObservation->currentIndex() };
}

void widgetDredgeSettings::setItem(ConfigBase *item)
{
    auto *settings = dynamic_cast<DredgeSettings *>(item);
    if (!settings)
        return;
    m_settings = *settings;
    m_translationEdited = false;
    fillActiveCombo(m_lbState, m_cmbState, m_settings.getState());
    {
        const QSignalBlocker rate(m_cmbMaxRate);
        const QSignalBlocker model(m_cmbModelType);
        const QSignalBlocker dig(m_cmbDigPoint);
        m_cmbMaxRate->clear();
        for (int hertz : { 5, 10, 20, 25, 30 })
            m_cmbMaxRate->addItem(QStringLiteral("%1 Hz").arg(hertz), hertz);
        selectData(m_cmbMaxRate, m_settings.MaxUpdateRate);
        m_cmbModelType->clear();
        m_cmbModelType->addItem(tr("Digging - Orthogonal Silhouette"), 0);
        m_cmbModelType->addItem(tr("Digging - Radial Silhouette (Cutter)"), 1);
        m_cmbModelType->addItem(tr("Dumping - Flat Shape"), 2);
        selectData(m_cmbModelType, m_settings.ModelMode);
        m_cmbDigPoint->clear();
        m_cmbDigPoint->addItem(tr("World Model (Deepest)"), 1);
        m_cmbDigPoint->addItem(tr("Center Local Model (Auto/Deepest)"), 2);
        selectData(m_cmbDigPoint, m_settings.DigPoint);
    }
    fillObservationCombo(m_cmbBackFillObservation, m_settings.BackFillObservationID);
    fillObservationCombo(m_cmbShapeSelObservation, m_settings.ShapeSelectObservationID);
    fillShapeGroups();
    fillObservationCombo(m_cmbDredgeStatus, m_settings.StatusObservationID);
    fillObservationCombo(m_cmbDumpSpeedObservation, m_settings.DumpSpeedObservationID);
    fillObservationCombo(m_cmbDumpSwitchObservation, m_settings.DumpSwitchObservationID);
    fillObservationCombo(m_cmbDumpVolumeObservation, m_settings.DumpVolumeObservationID);
    m_spBackFillLength->setValue(m_settings.BackFillLength);
    m_spBackFillWidth->setValue(m_settings.BackFillWidth);
    m_shown = shownIndexes();
    updateControls();
}

void widgetDredgeSettings::storeControls()
{
    if (const Vehicle *vehicle = m_configuration->getVehicle(m_settings.VehicleID)) {
        m_settings.setVehicleName(vehicle->getName());
        m_settings.VehicleID = vehicle->getId();
    }
    // Nothing chosen differs from what load showed: the choices stay as stored, also those
    // that no list offers and the fields of the role not in use.
    if (shownIndexes() != m_shown) {
        storeActiveCombo(&m_settings, m_cmbState);
        m_settings.ModelMode = chosen(m_cmbModelType);
        m_settings.ModelShapeGroup = m_cmbShapeSelection->currentIndex() >= 0
            ? m_cmbShapeSelection->currentData().toString()
            : QString();
        m_settings.MaxUpdateRate = chosen(m_cmbMaxRate);
        m_settings.ShapeSelectObservationID = chosen(m_cmbShapeSelObservation);
        m_settings.DigPoint = m_settings.ModelMode >= kDumping ? kDigPointLocal : chosen(m_cmbDigPoint);
        m_settings.StatusObservationID = chosen(m_cmbDredgeStatus);
        if (m_settings.ModelMode < kDumping) {
            m_settings.BackFillObservationID = chosen(m_cmbBackFillObservation);
            m_settings.DumpSpeedObservationID = 0;
            m_settings.DumpSwitchObservationID = 0;
            m_settings.DumpVolumeObservationID = 0;
        } else {
            m_settings.BackFillObservationID = 0;
            m_settings.DumpSpeedObservationID = chosen(m_cmbDumpSpeedObservation);
            m_settings.DumpSwitchObservationID = chosen(m_cmbDumpSwitchObservation);
            m_settings.DumpVolumeObservationID
                = m_settings.DumpSwitchObservationID != 0 ? chosen(m_cmbDumpVolumeObservation) : 0;
        }
        m_shown = shownIndexes();
    }
    m_settings.BackFillLength = m_spBackFillLength->value();
    m_settings.BackFillWidth = m_spBackFillWidth->value();
}

void widgetDredgeSettings::storeItem(ConfigBase *item)
{
    auto *settings = dynamic_cast<DredgeSettings *>(item);
    if (!settings)
        return;
    storeControls();
    *settings = m_settings;
}

void widgetDredgeSettings::updateControls()
{
    const bool digging = chosen(m_cmbModelType) < kDumping;
    const bool backFill = chosen(m_cmbBackFillObservation) != 0;
    const bool dumpSwitch = chosen(m_cmbDumpSwitchObservation) != 0;
    const bool bayDumping = dumpSwitch && chosen(m_cmbDumpVolumeObservation) != 0;
    const bool shapeByObservation = chosen(m_cmbShapeSelObservation) != 0;
    for (QWidget *widget : std::initializer_list<QWidget *> { m_lbDigPoint, m_cmbDigPoint,
             m_lbBackFill, m_cmbBackFillObservation, m_lbW, m_lbL, m_spBackFillWidth,
             m_spBackFillLength })
        widget->setVisible(digging);
    m_spBackFillWidth->setEnabled(backFill);
    m_spBackFillLength->setEnabled(backFill);
    for (QWidget *widget : std::initializer_list<QWidget *> { m_lbDumpSpeed,
             m_cmbDumpSpeedObservation, m_lbDumpSwitch, m_cmbDumpSwitchObservation, m_lbNote })
        widget->setVisible(!digging);
    m_lbDumpVolume->setVisible(!digging && dumpSwitch);
    m_cmbDumpVolumeObservation->setVisible(!digging && dumpSwitch);
    m_cmbShapeSelection->setEnabled(!shapeByObservation);
    m_btnStatusTranslate->setEnabled(chosen(m_cmbDredgeStatus) != 0);
    m_lbShapeSel->setText(shapeByObservation ? tr("Shape Selection[AUTO]:") : tr("Shape Selection:"));
    m_lbNote->setText(bayDumping ? tr("Current Role is 'Bay Dumping'.")
                                 : tr("Current Role is 'Rainbowing/Spreader Dumping'."));
    m_lbDumpSwitch->setText(bayDumping ? tr("Bay Closed/Open Switch:") : tr("Dump Start/Stop Switch:"));
}

void widgetDredgeSettings::onWidgetChanged(QWidget *)
{
    updateControls();
}

void widgetDredgeSettings::editStatusTranslation()
{
    DiaStatusTranslateTable dialog(m_settings.statusTranslation, this);
    if (dialog.exec() == QDialog::Accepted)
        m_settings.statusTranslation = dialog.getTranslation();
}

void widgetDredgeSettings::exportClicked()
{
    const Vehicle *vehicle = m_configuration->getVehicle(m_settings.VehicleID);
    if (!vehicle)
        return;
    const QString proposed = QFileInfo(m_configuration->filePath).absolutePath()
        + QStringLiteral("/DredgeModel ") + vehicle->getName() + QStringLiteral(" 5 cm.xyz");
    const QString path = QFileDialog::getSaveFileName(this, tr("Export Model Points to XYZ File"),
        QDir::toNativeSeparators(proposed), tr("XYZ File (*.xyz)"));
    if (!path.isEmpty())
        exportModel(path);
}

bool widgetDredgeSettings::exportModel(const QString &path)
{
    const Vehicle *vehicle = m_configuration->getVehicle(m_settings.VehicleID);
    if (!vehicle)
        return false;
    storeControls();
    const DredgeSettings settings = m_settings;
    const GDALWrapper::GeoTransform transform(
        Math::CRSDef::wgs84(), m_configuration->geodeticSettings.getCRSDef(), 1);
    DredgeModel model(vehicle->getShape(), settings, kExportResolution, transform.linearUnits());
    model.build();
    const Math::PolyLine3D points = model.getPoints();
    if (points.count() == 0) {
        QMessageBox::critical(this, QString(),
            tr("The generated model contains no points. This can happen if the defined view "
               "polylines do not overlap."));
        return false;
    }
    QStringList lines;
    lines.reserve(int(points.count()));
    for (const Math::Point3D &point : points.points())
        lines << QString::asprintf("%.3f,%.3f,%.3f", point.y, point.x, -point.z);
    if (!Util::writeTextLines(path, lines)) {
        QMessageBox::critical(this, QString(), tr("Saving file to disk failed"));
        return false;
    }
    QMessageBox box(QMessageBox::Information, QString(),
        tr("Model points (%1) exported to file.\nPress Open to view file in Windows Explorer.")
            .arg(points.count()),
        QMessageBox::Open | QMessageBox::Ok, this);
    if (box.exec() == QMessageBox::Open)
        QDesktopServices::openUrl(
            QUrl(QStringLiteral("file:///") + QFileInfo(path).absolutePath()));
    return true;
}

} // namespace Tvl::SurveyConfigWidgets
