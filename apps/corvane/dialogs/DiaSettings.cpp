/*
 * Edits the settings of a project on three tabs: pairing and data gates, line cleaning, and
 * display. The constructor builds the empty form and adapts it to laser projects; exec() then runs
 * prepare(), which works out the mean track and swath width and loads the project's settings
 * through setGui(). User input stays in the widgets, and combiSettings(), rawDataFilterSettings(),
 * resultDataFilterSettings() and displaySettings() turn it back into settings records on request.
 * Nothing here stores those records in the project. While the dialog is open,
 * onPreviewForcedRollCalArea reports where the roll calibration line would lie, and finish()
 * withdraws it on either way out.
 */
#include "dialogs/DiaSettings.h"

#include "project/CVFunctions.h"
#include "project/ProjectData.h"
#include "project/Transducer.h"

#include "geodesy/WebMapServiceList.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString geometryKey = QStringLiteral("DiaSettings/geometry");
const QString pageKey = QStringLiteral("DiaSettings/currentPage");
// Handed to sampledTrackPolyLine() in prepare(), which then uses just the first and last vertex of
// the result.
constexpr int trackVertices = 50;

// The box rounds and clamps what it is given, so a setting may read back changed: 1.234 becomes
// 1.23, and 150 in a box with the default range becomes 99.99. Check the range here before
// widening the values a setting may take.
QDoubleSpinBox *spin(QWidget *parent, const char *name, double minimum = 0.0, double maximum = 99.99,
    double step = 1.0)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(2);
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    return box;
}

QLabel *label(QWidget *parent, const QString &text, const char *name = nullptr)
{
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

// The project is kept as a plain pointer and used at once, so it must not be null and must outlive
// the dialog. buildForm() has to come first because the connections need its widgets.
DiaSettings::DiaSettings(const ProjectData *project, QWidget *parent)
    : QDialog(parent)
    , m_project(project)
{
    buildForm();
    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaSettings::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaSettings::reject);
    // Restore Defaults emits neither accepted nor rejected, so it is caught through clicked. That
    // signal also comes for OK and Cancel, which the slot filters out by role.
    connect(m_buttons, &QDialogButtonBox::clicked, this, &DiaSettings::buttonBoxclicked);
    // clicked reports user clicks only. Code that calls setChecked() on these boxes has to call
    // enableControls() itself afterwards, as setGui() does through handleRollCalAreaControls().
    for (QCheckBox *box : { m_clipMeanHeight, m_removeClusters, m_removeOutliers, m_showTrack, m_useZScale })
        connect(box, &QCheckBox::clicked, this, &DiaSettings::enableControls);
    for (QRadioButton *radio : { m_rbMin, m_rbMean, m_rbMax, m_rbConfLevel, m_rbCount, m_rbRejectCount })
        connect(radio, &QRadioButton::toggled, this, &DiaSettings::enableControls);
    // Switching between the two options toggles both buttons, so the handler runs twice and must
    // depend on nothing but the current state.
    connect(m_rollAuto, &QRadioButton::toggled, this, &DiaSettings::handleRollCalAreaControls);
    connect(m_rollForced, &QRadioButton::toggled, this, &DiaSettings::handleRollCalAreaControls);
    connect(m_rollSlider, &QSlider::valueChanged, this, &DiaSettings::handleRollCalAreaControls);
    // This button has no member, so it is found by its object name. The name must stay the same as
    // in buildForm(), or the connection is not made.
    connect(findChild<QAbstractButton *>(QStringLiteral("butAutoRaw")), &QAbstractButton::clicked, this,
        &DiaSettings::onAutoRawDataSettings);

    const bool laser = m_project->laserProject;
    m_laserNote->setVisible(laser);
    // Page 1 holds the object area and page 0 the strip overlaps, in the order buildForm() adds
    // them. combiSettings() tests for the same index.
    m_pairingPages->setCurrentIndex(laser ? 1 : 0);
    QSettings settings;
    if (settings.contains(geometryKey))
        restoreGeometry(settings.value(geometryKey).toByteArray());
    m_tabs->setCurrentIndex(settings.value(pageKey, 0).toInt());
    if (laser) {
        m_pairingGroup->setTitle(m_pairingGroup->title() + tr(" - Calibration Area"));
        // A disabled parent keeps its children disabled, whatever enableControls() later sets on
        // them.
        m_cleanFrame->setEnabled(false);
        for (QCheckBox *box : { m_clipMeanHeight, m_removeClusters, m_removeOutliers, m_useZScale })
            box->setChecked(false);
        m_rollGroup->setEnabled(false);
        m_rollGroup->setVisible(false);
        // Laser projects show heights instead of depths; setDepthBoxes() and
        // rawDataFilterSettings() turn the sign.
        m_depthLabel->setText(tr("Height"));
    }
    enableControls();
}

