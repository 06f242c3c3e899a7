/*
 * Edits one multibeam system on a private copy, with a single set of angle and location boxes
 * shared by up to three heads. setItem loads the copy and updateControls draws it; storeItem reads
 * the page into the copy and hands it on. Switching heads stores the boxes into the head being
 * left before the new one is drawn. updateControls overwrites the boxes from the copy, so the
 * change handlers store the page first. The snapshot in m_shown tells real edits from values that
 * were only displayed.
 */
#include "surveyconfig/widgets/widgetMultibeam.h"

#include "acquisition/drivers/DriverConfiguration.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/MountingAnglesClipboard.h"
#include "surveyconfig/widgets/PageForm.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

namespace {

// One line of a model table. severalHeads marks the models that modelsOf leaves out in device
// mode.
struct ModelEntry
{
    int32_t number;
    const char *text;
    bool severalHeads;
};

// The models of the generic manufacturers (and of those without a list of their own).
const ModelEntry genericModels[] = {
    { MbeModelGenericCombined, "Combined TX/RX", false },
    { MbeModelGenericCombinedDual, "Combined TX/RX Dual", true },
    { MbeModelGenericCombinedTriple, "Combined TX/RX Triple", true },
    { MbeModelSeparate, "Separate TX/RX", false },
    { MbeModelSeparateDual, "Separate TX/RX Dual", true },
    { MbeModelSeparateAligned, "Separate TX/RX (Aligned)", false },
    { MbeModelSeparateDualAligned, "Separate TX/RX Dual (Aligned)", true },
};

// Table order is the order in the model combo, and the first entry is what fillModels falls back
// to when the wanted model is not offered.
const ModelEntry kongsbergModels[] = {
    { MbeModelEM120, "EM120", false },
    { MbeModelEM122, "EM122", false },
    { MbeModelEM124, "EM124", false },
    { MbeModelEM300, "EM300", false },
    { MbeModelEM302, "EM302", false },
    { MbeModelEM710, "EM710", false },
    { MbeModelEM712, "EM712", false },
    { MbeModelEM2000, "EM2000", false },
    { MbeModelEM3002, "EM3002", false },
    { MbeModelEM3002Dual, "EM3002 Dual", true },
    { MbeModelEM2040, "EM2040", false },
    { MbeModelEM2040Dual1Tx, "EM2040 Dual 1TX", true },
    { MbeModelEM2040Dual2Tx, "EM2040 Dual 2TX", true },
    { MbeModelEM2040C, "EM2040C", false },
    { MbeModelEM2040CDual, "EM2040C Dual", true },
    { MbeModelEM2040P, "EM2040P", false },
    { MbeModelEM2040M, "EM2040M", false },
    { MbeModelM3, "M3 Sonar", false },
};

// Offered for MbeManufacturerEnl, which the manufacturer combo shows as WASSP.
const ModelEntry wasspModels[] = {
    { MbeModelWassp3250, "WASSP WMB-3250", false },
    { MbeModelWasspS3, "WASSP S3", false },
};

// Used by modelText only. modelsOf never offers these, so their severalHeads value is not
// consulted.
const ModelEntry otherModelTexts[] = {
    { MbeModelUnknown, "Unknown", false },
    { MbeModelLaser, "Laser", false },
    { MbeModelLaserDual, "Laser Dual", false },
};

// Taking the array by reference lets the compiler deduce its length. The result points into the
// static table, so it stays valid; null means the model is not in it.
template <size_t N>
const ModelEntry *findIn(const ModelEntry (&table)[N], int32_t model)
{
    for (const ModelEntry &entry : table) {
        if (entry.number == model)
            return &entry;
    }
    return nullptr;
}

// The unknown manufacturer is included, so a system without a known maker still gets a list of
// models.
bool isGenericManufacturer(int32_t manufacturer)
{
    return manufacturer == MbeManufacturerUnknown || manufacturer == MbeManufacturerGeneric
        || manufacturer == MbeManufacturerR2Sonic || manufacturer == MbeManufacturerReson
        || manufacturer == MbeManufacturerImagenex || manufacturer == MbeManufacturerNorbit;
}

// Describes the first head that rotates separately and ignores any later one. Without such a head
// the text says that there are no internal offsets.
QString modelInfoLines(const SystemMultibeam &system)
{
    for (int i = 0; i < system.getTransducerCount(); ++i) {
        const TransducerSetup &head = system.getTransducer(i);
        if (!head.getRotateSeparately())
            continue;
        const auto metres = [](double value) { return QString::number(value, 'f', 3); };
        // x, y and z are printed as forward, starboard and down: the point (0.5, 0, -1) as first
        // transmitter gives "TX1: Fwd = 0.500 m, Stb = 0.000 m, Down = -1.000 m".
        const auto place = [&metres](const Math::Point3D &point) {
            return QStringLiteral(": Fwd = ") + metres(point.x) + QStringLiteral(" m")
                + QStringLiteral(", Stb = ") + metres(point.y) + QStringLiteral(" m")
                + QStringLiteral(", Down = ") + metres(point.z) + QStringLiteral(" m\n");
        };
        // A free function has no tr() of its own; naming the class puts the text in the page's
        // translation context.
        QString text = widgetMultibeam::tr("With internal offsets:") + QLatin1Char('\n');
        const QVector<Math::Point3D> &points = head.getHeadPoints();
        for (int p = 0; p < points.size(); ++p)
            text += QStringLiteral("TX") + QString::number(p + 1) + place(points.at(p));
        text += QStringLiteral("RX") + place(head.getHeadVector());
        return text;
    }
    return widgetMultibeam::tr("No internal offsets defined");
}

// The angles from the boxes; what the mounting carries beyond them stays.
sMountingAngles anglesFrom(sMountingAngles kept, const Widgets::QDoubleSpinBoxEx *pitch,
    const Widgets::QDoubleSpinBoxEx *roll, const Widgets::QDoubleSpinBoxEx *heading)
{
    kept.pitch = pitch->value();
    kept.roll = roll->value();
    kept.heading = heading->value();
    return kept;
}

} // namespace

