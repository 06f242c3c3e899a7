/*
 * Collects the settings for a set of lines across a reference line and creates them when the user
 * accepts. CrossLineParameters is the one form in which the settings travel: setParameters()
 * writes it into the widgets, parameters() reads it back, and the load and save methods map it to
 * stored keys. accept() first works out how many lines the settings would give and creates them
 * only within the limit, leaving the result in m_lines. Without saved settings the dialog shows
 * the defaults of CrossLineParameters.
 */
#include "lineplanning/DiaCrossLines.h"

#include "math/PolyLine3D.h"
#include "planning/widgets/DialogGeometry.h"
#include "util/widgets/WidgetUtils.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

using Tvl::Planning::CrossLineParameters;

namespace {

const QString settingsGroup = QStringLiteral("DiaCrossLines");

// The range is a rule for stored values as well as typed ones, because setValue() clamps to it and
// rounds to two decimals. The decimals are set first since setRange() rounds its bounds to them;
// the minimum interval of 0.01 needs both digits.
QDoubleSpinBox *spinBox(const QString &name, double minimum, double maximum, QWidget *parent)
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setObjectName(name);
    spin->setDecimals(2);
    spin->setRange(minimum, maximum);
    return spin;
}

// Returns the widget itself, so that it can be named inside an addWidget() call or an assignment.
template <typename T> T *named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

DiaCrossLines::DiaCrossLines(const Tvl::Planning::PlannedLine &reference, QWidget *parent)
    : QDialog(parent)
    , m_reference(reference)
{
    setObjectName(QStringLiteral("DiaCrossLines"));
    setWindowTitle(tr("Create Cross Lines"));
    setAccessibleDescription(tr("Line Planning"));
    resize(486, 568);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(tr("Create one or more cross-lines w.r.t. a reference line."), this));
    auto *refRow = new QHBoxLayout;
    refRow->addWidget(new QLabel(tr("Reference Line:"), this));
    m_refLine = named(new QLabel(QStringLiteral("<REF>"), this), QStringLiteral("lbRefLine"));
    m_refLine->setWordWrap(true);
    refRow->addWidget(m_refLine, 1);
    layout->addLayout(refRow);

    auto *placement = new QGroupBox(tr("Placement"), this);
    auto *placementGrid = new QGridLayout(placement);
    m_useStart = named(new QCheckBox(tr("Start At Distance Along Line:"), placement),
        QStringLiteral("cbStartDOL"));
    // Negative distances can be entered for both the start and the end.
    m_start = spinBox(QStringLiteral("spStartDOL"), -10000000.0, 100000000.0, placement);
    m_useEnd = named(
        new QCheckBox(tr("End At Distance Along Line:"), placement), QStringLiteral("cbEndDOL"));
    m_end = spinBox(QStringLiteral("spEndDOL"), -999999.0, 100000000.0, placement);
    m_byFixedNumber = named(new QRadioButton(tr("Fixed Number of Lines:"), placement),
        QStringLiteral("rbByFixedNumber"));
    m_lineCount = named(new QSpinBox(placement), QStringLiteral("spLineCount"));
    // This is only the range of the input field. Whether a number is accepted is decided in
    // accept() against maxCrossLines.
    m_lineCount->setRange(1, 99999999);
    m_byInterval
        = named(new QRadioButton(tr("By Interval:"), placement), QStringLiteral("rbByInterval"));
    // The lower bound keeps the interval above zero, even when a stored value is 0.
    m_interval = spinBox(QStringLiteral("spInterval"), 0.01, 100000000.0, placement);
    placementGrid->addWidget(m_useStart, 0, 0);
    placementGrid->addWidget(m_start, 0, 1);
    placementGrid->addWidget(m_useEnd, 1, 0);
    placementGrid->addWidget(m_end, 1, 1);
    placementGrid->addWidget(m_byFixedNumber, 2, 0);
    placementGrid->addWidget(m_lineCount, 2, 1);
    placementGrid->addWidget(m_byInterval, 3, 0);
    placementGrid->addWidget(m_interval, 3, 1);
    layout->addWidget(placement);

    auto *properties = new QGroupBox(tr("Cross Line Properties"), this);
    auto *propertiesGrid = new QGridLayout(properties);
    m_portLength = spinBox(QStringLiteral("spPortSideLength"), 0.0, 100000000.0, properties);
    m_starboardLength
        = spinBox(QStringLiteral("spStarboardSideLength"), 0.0, 100000000.0, properties);
    m_useSkew = named(
        new QCheckBox(tr("Non-Orthogonal Skew Angle:"), properties), QStringLiteral("cbSkewAngle"));
    // The sign is allowed, so the lines can be skewed either way, up to 90 degrees. The arrows
    // move in steps of 10, while typed values may lie in between.
    m_skew = spinBox(QStringLiteral("spSkewAngle"), -90.0, 90.0, properties);
    m_skew->setSingleStep(10.0);
    propertiesGrid->addWidget(
        named(new QLabel(tr("Port Side Length:"), properties), QStringLiteral("lbPortsideLength")),
        0, 0);
    propertiesGrid->addWidget(m_portLength, 0, 1);
    propertiesGrid->addWidget(named(new QLabel(tr("Starboard Side Length:"), properties),
                                  QStringLiteral("lbStarboardSideLength")),
        1, 0);
    propertiesGrid->addWidget(m_starboardLength, 1, 1);
    propertiesGrid->addWidget(m_useSkew, 2, 0);
    propertiesGrid->addWidget(m_skew, 2, 1);
    layout->addWidget(properties);
    layout->addWidget(new QLabel(tr("Note: Name convention is currently hardcoded."), this));
    layout->addStretch();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);

    QWidget *order[] = { m_useStart, m_start, m_useEnd, m_end, m_byFixedNumber, m_lineCount,
        m_byInterval, m_interval, m_portLength, m_starboardLength, m_useSkew, m_skew };
    // Links neighbours in pairs, so a new input widget must be put into the array at the place
    // where Tab should reach it.
    for (size_t k = 1; k < std::size(order); ++k)
        setTabOrder(order[k - 1], order[k]);

    const Tvl::Math::StationedLine &geometry = m_reference.geometry();
    const size_t segments = geometry.segments().size();
    m_refLine->setText(m_reference.name() + tr(", length:")
        + QString::number(geometry.totalLength(), 'f', 1) + QStringLiteral(", ")
        + QString::number(segments == 0 ? 0 : segments + 1) + tr(" points."));

    connect(buttons, &QDialogButtonBox::accepted, this, &DiaCrossLines::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaCrossLines::reject);
    // Ends in setParameters(), which calls updateEnabled(), so the constructor needs no call of
    // its own. Connecting the buttons afterwards loses nothing, since setChecked() does not emit
    // clicked.
    loadSettings();
    for (QAbstractButton *button :
        { static_cast<QAbstractButton *>(m_useStart), static_cast<QAbstractButton *>(m_useEnd),
            static_cast<QAbstractButton *>(m_byFixedNumber),
            static_cast<QAbstractButton *>(m_byInterval),
            static_cast<QAbstractButton *>(m_useSkew) })
        connect(button, &QAbstractButton::clicked, this, &DiaCrossLines::updateEnabled);
}