DiaSettings::~DiaSettings() = default;

// Creates the widgets with their ranges and start values but reads nothing from the project. It
// runs before any signal is connected, so the values set here trigger no handler.
void DiaSettings::buildForm()
{
    setWindowTitle(tr("Settings"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Settings.png")));
    resize(522, 766);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabs);
    m_buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons);
    // Built from the code point, so the sign does not depend on the encoding of the source file.
    const QString degree(QChar(0xB0));

    // Data
    auto *data = new QWidget(m_tabs);
    data->setObjectName(QStringLiteral("tabData"));
    auto *dataLayout = new QVBoxLayout(data);
    m_pairingGroup = new QGroupBox(tr("Data Pairing"), data);
    m_pairingGroup->setObjectName(QStringLiteral("gbDataPairing"));
    auto *pairingLayout = new QVBoxLayout(m_pairingGroup);
    m_pairingPages = new QStackedWidget(m_pairingGroup);
    m_pairingPages->setObjectName(QStringLiteral("swDataPairing"));
    pairingLayout->addWidget(m_pairingPages);
    auto *strips = new QWidget(m_pairingPages);
    strips->setObjectName(QStringLiteral("pagePairingStrips"));
    auto *s = new QGridLayout(strips);
    // This label and the one for the maximum heading overlap are members because
    // setPairLabelsForTiltedMode() changes their text.
    m_minRPLabel = label(strips, tr("Minimum Roll-Pitch Overlap:"), "lbMinRPOverlap");
    m_minRP = spin(strips, "spMinRPOverlap");
    auto *minHdgLabel = label(strips, tr("Minimum Heading Overlap:"), "lbMaxHdgOverlap_2");
    m_minHdg = spin(strips, "spMinHeadingOverlap", 5.0);
    m_maxHdgLabel = label(strips, tr("Maximum Heading Overlap:"), "lbMaxHdgOverlap");
    m_maxHdg = spin(strips, "spMaxHeadingOverlap");
    m_headingMargin = spin(strips, "spLineHeadingMargin");
    m_speedMargin = spin(strips, "spLineSpeedMargin", 0.0, 99.99, 0.1);
    // Each entry gives a caption, its box and the unit behind it. The position in the table is the
    // row in the grid, so reordering the entries reorders the form.
    const std::pair<QLabel *, std::pair<QDoubleSpinBox *, QString>> rows[] = {
        { m_minRPLabel, { m_minRP, QStringLiteral("%") } },
        { minHdgLabel, { m_minHdg, QStringLiteral("%") } },
        { m_maxHdgLabel, { m_maxHdg, QStringLiteral("%") } },
        { label(strips, tr("Line Heading Margin:")), { m_headingMargin, degree } },
        { label(strips, tr("Line Speed Margin:")), { m_speedMargin, tr("m/s") } },
    };
    int r = 0;
    for (const auto &row : rows) {
        s->addWidget(row.first, r, 0);
        s->addWidget(row.second.first, r, 1);
        s->addWidget(label(strips, row.second.second), r, 2);
        ++r;
    }
    // The order of the two addWidget() calls on m_pairingPages fixes the page numbers: strips are
    // 0, the object is 1.
    m_pairingPages->addWidget(strips);
    auto *object = new QWidget(m_pairingPages);
    object->setObjectName(QStringLiteral("pagePairingObject"));
    auto *o = new QGridLayout(object);
    m_centerX = spin(object, "spCenterX", -10000000.0, 10000000.0);
    m_centerY = spin(object, "spCenterY", -10000000.0, 100000000.0);
    m_width = spin(object, "spWidth");
    m_length = spin(object, "spLength");
    o->addWidget(label(object, tr("Center X:")), 0, 0);
    o->addWidget(m_centerX, 0, 1);
    o->addWidget(label(object, tr("Center Y:")), 1, 0);
    o->addWidget(m_centerY, 1, 1);
    o->addWidget(label(object, tr("Width:")), 2, 0);
    o->addWidget(m_width, 2, 1);
    o->addWidget(label(object, tr("Length:")), 3, 0);
    o->addWidget(m_length, 3, 1);
    m_pairingPages->addWidget(object);
    dataLayout->addWidget(m_pairingGroup);

    m_rollGroup = new QGroupBox(tr("Roll Calibration Area Placement"), data);
    m_rollGroup->setObjectName(QStringLiteral("gbRollCallPlacement"));
    auto *rl = new QGridLayout(m_rollGroup);
    // Radio buttons with the same parent exclude each other. These two sit in their own group box
    // and so do not affect the attribute buttons on the Display tab.
    m_rollAuto = new QRadioButton(tr("Automatically, based on seafloor features"), m_rollGroup);
    m_rollAuto->setObjectName(QStringLiteral("rbRollCalAuto"));
    m_rollAuto->setChecked(true);
    m_rollForced = new QRadioButton(tr("Force it to distance along:"), m_rollGroup);
    m_rollForced->setObjectName(QStringLiteral("rbRollCalForced"));
    m_rollSlider = new QSlider(Qt::Horizontal, m_rollGroup);
    m_rollSlider->setObjectName(QStringLiteral("slRollCal"));
    // Percent of the mean track length. The ends 0 and 100 are left out, so a forced line lies
    // within the track.
    m_rollSlider->setRange(1, 99);
    m_rollSlider->setTickPosition(QSlider::NoTicks);
    m_rollSlider->setValue(50);
    // The slider is not connected yet, so this text has to be given by hand and must match the
    // start value above.
    m_rollPercentage = label(m_rollGroup, QStringLiteral("50%"), "lbRollCalPercentage");
    rl->addWidget(m_rollAuto, 0, 0, 1, 3);
    rl->addWidget(m_rollForced, 1, 0);
    rl->addWidget(m_rollSlider, 1, 1);
    rl->addWidget(m_rollPercentage, 1, 2);
    dataLayout->addWidget(m_rollGroup);

    auto *gates = new QGroupBox(tr("Valid Data Gates"), data);
    gates->setObjectName(QStringLiteral("gbValidDataGates"));
    auto *g = new QGridLayout(gates);
    g->addWidget(label(gates, tr("min")), 0, 1);
    g->addWidget(label(gates, tr("max")), 0, 3);
    m_depthLabel = label(gates, tr("Depth:"), "lbDepth");
    // Negative values must be possible, since a laser project shows a depth of 30 as a height of
    // -30.
    m_depthMin = spin(gates, "spDepthMin", -9999.0, 100000.0);
    m_depthMax = spin(gates, "spDepthMax", -9999.0, 100000.0);
    g->addWidget(m_depthLabel, 1, 0);
    g->addWidget(m_depthMin, 1, 1);
    g->addWidget(m_depthMax, 1, 3);
    g->addWidget(label(gates, tr("m")), 1, 4);
    auto *autoRaw = new QPushButton(tr("Auto"), gates);
    autoRaw->setObjectName(QStringLiteral("butAutoRaw"));
    g->addWidget(autoRaw, 1, 5);
    m_sectorMin = spin(gates, "spSectorMin", -180.0, 180.0);
    m_sectorMax = spin(gates, "spSectorMax", -180.0, 180.0);
    g->addWidget(label(gates, tr("Sector:")), 2, 0);
    g->addWidget(m_sectorMin, 2, 1);
    g->addWidget(label(gates, degree), 2, 2);
    g->addWidget(m_sectorMax, 2, 3);
    g->addWidget(label(gates, degree), 2, 4);
    m_rangeMin = spin(gates, "spRangeMin", -99999.0, 100000.0);
    m_rangeMax = spin(gates, "spRangeMax", -99999.0, 100000.0);
    g->addWidget(label(gates, tr("Range:")), 3, 0);
    g->addWidget(m_rangeMin, 3, 1);
    g->addWidget(label(gates, tr("m")), 3, 2);
    g->addWidget(m_rangeMax, 3, 3);
    g->addWidget(label(gates, tr("m")), 3, 4);
    dataLayout->addWidget(gates);
    dataLayout->addStretch();
    m_tabs->addTab(data, tr("Data"));

    // Clean Lines
    auto *clean = new QWidget(m_tabs);
    clean->setObjectName(QStringLiteral("tabFiltering"));
    auto *cleanLayout = new QVBoxLayout(clean);
    // Holds all filter controls, so that the constructor can switch them off together for laser
    // data.
    m_cleanFrame = new QFrame(clean);
    m_cleanFrame->setObjectName(QStringLiteral("frameCleanLines"));
    auto *c = new QGridLayout(m_cleanFrame);
    m_removeOutliers = new QCheckBox(tr("Remove Outliers"), m_cleanFrame);
    m_removeOutliers->setObjectName(QStringLiteral("cbRemoveOutliers"));
    m_removeClusters = new QCheckBox(tr("Remove Isolated Clusters"), m_cleanFrame);
    m_removeClusters->setObjectName(QStringLiteral("cbRemoveIsolatedClusters"));
    m_pointInterval = spin(m_cleanFrame, "spPointInterval", 0.1, 999.0, 0.1);
    m_pointInterval->setValue(1.0);
    m_useZScale = new QCheckBox(tr("Use Z Scale:"), m_cleanFrame);
    m_useZScale->setObjectName(QStringLiteral("cbUseZScale"));
    // The scale cannot reach zero. The value 1.0 means no scaling, and setGui() derives the state
    // of the check box from it.
    m_zScale = spin(m_cleanFrame, "spZScale", 0.1);
    m_zScale->setValue(1.0);
    m_clipMeanHeight = new QCheckBox(tr("Clip Mean Height"), m_cleanFrame);
    m_clipMeanHeight->setObjectName(QStringLiteral("cbClipMeanHeight"));
    m_rejectionGate = spin(m_cleanFrame, "spRejectionGate", 0.01, 999.0, 0.1);
    m_rejectionGate->setValue(0.5);
    c->addWidget(m_removeOutliers, 0, 0, 1, 3);
    c->addWidget(m_removeClusters, 1, 0, 1, 3);
    c->addWidget(label(m_cleanFrame, tr("Point interval:")), 2, 0);
    c->addWidget(m_pointInterval, 2, 1);
    c->addWidget(label(m_cleanFrame, tr("m")), 2, 2);
    c->addWidget(m_useZScale, 3, 0);
    c->addWidget(m_zScale, 3, 1);
    c->addWidget(m_clipMeanHeight, 4, 0, 1, 3);
    c->addWidget(label(m_cleanFrame, tr("Rejection Gate:")), 5, 0);
    c->addWidget(m_rejectionGate, 5, 1);
    c->addWidget(label(m_cleanFrame, tr("m")), 5, 2);
    cleanLayout->addWidget(m_cleanFrame);
    // Placed outside the frame, so it is not greyed out with the filters it explains. The
    // constructor shows it for laser projects only.
    m_laserNote = label(clean, tr("Note: Filtering is not used for Laser Data."), "lbLaserNote");
    cleanLayout->addWidget(m_laserNote);
    cleanLayout->addStretch();
    m_tabs->addTab(clean, tr("Clean Lines"));

    // Display
    auto *display = new QWidget(m_tabs);
    display->setObjectName(QStringLiteral("tabDisplay"));
    auto *displayLayout = new QVBoxLayout(display);
    auto *attributes = new QGroupBox(tr("Active Cell Attribute"), display);
    attributes->setObjectName(QStringLiteral("groupBox_3"));
    auto *a = new QGridLayout(attributes);
    // The common parent makes these buttons exclusive, so a button created with another parent
    // would fall out of the choice.
    const auto radio = [attributes](const QString &text, const char *name) {
        auto *rb = new QRadioButton(text, attributes);
        rb->setObjectName(QLatin1String(name));
        return rb;
    };
    m_rbMean = radio(tr("Mean"), "rbMean");
    m_rbMean->setChecked(true);
    m_rbMax = radio(tr("Shallowest"), "rbMax");
    m_rbMin = radio(tr("Deepest"), "rbMin");
    m_rbConfLevel = radio(tr("95% Confidence"), "rbConfLevel");
    m_maxConfLevel = spin(attributes, "spMaxConfLevel", 0.01, 999.0, 0.1);
    m_rbCount = radio(tr("Count"), "rbCount");
    m_maxCount = new QSpinBox(attributes);
    m_maxCount->setObjectName(QStringLiteral("spMaxCount"));
    m_maxCount->setRange(1, 9999);
    m_maxCount->setValue(50);
    m_rbRejectCount = radio(tr("Reject Count"), "rbRejectCount");
    m_rbIntensity = radio(tr("Intensity"), "rbIntensity");
    a->addWidget(m_rbMean, 0, 0);
    a->addWidget(m_rbMax, 1, 0);
    a->addWidget(m_rbMin, 2, 0);
    a->addWidget(m_rbConfLevel, 3, 0);
    a->addWidget(m_maxConfLevel, 3, 1);
    a->addWidget(label(attributes, tr("m")), 3, 2);
    a->addWidget(m_rbCount, 4, 0);
    a->addWidget(m_maxCount, 4, 1);
    a->addWidget(m_rbRejectCount, 5, 0);
    a->addWidget(m_rbIntensity, 6, 0);
    displayLayout->addWidget(attributes);
    auto *options = new QGroupBox(tr("Options"), display);
    options->setObjectName(QStringLiteral("groupBox_4"));
    auto *op = new QGridLayout(options);
    m_cellSize = spin(options, "spGridCellSize", 0.1, 999.0, 0.2);
    m_cellSize->setValue(1.0);
    m_showTrack = new QCheckBox(tr("Show Transducer Track"), options);
    m_showTrack->setObjectName(QStringLiteral("cbShowTransducerTrack"));
    // Stays empty here; setGui() fills it with the available services.
    m_mapService = new QComboBox(options);
    m_mapService->setObjectName(QStringLiteral("cmbMapService"));
    op->addWidget(label(options, tr("Grid Cell Size:")), 0, 0);
    op->addWidget(m_cellSize, 0, 1);
    op->addWidget(label(options, tr("m")), 0, 2);
    op->addWidget(m_showTrack, 1, 0, 1, 3);
    op->addWidget(label(options, tr("Background:")), 2, 0);
    op->addWidget(m_mapService, 2, 1, 1, 2);
    displayLayout->addWidget(options);
    displayLayout->addStretch();
    m_tabs->addTab(display, tr("Display"));
}