// Picks a table as a begin/end range and copies the numbers that may be offered. For a
// manufacturer without a table both pointers stay null, the loop does not run and the list is
// empty. The generic table yields five models, or in device mode just the two with a single head.
QList<int32_t> widgetMultibeam::modelsOf(int32_t manufacturer, bool deviceMode)
{
    const ModelEntry *begin = nullptr;
    const ModelEntry *end = nullptr;
    if (isGenericManufacturer(manufacturer)) {
        begin = std::begin(genericModels);
        end = std::end(genericModels);
    } else if (manufacturer == MbeManufacturerKongsberg) {
        begin = std::begin(kongsbergModels);
        end = std::end(kongsbergModels);
    } else if (manufacturer == MbeManufacturerEnl) {
        begin = std::begin(wasspModels);
        end = std::end(wasspModels);
    }
    QList<int32_t> models;
    for (const ModelEntry *entry = begin; entry != end; ++entry) {
        // The aligned variants are not offered as models, because alignment is chosen with the
        // check box; fillModels maps them to their plain counterparts.
        if (entry->number == MbeModelSeparateAligned || entry->number == MbeModelSeparateDualAligned)
            continue;
        if (deviceMode && entry->severalHeads)
            continue;
        models.append(entry->number);
    }
    return models;
}

QString widgetMultibeam::modelText(int32_t model)
{
    const ModelEntry *entry = findIn(genericModels, model);
    if (!entry)
        entry = findIn(kongsbergModels, model);
    if (!entry)
        entry = findIn(wasspModels, model);
    if (!entry)
        entry = findIn(otherModelTexts, model);
    return entry ? QString::fromLatin1(entry->text) : QStringLiteral("???");
}

// Finds a model of the new manufacturer that resembles the present setup. Two separate heads, for
// instance, give the EM2040 Dual 1TX for Kongsberg and the dual separate model for a generic
// maker. For MbeManufacturerEnl the head count and housing make no difference.
int32_t widgetMultibeam::defaultModel(int32_t manufacturer, int headCount, bool combined)
{
    const bool several = headCount >= 2;
    if (isGenericManufacturer(manufacturer)) {
        if (several)
            return combined ? MbeModelGenericCombinedDual : MbeModelSeparateDual;
        return combined ? MbeModelGenericCombined : MbeModelSeparate;
    }
    if (manufacturer == MbeManufacturerKongsberg) {
        if (several)
            return combined ? MbeModelEM2040CDual : MbeModelEM2040Dual1Tx;
        return combined ? MbeModelEM2040C : MbeModelEM2040;
    }
    if (manufacturer == MbeManufacturerEnl)
        return MbeModelWasspS3;
    return MbeModelUnknown;
}

