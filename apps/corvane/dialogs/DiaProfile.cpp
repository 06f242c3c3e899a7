/*
 * Draws the soundings near a chart line as a section, with the distance along the line as key and
 * z as value. showProfile() stores the line and the transducer choice and rebuilds the curves;
 * refresh() and the width and colour controls call it again with the stored line. Keys count from
 * the middle of the line, and the mouse and marker methods convert between them and chart
 * positions, so these places must keep the same origin. Width, colouring and window geometry are
 * kept in QSettings.
 */
#include "dialogs/DiaProfile.h"

#include "project/BeamIterator.h"
#include "project/ProjectData.h"
#include "project/Transducer.h"

#include "mbecalc/ping/BeamEntry.h"
#include "mbecalc/ping/PingRecord.h"
#include "view/QCPCurveEx.h"
#include "view/QCustomPlotMarker.h"
#include "view/TvlProfilePlot.h"
#include "widgets/colors/NamedColors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>

#include <array>
#include <cmath>

namespace {

const QString geometryKey = QStringLiteral("DiaProfile/geometry");
const QString widthKey = QStringLiteral("DiaProfile/ProfileWidth");
const QString headKey = QStringLiteral("DiaProfile/ColorizeByHead");
constexpr double degPerRad = 57.29577951308232;

} // namespace

QColor fileColor(int index)
{
    static const std::array<QRgb, 36> colors = { qRgb(255, 0, 0), qRgb(160, 32, 240), qRgb(0, 0, 255),
        qRgb(0, 255, 0), qRgb(0, 0, 128), qRgb(192, 192, 192), qRgb(233, 150, 122), qRgb(255, 255, 0),
        qRgb(0, 100, 0), qRgb(210, 105, 30), qRgb(255, 140, 0), qRgb(30, 144, 255), qRgb(148, 0, 211),
        qRgb(72, 61, 139), qRgb(34, 139, 34), qRgb(153, 50, 204), qRgb(190, 190, 190), qRgb(139, 0, 139),
        qRgb(189, 183, 107), qRgb(160, 82, 45), qRgb(255, 127, 80), qRgb(222, 184, 135), qRgb(138, 43, 226),
        qRgb(255, 228, 196), qRgb(240, 255, 255), qRgb(255, 0, 0), qRgb(250, 235, 215), qRgb(0, 0, 255),
        qRgb(128, 128, 0), qRgb(0, 255, 0), qRgb(75, 0, 130), qRgb(255, 255, 240), qRgb(173, 216, 230),
        qRgb(124, 252, 0), qRgb(248, 248, 255), qRgb(178, 34, 34) };
    // Wraps round the table and drops the sign: index 37 gives entry 1, and so does -1.
    return QColor(colors[static_cast<std::size_t>(std::abs(index) % 36)]);
}

// The project is used without a null check here and in later calls, so it must exist and outlive
// the dialog.
DiaProfile::DiaProfile(ProjectData *project, QWidget *parent)
    : QDialog(parent)
    , m_project(project)
{
    setObjectName(QStringLiteral("DiaProfile"));
    setWindowTitle(tr("Profile Plot"));
    setAccessibleDescription(QStringLiteral("Chart View"));
    resize(597, 326);
    setSizeGripEnabled(true);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    m_plot = new Tvl::View::TvlProfilePlot(this);
    m_plot->setObjectName(QStringLiteral("widgetProfile"));
    grid->addWidget(m_plot, 0, 0, 1, 5);
    auto *label = new QLabel(tr("Profile Width:"), this);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 1, 0);
    m_width = new QComboBox(this);
    m_width->setObjectName(QStringLiteral("cmbWidth"));
    m_width->setMaxVisibleItems(20);
    grid->addWidget(m_width, 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    m_byHead = new QCheckBox(tr("Colorize by  Head"), this);
    m_byHead->setObjectName(QStringLiteral("cbColorizeByHead"));
    grid->addWidget(m_byHead, 1, 3);
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("btnCLose"));
    grid->addWidget(close, 1, 4);

    connect(close, &QPushButton::clicked, this, &DiaProfile::reject);
    connect(m_width, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &DiaProfile::onWidthComboChanged);
    // clicked, unlike toggled, is not emitted by setChecked(), so restoring the stored state below
    // causes no redraw.
    connect(m_byHead, &QCheckBox::clicked, this, &DiaProfile::onWidthComboChanged);
    connect(m_plot, &Tvl::View::TvlProfilePlot::OnMouseMove, this, &DiaProfile::onHandleMouseMove);

    m_plot->setInteractionMode(0);
    m_marker = new Tvl::View::QCustomPlotMarker(m_plot);
    m_marker->attachTo(m_plot);
    m_marker->setType(Tvl::View::QCustomPlotMarker::VerticalLine, 0);
    m_marker->setPen(QPen(Qt::black, 2, Qt::SolidLine));
    m_marker->hideMarker();
    m_plot->xAxis2->setVisible(true);
    m_plot->xAxis2->setTickLabels(false);
    m_plot->yAxis2->setVisible(true);
    m_plot->yAxis2->setTickLabels(false);
    m_plot->setBackground(QBrush(QColor(240, 240, 240)));

    QSettings settings;
    if (settings.contains(geometryKey))
        restoreGeometry(settings.value(geometryKey).toByteArray());
    const double width = settings.value(widthKey, 1.0).toDouble();
    m_byHead->setChecked(settings.value(headKey, false).toBool());
    m_byHead->setVisible(m_project->transducers.size() > 1);
    {
        // The combo box is already connected, so without the block filling it would run
        // onWidthComboChanged().
        const QSignalBlocker block(m_width);
        fillWidthCombo(width);
    }
}