// Averages the tracks of the files in use into one line and loads the project's settings into the
// form. If the dialog is shown by other means than exec(), this has to run first, or the boxes
// hold just their start values.
void DiaSettings::prepare()
{
    // Drops the line of an earlier run, which would otherwise survive when the project has no
    // transducers now.
    m_meanTrack = Tvl::Math::StationedLine();
    if (!m_project->transducers.empty()) {
        // One transducer is enough for the mean track; the others are not looked at.
        const Transducer &first = *m_project->transducers.front();
        Tvl::Math::Point3D start;
        Tvl::Math::Point3D end;
        int count = 0;
        for (int i = 0; i < m_project->fileCount(); ++i) {
            const MbeFile *file = m_project->file(i);
            if (!file || file->used == 0)
                continue;
            const Tvl::Math::PolyLine3D track = CVFunctions::sampledTrackPolyLine(first.observationId, file->pings, trackVertices);
            if (track.isEmpty())
                continue;
            // Sums the end points here and divides them below. Tracks from (0, 0) to (100, 0) and
            // from (0, 20) to (100, 20) give a mean line from (0, 10) to (100, 10).
            start.x += track.at(0).x;
            start.y += track.at(0).y;
            end.x += track.at(track.count() - 1).x;
            end.y += track.at(track.count() - 1).y;
            ++count;
        }
        // Without a usable track there is nothing to average, and dividing by a count of zero has
        // to be avoided.
        if (count > 0) {
            start = { start.x / count, start.y / count };
            end = { end.x / count, end.y / count };
        }
        m_meanTrack = Tvl::Math::StationedLine(start, end);
    }
    // Must be set before setGui(), like m_meanTrack, because setGui() ends by computing the
    // preview from both.
    m_swathWidth = m_project->meanSwathWidth();
    const ProjectFile &p = m_project->projectFile;
    setGui(p.combiCreatorSettings, p.rawDataFilterSettings, p.resultDataFilterSettings, p.displaySettings);
    if (m_project->tilted)
        setPairLabelsForTiltedMode();
}