widgetMultibeam::widgetMultibeam(SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : widgetBase(configuration, pageFlags, parent)
{
    setObjectName(QStringLiteral("widgetMultibeam"));
    auto *layout = new QVBoxLayout(this);
    // Returns the widget it was given as a plain QWidget, so callers cast it back to the class
    // they have just created.
    const auto named = [](QWidget *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    const auto label = [&named](QWidget *parentBox, const char *name, const QString &text) {
        return static_cast<QLabel *>(named(new QLabel(text, parentBox), name));
    };
    const auto angleBox = [](QWidget *parentBox, const char *name, double maximum) {
        return numberBox(parentBox, name, -359.999, maximum, 3);
    };

    auto *general = new QGroupBox(tr("Multibeam - General"), this);
    general->setObjectName(QStringLiteral("groupBox_2"));
    auto *grid = new QGridLayout(general);
    m_edtName = new QLineEdit(general);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_lbUsed = label(general, "lbUsed", tr("State:"));
    m_cmbActive = static_cast<QComboBox *>(named(new QComboBox(general), "cmbActive"));
    m_cmbManufacturer = static_cast<QComboBox *>(named(new QComboBox(general), "cmbManufacturer"));
    m_cmbModel = static_cast<QComboBox *>(named(new QComboBox(general), "cmbModel"));
    m_cmbModel->setMaxVisibleItems(25);
    m_btnInfo = static_cast<QToolButton *>(named(new QToolButton(general), "btnInfo"));
    m_btnInfo->setIcon(QIcon(QStringLiteral(":/images/help-about-3.png")));
    m_btnInfo->setToolTip(tr("Show model information"));
    m_lbBackscatter = label(general, "lbBackscatter", tr("Backscatter:"));
    m_cmbBackscatter = static_cast<QComboBox *>(named(new QComboBox(general), "cmbBackscatter"));
    m_cmbBackscatter->setMaxVisibleItems(25);
    m_cmbBackscatter->setToolTip(
        tr("Select where footprint intensities should be read from, e.g. a snippets packet."));
    m_spLatency = numberBox(general, "spLatency", -100000.0, 100000.0, 1);
    grid->addWidget(label(general, "label_3", tr("Name:")), 0, 0);
    grid->addWidget(m_edtName, 0, 1, 1, 3);
    grid->addWidget(m_lbUsed, 1, 0);
    grid->addWidget(m_cmbActive, 1, 1, 1, 3);
    grid->addWidget(label(general, "label_7", tr("Manufacturer:")), 2, 0);
    grid->addWidget(m_cmbManufacturer, 2, 1, 1, 3);
    grid->addWidget(label(general, "label_8", tr("Model:")), 3, 0);
    grid->addWidget(m_cmbModel, 3, 1, 1, 2);
    grid->addWidget(m_btnInfo, 3, 3);
    grid->addWidget(m_lbBackscatter, 4, 0);
    grid->addWidget(m_cmbBackscatter, 4, 1, 1, 3);
    grid->addWidget(label(general, "label_4", tr("Latency:")), 5, 0);
    grid->addWidget(m_spLatency, 5, 1);
    grid->addWidget(label(general, "label_5", tr("[msec]")), 5, 2);
    grid->setColumnStretch(1, 1);
    layout->addWidget(general);

    auto *setup = new QGroupBox(tr("Transducer Setup"), this);
    setup->setObjectName(QStringLiteral("groupBox"));
    auto *heads = new QGridLayout(setup);
    m_cbAlignedTxRx = new QCheckBox(tr("Use Common Offset Angles for TX and RX"), setup);
    m_cbAlignedTxRx->setObjectName(QStringLiteral("cbAlignedTxRx"));
    m_cbAlignedTxRx->setToolTip(tr(
        "Enable this option when the Transmit and  Receive elements are mounted in a common housing or frame"));
    heads->addWidget(m_cbAlignedTxRx, 0, 0, 1, 3);
    m_lbTransducer = label(setup, "lbTransducer", tr("Transducer:"));
    auto *buttonRow = new QHBoxLayout;
    // A button group is exclusive by default: checking one head unchecks the previous one.
    // onHeadChange relies on the pair of toggled signals this produces.
    auto *headGroup = new QButtonGroup(this);
    m_rbHead1 = new QRadioButton(tr("Head 1"), setup);
    m_rbHead2 = new QRadioButton(tr("Head 2"), setup);
    m_rbHead3 = new QRadioButton(tr("Head 3"), setup);
    int headNumber = 1;
    for (QRadioButton *button : { m_rbHead1, m_rbHead2, m_rbHead3 }) {
        button->setObjectName(QStringLiteral("rbHead%1").arg(headNumber++));
        headGroup->addButton(button);
        buttonRow->addWidget(button);
    }
    buttonRow->addStretch();
    m_rbHead1->setChecked(true);
    heads->addWidget(m_lbTransducer, 1, 0);
    heads->addLayout(buttonRow, 1, 1, 1, 2);

    m_lbTxOffsetLocation = label(setup, "lbTxOffsetLocation", tr("TX Offset Location:"));
    m_cmbLocationTx = static_cast<QComboBox *>(named(new QComboBox(setup), "cmbLocationTx"));
    m_lbTxRoll = label(setup, "lbTxRoll", tr("TX Roll Offset:"));
    m_lbTxPitch = label(setup, "lbTxPitch", tr("TX Pitch Offset:"));
    m_lbTxHeading = label(setup, "lbTxHeading", tr("TX Heading Offset:"));
    m_spRollTx = angleBox(setup, "spRollTx", 359.999);
    m_spPitchTx = angleBox(setup, "spPitchTx", 359.999);
    m_spHeadingTx = angleBox(setup, "spHeadingTx", 359.999);
    m_lbLocationRx = label(setup, "lbLocationRx", tr("RX Offset Location:"));
    m_cmbLocationRx = static_cast<QComboBox *>(named(new QComboBox(setup), "cmbLocationRx"));
    m_spRollRx = angleBox(setup, "spRollRx", 359.999);
    m_spPitchRx = angleBox(setup, "spPitchRx", 359.999);
    m_spHeadingRx = angleBox(setup, "spHeadingRx", 359.99);
    heads->addWidget(m_lbTxOffsetLocation, 2, 0);
    heads->addWidget(m_cmbLocationTx, 2, 1, 1, 2);
    // Returns the unit label it creates, so the RX rows can be hidden as a whole; the TX rows stay
    // visible and drop the result.
    const auto angleRow = [&](int row, QLabel *caption, QWidget *box, const char *unitName) {
        QLabel *unit = label(setup, unitName, tr("[deg]"));
        heads->addWidget(caption, row, 0);
        heads->addWidget(box, row, 1);
        heads->addWidget(unit, row, 2);
        return unit;
    };
    angleRow(3, m_lbTxRoll, m_spRollTx, "lbTxRollUnit");
    angleRow(4, m_lbTxPitch, m_spPitchTx, "lbTxPitchUnit");
    angleRow(5, m_lbTxHeading, m_spHeadingTx, "lbTxHeadingUnit");
    heads->addWidget(m_lbLocationRx, 6, 0);
    heads->addWidget(m_cmbLocationRx, 6, 1, 1, 2);
    QLabel *rxRoll = label(setup, "lbRxRoll", tr("RX Roll Offset:"));
    QLabel *rxPitch = label(setup, "lbRxPitch", tr("RX Pitch Offset:"));
    QLabel *rxHeading = label(setup, "lbRxHeading", tr("RX Heading Offset:"));
    // Collects caption, box and unit of the three RX angles, nine widgets that updateControls
    // shows or hides together. Building the list also places them in grid rows 7 to 9, since
    // angleRow adds to the layout.
    m_rxAngleRows = { rxRoll, m_spRollRx, angleRow(7, rxRoll, m_spRollRx, "lbRxRollUnit"), rxPitch,
        m_spPitchRx, angleRow(8, rxPitch, m_spPitchRx, "lbRxPitchUnit"), rxHeading, m_spHeadingRx,
        angleRow(9, rxHeading, m_spHeadingRx, "lbRxHeadingUnit") };

    const auto angleButton = [&named, setup](const char *name, const char *icon, const QString &tip) {
        auto *button = static_cast<QToolButton *>(named(new QToolButton(setup), name));
        button->setIcon(QIcon(QLatin1String(icon)));
        button->setIconSize(QSize(35, 35));
        button->setMinimumSize(40, 40);
        button->setToolTip(tip);
        return button;
    };
    m_btnCopyMountingAngles = angleButton(
        "btnCopyMountingAngles", ":/images/angle-copy.png", tr("Copy transducer mounting angles"));
    m_btnPasteMountingAngles = angleButton(
        "btnPasteMountingAngles", ":/images/angle-paste.png", tr("Paste transducer mounting angles"));
    auto *clipboardRow = new QHBoxLayout;
    clipboardRow->addWidget(m_btnCopyMountingAngles);
    clipboardRow->addWidget(m_btnPasteMountingAngles);
    clipboardRow->addStretch();
    heads->addLayout(clipboardRow, 10, 0, 1, 3);
    heads->setColumnStretch(1, 1);
    layout->addWidget(setup);
    layout->addStretch();

    QWidget *order[] = { m_edtName, m_cmbActive, m_cmbManufacturer, m_cmbModel, m_btnInfo,
        m_cmbBackscatter, m_spLatency, m_cbAlignedTxRx, m_rbHead1, m_rbHead2, m_rbHead3,
        m_cmbLocationTx, m_spRollTx, m_spPitchTx, m_spHeadingTx, m_cmbLocationRx, m_spRollRx,
        m_spPitchRx, m_spHeadingRx, m_btnCopyMountingAngles, m_btnPasteMountingAngles };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    {
        const QSignalBlocker blocker(m_cmbManufacturer);
        // The unknown manufacturer has no entry, so updateControls leaves the combo blank for such
        // a system.
        const std::pair<int32_t, const char *> manufacturers[] = { { MbeManufacturerGeneric, "Generic" },
            { MbeManufacturerKongsberg, "Kongsberg" }, { MbeManufacturerR2Sonic, "R2Sonic" },
            { MbeManufacturerReson, "Reson" }, { MbeManufacturerEnl, "WASSP" },
            { MbeManufacturerImagenex, "Imagenex" }, { MbeManufacturerNorbit, "Norbit" } };
        for (const auto &[number, text] : manufacturers)
            m_cmbManufacturer->addItem(tr(text), number);
    }
    m_monitor.addWidget(this);

    // The handlers are connected after the combos and buttons have their first state, so building
    // the page does not run them.
    connect(m_cmbManufacturer, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &widgetMultibeam::onManufacturerChange);
    connect(m_cmbModel, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &widgetMultibeam::onModelChange);
    for (QRadioButton *button : { m_rbHead1, m_rbHead2, m_rbHead3 })
        connect(button, &QRadioButton::toggled, this, &widgetMultibeam::onHeadChange);
    // activated fires for a choice by the user and not for setCurrentIndex, so filling the combo
    // does not set the flag.
    connect(m_cmbBackscatter, qOverload<int>(&QComboBox::activated), this, [this] { m_backscatterPicked = true; });
    connect(m_btnInfo, &QToolButton::clicked, this, &widgetMultibeam::onModelInfo);
    // clicked, unlike toggled, is not emitted by setChecked, so updateControls can set the tick
    // without coming back through onAlignedChanged.
    connect(m_cbAlignedTxRx, &QCheckBox::clicked, this, &widgetMultibeam::onAlignedChanged);
    connect(m_btnCopyMountingAngles, &QToolButton::clicked, this, &widgetMultibeam::onMountingAnglesCopy);
    connect(m_btnPasteMountingAngles, &QToolButton::clicked, this, &widgetMultibeam::onMountingAnglesPaste);
    // The clipboard is shared by the whole application, so the paste button has to follow changes
    // made elsewhere as well.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &widgetMultibeam::updatePasteButton);
}

widgetMultibeam::~widgetMultibeam() = default;

QString widgetMultibeam::pageTitle()
{
    return m_edtName->text();
}

// Looking at another head is not an edit, and a new model is reported by onModelChange itself once
// the copy has been updated.
void widgetMultibeam::onWidgetChanged(QWidget *widget)
{
    if (widget == m_rbHead1 || widget == m_rbHead2 || widget == m_rbHead3 || widget == m_cmbModel)
        return;
    emit onModified();
}

// Zero-based, and 0 when no button is checked. The result can lie beyond the last head, for
// example when the system has none, so callers compare it with the head count.
int widgetMultibeam::selectedHead() const
{
    if (m_rbHead1->isChecked())
        return 0;
    if (m_rbHead2->isChecked())
        return 1;
    if (m_rbHead3->isChecked())
        return 2;
    return 0;
}

// A null item or one of another type leaves the page unchanged.
void widgetMultibeam::setItem(ConfigBase *item)
{
    auto *system = dynamic_cast<SystemMultibeam *>(item);
    if (!system)
        return;
    m_system = *system;
    // The slot ids are remembered apart from the heads, so storeItem can put them back by index
    // after manufacturer or model changes.
    m_slots.clear();
    for (int i = 0; i < m_system.getTransducerCount(); ++i)
        m_slots.append(m_system.getTransducer(i).getSlotId());
    // Has to be reset before updateControls, because fillBackscatterSources may set it again while
    // filling the combo.
    m_backscatterPicked = false;
    updateControls();
}

// Refills the combo without signals, so onModelChange does not run. A model that is not offered
// falls back to the first entry, and an empty list leaves no selection.
void widgetMultibeam::fillModels(QComboBox *combo, int32_t manufacturer, int32_t model)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (int32_t number : modelsOf(manufacturer, deviceMode()))
        combo->addItem(modelText(number), number);
    // An aligned model selects its plain counterpart: MbeModelSeparateDualAligned shows "Separate
    // TX/RX Dual", and the check box shows the alignment.
    int32_t wanted = model;
    if (wanted == MbeModelSeparateDualAligned)
        wanted = MbeModelSeparateDual;
    else if (wanted == MbeModelSeparateAligned)
        wanted = MbeModelSeparate;
    const int index = combo->findData(wanted);
    combo->setCurrentIndex(index >= 0 ? index : (combo->count() > 0 ? 0 : -1));
}

// In device mode lists the extra raw streams of the device; otherwise shows just the system's own
// source. In device mode m_backscatterSources runs parallel to the combo. In the other case it
// stays empty, which stops storeItem from replacing the own source.
void widgetMultibeam::fillBackscatterSources()
{
    const QSignalBlocker blocker(m_cmbBackscatter);
    m_cmbBackscatter->clear();
    m_backscatterSources.clear();
    const BackscatterSource &own = m_system.getBackscatterSource();
    if (deviceMode()) {
        int selected = -1;
        for (const OrvixShared::ExtraRawStream &stream :
            OrvixShared::deviceExtraRawStreams(*m_configuration, m_system.getDeviceId())) {
            BackscatterSource source;
            source.type = stream.streamId;
            source.recordIds = std::set<int32_t>(stream.recordTypes.begin(), stream.recordTypes.end());
            source.description = stream.name;
            // The size before the append is the index this source is about to get.
            if (source == own)
                selected = m_backscatterSources.size();
            m_backscatterSources.append(source);
            m_cmbBackscatter->addItem(source.description, source.type);
        }
        // The own source is in the list, so the selection really stands for it. If it is missing,
        // entry 0 is displayed but the flag is left alone, and the own source survives until the
        // user picks another.
        if (selected >= 0)
            m_backscatterPicked = true;
        m_cmbBackscatter->setCurrentIndex(selected >= 0 ? selected : (m_cmbBackscatter->count() > 0 ? 0 : -1));
    } else {
        m_cmbBackscatter->addItem(own.description, own.type);
        m_cmbBackscatter->setCurrentIndex(0);
    }
    m_cmbBackscatter->setEnabled(m_cmbBackscatter->count() > 1);
}

// Takes a snapshot of the boxes as belonging to the given head. The last mounting value is no box
// of the form; it is 0 in each snapshot, so it never makes two of them differ.
widgetMultibeam::ShownHead widgetMultibeam::shownControls(int head) const
{
    ShownHead shown;
    shown.head = head;
    shown.tx = { m_spPitchTx->value(), m_spRollTx->value(), m_spHeadingTx->value(), 0 };
    shown.rx = { m_spPitchRx->value(), m_spRollRx->value(), m_spHeadingRx->value(), 0 };
    shown.txOffset = m_cmbLocationTx->currentIndex();
    shown.rxOffset = m_cmbLocationRx->currentIndex();
    shown.aligned = m_cbAlignedTxRx->isChecked();
    return shown;
}

// Redraws the whole page from the copy and discards anything typed but not yet stored. The
// handlers that call it therefore store first.
void widgetMultibeam::updateControls()
{
    m_monitor.setSuspended(true);
    fillActiveCombo(m_lbUsed, m_cmbActive, m_system.getState());
    fillOffsetCombo(m_cmbLocationRx, -1);
    fillOffsetCombo(m_cmbLocationTx, -1);
    fillBackscatterSources();
    m_spLatency->setValue(m_system.getLatencyMs());
    m_edtName->setText(m_system.getName());

    // Blocked until the method returns: the setChecked calls below would otherwise enter
    // onHeadChange, which stores boxes or calls this method again.
    const QSignalBlocker block1(m_rbHead1);
    const QSignalBlocker block2(m_rbHead2);
    const QSignalBlocker block3(m_rbHead3);
    const int count = m_system.getTransducerCount();
    // With fewer than two heads there is nothing to choose, so the buttons are hidden and head 1
    // is selected for selectedHead.
    if (count < 2) {
        m_lbTransducer->hide();
        m_rbHead1->setChecked(true);
        for (QRadioButton *button : { m_rbHead1, m_rbHead2, m_rbHead3 })
            button->hide();
    } else {
        m_lbTransducer->show();
        m_rbHead1->show();
        m_rbHead2->show();
        m_rbHead3->setVisible(count > 2);
        // When a system goes from three heads to two, the hidden third button must not stay
        // selected; the selection moves to head 2.
        if (count <= 2 && m_rbHead3->isChecked())
            m_rbHead2->setChecked(true);
    }

    const int configuration = m_system.getConfiguration();
    // separate means that RX has a location of its own, unaligned that it has its own angles too.
    // An aligned system therefore shows the RX location but not the RX angle rows, and its angle
    // captions lose the "TX".
    const bool separate = configuration == SeparateTxRx || configuration == SeparateTxRxAligned;
    const bool unaligned = configuration == SeparateTxRx;
    m_lbLocationRx->setVisible(separate);
    m_cmbLocationRx->setVisible(separate);
    // storeMountingAngles reads this enabled state back to decide whether RX is separate, so it
    // matters even while the combo is hidden.
    m_cmbLocationRx->setEnabled(separate);
    for (QWidget *widget : m_rxAngleRows)
        widget->setVisible(unaligned);
    m_lbTxOffsetLocation->setText(separate ? tr("TX Offset Location:") : tr("Offset Location:"));
    m_lbTxHeading->setText(unaligned ? tr("TX Heading Offset:") : tr("Heading Offset:"));
    m_lbTxPitch->setText(unaligned ? tr("TX Pitch Offset:") : tr("Pitch Offset:"));
    m_lbTxRoll->setText(unaligned ? tr("TX Roll Offset:") : tr("Roll Offset:"));
    m_cbAlignedTxRx->setChecked(configuration == SeparateTxRxAligned);
    m_cbAlignedTxRx->setVisible(separate);

    {
        const QSignalBlocker blocker(m_cmbManufacturer);
        m_cmbManufacturer->setCurrentIndex(m_cmbManufacturer->findData(m_system.getManufacturer()));
    }
    fillModels(m_cmbModel, m_system.getManufacturer(), m_system.getModel());

    const int head = selectedHead();
    if (head < count) {
        const TransducerSetup &setup = m_system.getTransducer(head);
        // A location id that the combo lacks is displayed as entry 0. storeMountingAngles
        // recognises this case and keeps the stored id.
        const auto select = [](QComboBox *combo, int offsetId) {
            const int index = combo->findData(offsetId);
            combo->setCurrentIndex(index >= 0 ? index : (combo->count() > 0 ? 0 : -1));
        };
        m_spHeadingTx->setValue(setup.getTxMounting().heading);
        m_spPitchTx->setValue(setup.getTxMounting().pitch);
        m_spRollTx->setValue(setup.getTxMounting().roll);
        select(m_cmbLocationTx, setup.getTxOffsetId());
        m_spHeadingRx->setValue(setup.getRxMounting().heading);
        m_spPitchRx->setValue(setup.getRxMounting().pitch);
        m_spRollRx->setValue(setup.getRxMounting().roll);
        select(m_cmbLocationRx, setup.getRxOffsetId());
        // Taken after the boxes are filled, so later comparisons are box against box. Whatever
        // rounding the boxes apply is in both snapshots and does not count as an edit.
        m_shown = shownControls(head);
    } else {
        m_shown = ShownHead();
    }
    updatePasteButton();
    // Without a source to show, the row disappears altogether.
    m_lbBackscatter->setVisible(m_cmbBackscatter->count() > 0);
    m_cmbBackscatter->setVisible(m_cmbBackscatter->count() > 0);
    m_monitor.setSuspended(false);
}

// Writes the boxes into the given head, which must be the one they currently show, and then brings
// the other heads to the same configuration. An index outside the system is ignored.
void widgetMultibeam::storeMountingAngles(int head)
{
    if (head < 0 || head >= m_system.getTransducerCount())
        return;
    const ShownHead now = shownControls(head);
    // Controls that still show what the head held leave it as loaded.
    if (m_shown.head == head && now.tx == m_shown.tx && now.rx == m_shown.rx
        && now.txOffset == m_shown.txOffset && now.rxOffset == m_shown.rxOffset
        && now.aligned == m_shown.aligned)
        return;
    TransducerSetup &setup = m_system.getTransducer(head);
    const bool separateRx = m_cmbLocationRx->isEnabled();
    const bool aligned = m_cbAlignedTxRx->isChecked();
    // A location no entry showed stays until an entry is picked.
    const auto offsetOf = [this, head](QComboBox *combo, int shownIndex, int stored) {
        // Suppose the stored id is 7, the combo lacks it and shows entry 0: while the index is
        // still 0 the result is 7, and picking entry 2 gives the id of that entry.
        if (m_shown.head == head && combo->currentIndex() == shownIndex && combo->findData(stored) < 0)
            return stored;
        return combo->currentIndex() >= 0 ? combo->currentData().toInt() : stored;
    };
    const sMountingAngles tx = anglesFrom(setup.getTxMounting(), m_spPitchTx, m_spRollTx, m_spHeadingTx);
    const int txOffset = offsetOf(m_cmbLocationTx, m_shown.txOffset, setup.getTxOffsetId());
    const int rxShownOffset = offsetOf(m_cmbLocationRx, m_shown.rxOffset, setup.getRxOffsetId());
    // The tick only counts for separate TX and RX; a combined head keeps its configuration.
    if (setup.getConfiguration() == SeparateTxRx || setup.getConfiguration() == SeparateTxRxAligned)
        setup.setConfiguration(aligned ? SeparateTxRxAligned : SeparateTxRx);
    sMountingAngles rx;
    int rxOffset = 0;
    // Three cases: separate heads take RX angles and location from the RX boxes; aligned ones take
    // the TX angles but their own RX location; combined ones take both from TX.
    if (separateRx && !aligned) {
        rx = anglesFrom(setup.getRxMounting(), m_spPitchRx, m_spRollRx, m_spHeadingRx);
        rxOffset = rxShownOffset;
    } else {
        rx = tx;
        // Copying tx also brought its extra value along; RX gets its own back, as no box shows it.
        rx.extra = setup.getRxMounting().extra;
        rxOffset = aligned ? rxShownOffset : txOffset;
    }
    setup.setRxMounting(rx);
    setup.setRxOffsetId(rxOffset);
    setup.setTxMounting(tx);
    setup.setTxOffsetId(txOffset);

    const int32_t configuration = setup.getConfiguration();
    // The heads share one configuration, so a change on one is passed on to the others. Heads that
    // already match are skipped and keep their angles.
    for (int i = 0; i < m_system.getTransducerCount(); ++i) {
        TransducerSetup &other = m_system.getTransducer(i);
        if (i == head || other.getConfiguration() == configuration)
            continue;
        other.setConfiguration(configuration);
        // Once TX and RX no longer have separate angles, each changed head gets its own common
        // angles for both, not those of the head just edited.
        if (configuration != SeparateTxRx) {
            const sMountingAngles common = other.getMountingAngles();
            other.setTxMounting(common);
            other.setRxMounting(common);
        }
    }
    // A new snapshot makes a second store without further edits leave the head alone.
    m_shown = shownControls(head);
}

// Updates the copy first, whatever the target. The change handlers use this by passing m_system
// itself, which just flushes the page into the copy; copy and paste pass a temporary system
// instead.
void widgetMultibeam::storeItem(ConfigBase *item)
{
    auto *system = dynamic_cast<SystemMultibeam *>(item);
    if (!system)
        return;
    storeActiveCombo(&m_system, m_cmbActive);
    m_system.setLatency(keptSeconds(m_spLatency, m_system.getLatency()));
    m_system.setName(m_edtName->text());
    // The own source (no driver list, or one the driver's list lacks) stays as loaded.
    const int index = m_cmbBackscatter->currentIndex();
    if (index >= 0 && index < m_backscatterSources.size() && m_backscatterPicked)
        m_system.setBackscatterSource(m_backscatterSources.at(index));
    storeMountingAngles(selectedHead());
    // The smaller of the two counts limits the loop: a system loaded with two heads that now has
    // three gets the slots of the first two back, and the third keeps the one it has.
    for (int i = 0; i < m_slots.size() && i < m_system.getTransducerCount(); ++i)
        m_system.getTransducer(i).setSlotId(m_slots.at(i));
    *system = m_system;
}

// Stores the page, moves the system to a matching model of the new manufacturer and redraws.
// Without the store, updateControls would overwrite unsaved edits.
void widgetMultibeam::onManufacturerChange()
{
    storeItem(&m_system);
    const int32_t manufacturer = m_cmbManufacturer->currentData().toInt();
    const int configuration = m_system.getConfiguration();
    // A system without heads counts as combined, so that defaultModel has a case to work with.
    const bool combined = m_system.getTransducerCount() == 0
        || (configuration != SeparateTxRx && configuration != SeparateTxRxAligned);
    fillModels(m_cmbModel, manufacturer,
        defaultModel(manufacturer, m_system.getTransducerCount(), combined));
    // The model is read back from the combo because the default may not be offered. Two separate
    // heads moved to Kongsberg ask for the EM2040 Dual 1TX, but in device mode the list lacks it
    // and its first entry, EM120, is used.
    m_system.setManufacturerModel(manufacturer, m_cmbModel->currentData().toInt());
    updateControls();
    emit onModified();
}

void widgetMultibeam::onModelChange()
{
    // Runs while the copy still has the old model, so the boxes go to the head they were loaded
    // from.
    storeItem(&m_system);
    m_system.setManufacturerModel(m_cmbManufacturer->currentData().toInt(), m_cmbModel->currentData().toInt());
    updateControls();
    emit onModified();
}

// A switch arrives as two signals. The button group unchecks the old button first, which stores
// its head; the new button then reports true and its head is drawn.
void widgetMultibeam::onHeadChange(bool bToggled)
{
    if (bToggled) {
        updateControls();
        return;
    }
    // By now the new button is already checked, so selectedHead() would name the wrong head; the
    // sender identifies the one being left.
    const QObject *button = sender();
    storeMountingAngles(button == m_rbHead3 ? 2 : button == m_rbHead2 ? 1 : 0);
}

// updateControls derives the tick from the configuration, so the tick has to be stored first or it
// would be undone. Ticking replaces the RX angles with the TX ones, and after unticking the RX
// boxes start from those values.
void widgetMultibeam::onAlignedChanged()
{
    storeItem(&m_system);
    updateControls();
}

void widgetMultibeam::onModelInfo()
{
    // Uses the widget two levels up as the owner of the message box, or the page itself when there
    // is none.
    QWidget *owner = parentWidget() && parentWidget()->parentWidget() ? parentWidget()->parentWidget() : this;
    const QString text = tr("Manufacturer") + QStringLiteral(": ")
        + multibeamManufacturerToString(m_system.getManufacturer()) + QLatin1Char('\n') + tr("Model")
        + QStringLiteral(": ") + modelText(m_system.getModel()) + QLatin1Char('\n')
        + tr("This system uses ") + QString::number(m_system.getTransducerCount()) + QStringLiteral(" ")
        + tr("transducer(s)") + QLatin1Char('\n') + modelInfoLines(m_system);
    QMessageBox::information(owner, tr("Model Information"), text, QMessageBox::Ok);
}

// Only the return value matters here; the angles are read again when the user pastes.
void widgetMultibeam::updatePasteButton()
{
    sMountingAngles tx;
    sMountingAngles rx;
    m_btnPasteMountingAngles->setEnabled(clipboardMountingAngles(tx, rx));
}

// Unsaved edits are included, since storeItem flushes the page before filling the temporary
// system. The reduction to the selected head affects that temporary only, and m_system keeps all
// its heads.
void widgetMultibeam::onMountingAnglesCopy()
{
    SystemMultibeam copy;
    storeItem(&copy);
    if (copy.getTransducerCount() > 1)
        copy.keepOnlyTransducer(selectedHead());
    copySystemToClipboard(copy);
}

// Applies the clipboard angles to the selected head of a temporary system and loads that back into
// the page. When the clipboard holds no usable angles, the failure is reported and the boxes stay
// as they are.
void widgetMultibeam::onMountingAnglesPaste()
{
    SystemMultibeam target;
    storeItem(&target);
    sMountingAngles tx;
    sMountingAngles rx;
    if (!clipboardMountingAngles(tx, rx)) {
        reportMountingPaste(this, false, false);
        return;
    }
    const int head = selectedHead();
    // A system without heads has nothing to receive the angles, so the index is checked first.
    if (head < target.getTransducerCount()) {
        target.getTransducer(head).setTxMounting(tx);
        target.getTransducer(head).setRxMounting(rx);
    }
    // setItem copies the system, so the local target may go out of scope afterwards.
    setItem(&target);
    reportMountingPaste(this, true, target.getTransducerCount() > 1);
}

} // namespace Tvl::SurveyConfigWidgets
