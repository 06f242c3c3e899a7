/*
 * Shows two known figures in a chart view, drawn through a CAD layer, with a label below for what
 * the layer reports about its canvas. The constructor does all the work in order: widgets, layer,
 * figures, refreshes and zoom, and last the status text. The layer is built on the dialog's shared
 * object collection, which is filled only afterwards.
 */
#include "shell/DiaTestOpenGL.h"

#include "math/PolyLine3D.h"
#include "util/areas/CadObjectCollection.h"
#include "view/View2D.h"
#include "viewlayers/CadLayer.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>

namespace {

// Joins the vertices in the order given, at height 0, into one polyline whose pen and label share
// a colour. Nothing here closes the figure, so a closed outline must repeat its first vertex at
// the end, as both calls below do.
Tvl::Util::CadObject testObject(
    qint64 id, const QColor &color, const std::vector<std::pair<double, double>> &vertices)
{
    Tvl::Util::CadObject object;
    object.featureId = id;
    object.style.penColor = color;
    object.style.labelColor = color;
    Tvl::Math::PolyLine3D line;
    for (const auto &[x, y] : vertices)
        line.addPoint(Tvl::Math::Point3D(x, y, 0.0));
    object.lines.push_back(line);
    return object;
}

} // namespace

DiaTestOpenGL::DiaTestOpenGL(QWidget *parent)
    : QDialog(parent)
    , m_objects(std::make_shared<Tvl::Util::CadObjectCollection>())
{
    setObjectName(QStringLiteral("DiaTestOpenGL"));
    resize(447, 451);
    setSizeGripEnabled(true);
    setWindowTitle(tr("OpenGL Test"));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto *label = new QLabel(tr("The chart that is drawn below should show a red box with a blue "
                                "triangle inside. If this is drawn correctly the the "
                                "OpenGL/graphics card drivers are OK. If not check the windows "
                                "driver."),
        this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    grid->addWidget(label, 0, 0, 1, 3);
    auto *box = new QGroupBox(tr("Chart"), this);
    box->setObjectName(QStringLiteral("groupBox"));
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *inner = new QGridLayout(box);
    inner->setObjectName(QStringLiteral("gridLayout_2"));
    inner->setSpacing(6);
    inner->setContentsMargins(11, 11, 11, 11);
    m_chart = new Tvl::View::View2D(box);
    m_chart->setObjectName(QStringLiteral("widgetChartView"));
    inner->addWidget(m_chart);
    grid->addWidget(box, 1, 0, 1, 3);
    auto *version = new QLabel(tr("Version:"), this);
    version->setObjectName(QStringLiteral("label_2"));
    grid->addWidget(version, 2, 0);
    // Placeholder until the end of the constructor, where the canvas information replaces it.
    m_status = new QLabel(QStringLiteral("???"), this);
    m_status->setObjectName(QStringLiteral("lbOpenGLStatus"));
    grid->addWidget(m_status, 2, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttons, 2, 2);
    // Close carries Qt's reject role, so the button box emits rejected() for it and not
    // accepted().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_layer = new Tvl::ViewLayers::CadLayer(m_objects, m_chart);
    m_layer->setZoomExtent(true);
    m_chart->setInteractionMode(2, 0);
    m_chart->addLayer(m_layer);
    // The box runs from -1000 to 1000 both ways. The triangle, with x from -500 to 500 and y from
    // -900 to 900, fits inside it without touching.
    m_objects->objects.push_back(testObject(1, Qt::red,
        { { -1000, 1000 }, { 1000, 1000 }, { 1000, -1000 }, { -1000, -1000 }, { -1000, 1000 } }));
    m_objects->objects.push_back(
        testObject(2, Qt::blue, { { 0, 900 }, { -500, -900 }, { 500, -900 }, { 0, 900 } }));
    // Comes after both figures are in the collection, which was still empty when the layer joined
    // the chart.
    m_layer->refresh();
    m_chart->refresh();
    m_chart->zoomAllWithMargin(0);
    // Without a display there is no OpenGL to test.
    const QString info = m_layer->canvasInfo();
    // The platform name is tested on its own, so an offscreen run reads "not available" even if
    // the layer returned some text.
    m_status->setText(
        QGuiApplication::platformName() == QLatin1String("offscreen") || info.isEmpty()
            ? tr("not available")
            : info);
}

DiaTestOpenGL::~DiaTestOpenGL() = default;

QString DiaTestOpenGL::statusText() const
{
    return m_status->text();
}