// Loads the settings anew each time the dialog opens, so entries left from a cancelled run do not
// come back.
int DiaSettings::exec()
{
    prepare();
    return QDialog::exec();
}

// Heights are negated depths, so the two limits also change places. Depths from 5 to 30 appear as
// heights from -30 to -5, which keeps the smaller number in the min box.
void DiaSettings::setDepthBoxes(double minimumDepth, double maximumDepth)
{
    if (m_project->laserProject) {
        m_depthMin->setValue(-maximumDepth);
        m_depthMax->setValue(-minimumDepth);
    } else {
        m_depthMin->setValue(minimumDepth);
        m_depthMax->setValue(maximumDepth);
    }
}

// Fills the whole form, both when the dialog opens and when defaults are restored, so it must work
// on a form that already holds values.
void DiaSettings::setGui(const CombiCreatorSettings &combiSettings, const RawDataFilterSettings &raw,
    const ResultDataFilterSettings &res, const DisplaySettings &dsp)
{
    m_minRP->setValue(combiSettings.MinRPOverlap);
    m_minHdg->setValue(combiSettings.MinHdgOverlap);
    m_maxHdg->setValue(combiSettings.MaxHdgOverlap);
    m_headingMargin->setValue(combiSettings.HeadingMargin);
    m_speedMargin->setValue(combiSettings.SpeedMargin);
    (combiSettings.AutoRollCalArea ? m_rollAuto : m_rollForced)->setChecked(true);
    {
        // Keeps the slider from starting the preview handler while the form is only partly filled;
        // the call at the end of this method does that work.
        const QSignalBlocker block(m_rollSlider);
        m_rollSlider->setValue(static_cast<int>(combiSettings.ForcedRollCalAreaPercentage));
    }
    // Filled for every project, though combiSettings() reads the area back only when the object
    // page is shown.
    const Tvl::Math::OrientedBox2D &area = combiSettings.ObjectArea;
    m_centerX->setValue(area.center().x);
    m_centerY->setValue(area.center().y);
    m_width->setValue(area.width());
    m_length->setValue(area.length());

    setDepthBoxes(raw.MinimumDepth, raw.MaximumDepth);
    m_sectorMin->setValue(raw.MinimumSector);
    m_sectorMax->setValue(raw.MaximumSector);
    m_rangeMin->setValue(raw.MinimumRange);
    m_rangeMax->setValue(raw.MaximumRange);

    m_removeOutliers->setChecked(res.RemoveOutlierFilter);
    m_removeClusters->setChecked(res.IsolatedClusterFilter);
    m_pointInterval->setValue(res.MaxDistance);
    // No separate flag is stored: a scale of 2.5 ticks the box, exactly 1.0 clears it. The exact
    // comparison works because resultDataFilterSettings() writes the literal 1.0 when the box is
    // off.
    m_useZScale->setChecked(res.ZScale != 1.0);
    m_zScale->setValue(res.ZScale);
    m_clipMeanHeight->setChecked(res.ClipMeanHeightFilter);
    m_rejectionGate->setValue(res.ClipMeanHeightGate);

    // These numbers must agree with the ones in displaySettings(). A number without a case leaves
    // the current button checked.
    switch (dsp.ActiveAttribute) {
    case 2: m_rbMin->setChecked(true); break;
    case 1: m_rbMean->setChecked(true); break;
    case 3: m_rbMax->setChecked(true); break;
    case 6: m_rbCount->setChecked(true); break;
    case 7: m_rbRejectCount->setChecked(true); break;
    case 5: m_rbConfLevel->setChecked(true); break;
    default: break;
    }
    m_cellSize->setValue(dsp.CellSize);
    m_maxCount->setValue(dsp.MaxCellCount);
    m_maxConfLevel->setValue(dsp.ConfLevel95);
    m_showTrack->setChecked(dsp.ShowTracks);

    // The list is rebuilt on each call; without clearing it, restoring defaults would add every
    // service a second time.
    m_mapService->clear();
    m_mapService->addItem(tr("<Not Used>"), 0);
    for (const auto &service : Tvl::GDALWrapper::wmsServiceList())
        m_mapService->addItem(service.second, service.first);
    // findData() gives -1 for a service that is no longer listed. The box then shows no choice,
    // and displaySettings() returns 0, the same value as "<Not Used>".
    m_mapService->setCurrentIndex(m_mapService->findData(dsp.WMSSourceID));
    // Comes last because it reads the slider and radio buttons, and through enableControls() the
    // check boxes as well.
    handleRollCalAreaControls();
}