DiaCrossLines::~DiaCrossLines() = default;

// Each number can be edited only while its check box or radio button is on. The value of a
// greyed-out field is kept, so switching back brings it up again.
void DiaCrossLines::updateEnabled()
{
    m_start->setEnabled(m_useStart->isChecked());
    m_end->setEnabled(m_useEnd->isChecked());
    m_lineCount->setEnabled(m_byFixedNumber->isChecked());
    m_interval->setEnabled(m_byInterval->isChecked());
    m_skew->setEnabled(m_useSkew->isChecked());
}

// Numbers of switched-off options are filled in too. Whoever uses the result must look at the
// flags first, for example at useSkewAngle before skewAngle.
CrossLineParameters DiaCrossLines::parameters() const
{
    CrossLineParameters p;
    p.useStartDistance = m_useStart->isChecked();
    p.startDistance = m_start->value();
    p.useEndDistance = m_useEnd->isChecked();
    p.endDistance = m_end->value();
    p.byInterval = m_byInterval->isChecked();
    p.lineCount = m_lineCount->value();
    p.lineInterval = m_interval->value();
    p.portSideLength = m_portLength->value();
    p.starboardSideLength = m_starboardLength->value();
    p.useSkewAngle = m_useSkew->isChecked();
    p.skewAngle = m_skew->value();
    return p;
}

// The widgets may change what is passed in: a skew of 120 becomes 90, an interval of 0 becomes
// 0.01 and a distance of 12.348 becomes 12.35, so parameters() need not return the same numbers.
// Of the two placement buttons only the chosen one is set, as radio buttons with the same parent
// switch each other off.
void DiaCrossLines::setParameters(const CrossLineParameters &p)
{
    m_useStart->setChecked(p.useStartDistance);
    m_start->setValue(p.startDistance);
    m_useEnd->setChecked(p.useEndDistance);
    m_end->setValue(p.endDistance);
    (p.byInterval ? m_byInterval : m_byFixedNumber)->setChecked(true);
    m_lineCount->setValue(p.lineCount);
    m_interval->setValue(p.lineInterval);
    m_portLength->setValue(p.portSideLength);
    m_starboardLength->setValue(p.starboardSideLength);
    m_useSkew->setChecked(p.useSkewAngle);
    m_skew->setValue(p.skewAngle);
    updateEnabled();
}