DiaProfile::~DiaProfile() = default;

// Offers 8 widths, or 13 when the cell size is above 2.0; checkWidthChoices() tells the two lists
// apart by that count of 8. A width that isn't in the list falls back to the first entry: a stored
// 50 with a cell size of 1 selects 0.05.
void DiaProfile::fillWidthCombo(double width)
{
    m_width->clear();
    QStringList texts { "0.05", "0.1", "0.2", "0.5", "1", "2", "5", "10" };
    if (m_project->projectFile.displaySettings.CellSize > 2.0)
        texts << "20" << "50" << "100" << "200" << "500";
    for (const QString &t : texts)
        m_width->addItem(t, t.toDouble());
    const int found = m_width->findData(width);
    m_width->setCurrentIndex(found < 0 ? 0 : found);
}

// Rebuilds the list when the cell size has crossed 2.0 since it was filled. With 13 entries and a
// cell size now of 1, large is false but the count is above 8, so the short list is put in.
void DiaProfile::checkWidthChoices()
{
    if (m_width->count() == 0)
        return;
    const bool large = m_project->projectFile.displaySettings.CellSize > 2.0;
    if (large != (m_width->count() > 8)) {
        const QSignalBlocker block(m_width);
        // profileWidth() is evaluated before fillWidthCombo() clears the list, which is how the
        // selection survives the refill.
        fillWidthCombo(profileWidth());
    }
}

double DiaProfile::profileWidth() const
{
    return m_width->currentData().toDouble();
}

// With fewer than two transducers the title carries no name. Otherwise -1 stands for all of them,
// and an id that isn't found gives an empty name.
void DiaProfile::updateTitle()
{
    if (m_project->transducers.size() < 2) {
        setWindowTitle(tr("Profile Plot"));
        return;
    }
    QString name = tr("All Transducers");
    if (m_transducerId != -1) {
        const Transducer *t = m_project->findTransducer(m_transducerId);
        name = t ? t->name : QString();
    }
    setWindowTitle(tr("Profile Plot") + QStringLiteral(" - ") + name);
}

// Kinds 1 and 2 are the fixed head colours, and another kind takes the file's colour. Empty input
// adds no curve, which showProfile() relies on when it flushes before the first file.
void DiaProfile::addProfileCurve(
    int colorKind, int fileIndex, const std::vector<double> &keys, const std::vector<double> &values)
{
    if (keys.empty())
        return;
    const QColor color = colorKind == 1 ? QColor(240, 0, 0)
        : colorKind == 2               ? QColor(0, 128, 0)
                                       : fileColor(fileIndex);
    // The plot owns its plottables.
    auto *curve = new QCPCurveEx(m_plot->xAxis, m_plot->yAxis);
    curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, color, color, 4));
    curve->setPen(QPen(color));
    curve->setBrush(QBrush(color));
    curve->setLineStyle(0);
    curve->setSelectable(QCP::stNone);
    curve->setData(keys, values);
}