// Sends the preview line for the present slider position, then updates the percentage and the
// enabled states. Without transducers or files in use no preview is sent, but the rest still
// happens.
void DiaSettings::handleRollCalAreaControls()
{
    // Each transducer has one line per file in use.
    bool lines = false;
    for (int i = 0; i < m_project->fileCount() && !m_project->transducers.empty(); ++i)
        lines = lines || (m_project->file(i) && m_project->file(i)->used != 0);
    if (lines) {
        // Turns percent into a distance: 25% of a 200 m track is 50 m from its start.
        const double along = m_meanTrack.totalLength() * m_rollSlider->value() / 100.0;
        // The line reaches 1.25 swath widths to each side of the track. A swath of 40 m gives 50 m
        // per side, 100 m in total.
        const Tvl::Math::Point3D a = m_meanTrack.pointAt(-1.25 * m_swathWidth, along);
        const Tvl::Math::Point3D b = m_meanTrack.pointAt(1.25 * m_swathWidth, along);
        // Sent in automatic mode too, with the last argument false.
        emit onPreviewForcedRollCalArea(QPointF(a.x, a.y), QPointF(b.x, b.y), m_rollForced->isChecked());
    }
    m_rollPercentage->setText(QString::number(m_rollSlider->value()) + QLatin1Char('%'));
    enableControls();
}