void DiaCrossLines::loadSettings()
{
    Tvl::Planning::restoreDialogGeometry(this, settingsGroup, QStringLiteral("Geometry"));
    QSettings settings;
    settings.beginGroup(settingsGroup);
    CrossLineParameters p;
    // This one key stands for the whole set, because writeSettings() stores the values together.
    // If it is there but another is missing, that value reads as 0 or false and the input range
    // then corrects it, so a missing line count becomes 1.
    if (settings.contains(QStringLiteral("UseStartDOL"))) {
        p.useStartDistance = settings.value(QStringLiteral("UseStartDOL")).toBool();
        p.startDistance = settings.value(QStringLiteral("StartDOL")).toDouble();
        p.useEndDistance = settings.value(QStringLiteral("UseEndDOL")).toBool();
        p.endDistance = settings.value(QStringLiteral("EndDOL")).toDouble();
        p.byInterval = settings.value(QStringLiteral("UseInterval")).toBool();
        p.lineCount = settings.value(QStringLiteral("LineCount")).toInt();
        p.lineInterval = settings.value(QStringLiteral("LineInterval")).toDouble();
        p.portSideLength = settings.value(QStringLiteral("PortSideLength")).toDouble();
        p.starboardSideLength = settings.value(QStringLiteral("StbdSideLength")).toDouble();
        p.useSkewAngle = settings.value(QStringLiteral("UseSkewAngle")).toBool();
        p.skewAngle = settings.value(QStringLiteral("SkewAngle")).toDouble();
    }
    // Runs in both cases, with either the saved values or the defaults, so the widgets and their
    // enabled states are set from one place.
    setParameters(p);
}

void DiaCrossLines::writeSettings() const
{
    Tvl::Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("Geometry"));
    // Goes through parameters(), so the values of greyed-out fields are stored as well and return
    // in the next session. The key names must match loadSettings(), including the shortened
    // "StbdSideLength".
    const CrossLineParameters p = parameters();
    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(QStringLiteral("UseStartDOL"), p.useStartDistance);
    settings.setValue(QStringLiteral("StartDOL"), p.startDistance);
    settings.setValue(QStringLiteral("UseEndDOL"), p.useEndDistance);
    settings.setValue(QStringLiteral("EndDOL"), p.endDistance);
    settings.setValue(QStringLiteral("UseInterval"), p.byInterval);
    settings.setValue(QStringLiteral("LineCount"), p.lineCount);
    settings.setValue(QStringLiteral("LineInterval"), p.lineInterval);
    settings.setValue(QStringLiteral("PortSideLength"), p.portSideLength);
    settings.setValue(QStringLiteral("StbdSideLength"), p.starboardSideLength);
    settings.setValue(QStringLiteral("UseSkewAngle"), p.useSkewAngle);
    settings.setValue(QStringLiteral("SkewAngle"), p.skewAngle);
}

void DiaCrossLines::accept()
{
    // Emptied first, so that a refused attempt leaves no lines behind from an earlier one.
    m_lines.clear();
    // One set of values serves both the count and the creation, so the number tested belongs to
    // the lines that are made.
    const CrossLineParameters p = parameters();
    // Worked out before any line exists, because a long reference line with a small interval can
    // give a huge number: a length of 100000 at 0.01 means about ten million lines.
    const qint64 count = Tvl::Planning::crossLineCount(m_reference.geometry(), p);
    // Past this nobody sails the lines, and generating them would exhaust the memory.
    if (count < 0 || count > Tvl::Planning::maxCrossLines) {
        QMessageBox::critical(this, QString(),
            tr("These settings give more than %1 cross lines, please choose a larger interval "
               "or fewer lines.")
                .arg(Tvl::Planning::maxCrossLines));
        // The dialog stays open with its values as entered, and they are not saved.
        return;
    }
    {
        // The braces end the life of wait as soon as the list is ready, before the settings are
        // saved and the dialog closes.
        const Tvl::Util::WaitCursor wait;
        m_lines = Tvl::Planning::createCrossLineList(m_reference, p);
    }
    writeSettings();
    QDialog::accept();
}

// Keeps the entered values for the next time without testing them against the line limit; that
// test comes again on accept. No lines are created here.
void DiaCrossLines::reject()
{
    writeSettings();
    QDialog::reject();
}