// The line and transducer are stored first, since refresh() and the marker methods work from them.
// A line of no length still clears the plot but adds no curves. With zoom false the visible range
// is left alone, so a change of width doesn't move the view.
void DiaProfile::showProfile(QPointF start, QPointF end, int nTransducerID, bool zoom)
{
    m_transducerId = nTransducerID;
    const Tvl::Math::Point3D a(start.x(), start.y());
    const Tvl::Math::Point3D b(end.x(), end.y());
    m_line = Tvl::Math::StationedLine(a, b);
    updateTitle();
    checkWidthChoices();
    m_byHead->setVisible(m_project->transducers.size() > 1);
    m_plot->clearPlottables();
    if (start != end) {
        const Tvl::Math::Point3D centre((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
        const double bearing = a.bearingTo(b);
        // The bearing is in degrees, hence the division. Sine goes with x and cosine with y,
        // because a bearing is counted from the y axis.
        const double s = std::sin(bearing / degPerRad);
        const double c = std::cos(bearing / degPerRad);
        m_box = Tvl::Math::OrientedBox2D(centre, profileWidth(), std::hypot(b.x - a.x, b.y - a.y), bearing);
        const bool byHead = m_project->transducers.size() > 1 && m_byHead->isChecked();
        for (std::size_t i = 0; i < m_project->transducers.size(); ++i) {
            const Transducer &t = *m_project->transducers[i];
            if (nTransducerID != -1 && t.transducerId != nTransducerID)
                continue;
            // By head, the first transducer gets kind 1 and later ones kind 2; otherwise kind 0
            // leaves the colour to the file.
            const int kind = byHead ? (i == 0 ? 1 : 2) : 0;
            std::vector<int32_t> files;
            for (int f = 0; f < m_project->fileCount(); ++f)
                files.push_back(f);
            BeamIterator beams(*m_project, files, false, t.observationId, false);
            std::vector<double> keys;
            std::vector<double> values;
            int lastFile = -1;
            while (beams.next()) {
                const Tvl::MbeCalc::BeamEntry *beam = beams.currentBeam();
                if ((beam->flags & Tvl::MbeCalc::BeamEntry::RejectionMask) != 0)
                    continue;
                const int file = beams.currentFileIndex();
                // A change of file closes the curve collected so far. At the first beam lastFile
                // is -1 and the vectors are empty, so nothing is added; the last file is flushed
                // after the loop.
                if (file != lastFile) {
                    addProfileCurve(kind, lastFile, keys, values);
                    keys.clear();
                    values.clear();
                    lastFile = file;
                }
                const Tvl::Math::Point3D p = Tvl::MbeCalc::PingRecord::footprintPosition(*beam);
                if (!m_box.contains(p.x, p.y))
                    continue;
                // Projects the sounding on the line's direction, measured from the centre. For a
                // line from (0, 0) to (0, 100) the centre is (0, 50), s is 0 and c is 1, so a
                // sounding at (1, 80) gets the key 30.
                keys.push_back((p.x - centre.x) * s + (p.y - centre.y) * c);
                values.push_back(p.z);
            }
            addProfileCurve(kind, lastFile, keys, values);
        }
    }
    if (zoom)
        m_plot->zoomAllWithMargin(10.0);
    m_plot->replot();
}

// Does nothing until a line has been stored, so the controls can be used before the first profile.
void DiaProfile::refresh(int nSelTransducerID)
{
    if (m_line.segments().empty())
        return;
    const Tvl::Math::Point3D a = m_line.firstPoint();
    const Tvl::Math::Point3D b = m_line.lastPoint();
    showProfile(QPointF(a.x, a.y), QPointF(b.x, b.y), nSelTransducerID, false);
}

void DiaProfile::onWidthComboChanged()
{
    refresh(m_transducerId);
}

// Adding half the length turns a plot key back into a distance from the line's start: key 30 on a
// 100 m line is 80 m along it. The marker shows positions from outside, so it is hidden while the
// mouse is in this plot.
void DiaProfile::onHandleMouseMove(QPointF pos)
{
    m_marker->hideMarker();
    const Tvl::Math::Point3D p = m_line.pointAt(0.0, m_line.totalLength() / 2.0 + pos.x());
    emit onMouseMove2D(QPointF(p.x, p.y));
}

// The reverse of onHandleMouseMove(): project() fills in the distance along the line, and taking
// off half the length gives the plot key. A point 80 along a line of 100 puts the marker at 30.
void DiaProfile::showExternalMarker(QPointF pos)
{
    if (m_line.segments().empty())
        return;
    double offset = 0.0;
    double along = 0.0;
    m_line.project(Tvl::Math::Point3D(pos.x(), pos.y()), offset, along, true);
    m_marker->setPosition(true, along - m_line.totalLength() / 2.0, 0.0);
}

void DiaProfile::hideExternalMarker()
{
    m_marker->hideMarker();
}

// Runs on any hiding of the window, not just through reject(), so intoHiding() also follows a
// plain hide().
void DiaProfile::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    emit intoHiding();
}

// The Close button, Escape and the window's close box end up here. The settings are written before
// the base class hides the dialog; a plain hide() doesn't save them.
void DiaProfile::reject()
{
    QSettings settings;
    settings.setValue(geometryKey, saveGeometry());
    settings.setValue(widthKey, profileWidth());
    settings.setValue(headKey, m_byHead->isChecked());
    QDialog::reject();
}