// Derives every state from the current check marks and changes no value, so it can be called at
// any time and in any order.
void DiaSettings::enableControls()
{
    m_maxCount->setEnabled(m_rbCount->isChecked());
    m_maxConfLevel->setEnabled(m_rbConfLevel->isChecked());
    m_pointInterval->setEnabled(m_removeClusters->isChecked());
    m_useZScale->setEnabled(m_removeClusters->isChecked());
    // The scale belongs to the cluster filter, so its box needs both check marks; with clusters
    // off it is disabled even if the scale is ticked.
    m_zScale->setEnabled(m_useZScale->isChecked() && m_removeClusters->isChecked());
    m_rejectionGate->setEnabled(m_clipMeanHeight->isChecked());
    m_rollSlider->setEnabled(m_rollForced->isChecked());
}

// Replaces the depth, sector and range gates with the limits found in the data. Other settings are
// left alone.
void DiaSettings::onAutoRawDataSettings()
{
    // The cast is needed because dataStatistics() is not a const method while the dialog holds the
    // project as const.
    const ProjectData::DataStatistics s = const_cast<ProjectData *>(m_project)->dataStatistics(true);
    setDepthBoxes(s.minimumDepth, s.maximumDepth);
    m_sectorMin->setValue(s.minimumAngle);
    m_sectorMax->setValue(s.maximumAngle);
    m_rangeMin->setValue(s.minimumRange);
    m_rangeMax->setValue(s.maximumRange);
}

// Handles Restore Defaults, the only button of the box with the reset role, after asking for
// confirmation. Just the form changes; the settings in the project are not written.
void DiaSettings::buttonBoxclicked(QAbstractButton *button)
{
    if (m_buttons->buttonRole(button) != QDialogButtonBox::ResetRole)
        return;
    if (QMessageBox::question(this, QCoreApplication::applicationName(), tr("Restore Default Settings?"),
            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    ResultDataFilterSettings res;
    // The filter and display defaults depend on the cell size of the project, so they cannot come
    // from a default constructor alone.
    res.setDefaults(m_project->cellSize);
    DisplaySettings dsp;
    dsp.setDefaults(m_project->cellSize);
    setGui(CombiCreatorSettings(), RawDataFilterSettings(), res, dsp);
    // Must follow setGui(), which has just loaded the constructed raw data limits. In the reverse
    // order those would overwrite the limits taken from the data.
    onAutoRawDataSettings();
}

// Shared by accept() and reject(), so the window position and the open tab are remembered after a
// cancel as well.
void DiaSettings::finish()
{
    // Empty points and false withdraw the preview. This happens before the base class closes the
    // dialog, so the signal is out before exec() returns.
    emit onPreviewForcedRollCalArea(QPointF(), QPointF(), false);
    QSettings settings;
    settings.setValue(geometryKey, saveGeometry());
    settings.setValue(pageKey, m_tabs->currentIndex());
}

void DiaSettings::accept()
{
    finish();
    QDialog::accept();
}

void DiaSettings::reject()
{
    finish();
    QDialog::reject();
}

// Changes captions only. The same boxes still feed MinRPOverlap and MaxHdgOverlap.
void DiaSettings::setPairLabelsForTiltedMode()
{
    m_minRPLabel->setText(tr("Min. Roll-Heading Overlap:"));
    m_maxHdgLabel->setText(tr("Max. Pitch Overlap:"));
}

CombiCreatorSettings DiaSettings::combiSettings() const
{
    CombiCreatorSettings c;
    // The overlaps are whole percents in the record, so decimals are cut off: 12.75 is returned as
    // 12.
    c.MinRPOverlap = static_cast<int32_t>(m_minRP->value());
    const double a = m_minHdg->value();
    const double b = m_maxHdg->value();
    // Sorted because the two boxes do not limit each other. A minimum of 40 with a maximum of 30
    // is returned as 30 to 40.
    c.MinHdgOverlap = static_cast<int32_t>(std::min(a, b));
    c.MaxHdgOverlap = static_cast<int32_t>(std::max(a, b));
    c.HeadingMargin = m_headingMargin->value();
    c.SpeedMargin = m_speedMargin->value();
    c.AutoRollCalArea = m_rollAuto->isChecked();
    c.ForcedRollCalAreaPercentage = m_rollSlider->value();
    // For strip projects ObjectArea stays as constructed, whatever the hidden boxes hold.
    if (m_pairingPages->currentIndex() == 1)
        c.ObjectArea.set({ m_centerX->value(), m_centerY->value() }, m_width->value(), m_length->value(), 0.0);
    return c;
}

// Reads the gates and puts each pair in ascending order, so limits entered the wrong way round
// still form a range.
RawDataFilterSettings DiaSettings::rawDataFilterSettings() const
{
    RawDataFilterSettings r;
    double dMin = m_depthMin->value();
    double dMax = m_depthMax->value();
    // Reverses setDepthBoxes(): heights from -30 to -5 become depths from 5 to 30 again.
    if (m_project->laserProject) {
        dMin = -m_depthMax->value();
        dMax = -m_depthMin->value();
    }
    r.MinimumDepth = std::min(dMin, dMax);
    r.MaximumDepth = std::max(dMin, dMax);
    // Because of the sorting a sector cannot run across 180 degrees: 170 to -170 is returned as
    // -170 to 170.
    r.MinimumSector = std::min(m_sectorMin->value(), m_sectorMax->value());
    r.MaximumSector = std::max(m_sectorMin->value(), m_sectorMax->value());
    r.MinimumRange = std::min(m_rangeMin->value(), m_rangeMax->value());
    r.MaximumRange = std::max(m_rangeMin->value(), m_rangeMax->value());
    return r;
}

ResultDataFilterSettings DiaSettings::resultDataFilterSettings() const
{
    ResultDataFilterSettings r;
    r.RemoveOutlierFilter = m_removeOutliers->isChecked();
    r.IsolatedClusterFilter = m_removeClusters->isChecked();
    r.MaxDistance = m_pointInterval->value();
    // With the box off, the number still shown in the scale field is ignored and 1.0 is returned.
    // The check mark counts even while the cluster filter being off disables it.
    r.ZScale = m_useZScale->isChecked() ? m_zScale->value() : 1.0;
    r.ClipMeanHeightFilter = m_clipMeanHeight->isChecked();
    r.ClipMeanHeightGate = m_rejectionGate->value();
    return r;
}

// Translates the checked button back into the attribute number that setGui() understands; a new
// attribute needs an entry in both places.
DisplaySettings DiaSettings::displaySettings() const
{
    DisplaySettings d;
    if (m_rbMin->isChecked())
        d.ActiveAttribute = 2;
    else if (m_rbMax->isChecked())
        d.ActiveAttribute = 3;
    else if (m_rbCount->isChecked())
        d.ActiveAttribute = 6;
    else if (m_rbRejectCount->isChecked())
        d.ActiveAttribute = 7;
    else if (m_rbConfLevel->isChecked())
        d.ActiveAttribute = 5;
    else
        d.ActiveAttribute = 1;
    d.CellSize = m_cellSize->value();
    d.ShowTracks = m_showTrack->isChecked();
    // The form offers no control for this flag or the next, so they are returned as fixed values
    // and not taken from the project.
    d.ShowCalBoxes = true;
    d.ShowHulls = false;
    d.MaxCellCount = m_maxCount->value();
    d.ConfLevel95 = m_maxConfLevel->value();
    // An index of -1 means that no entry is chosen, so there is no item data to read.
    d.WMSSourceID = m_mapService->currentIndex() >= 0 ? m_mapService->currentData().toInt() : 0;
    return d;
}
