/*
 * Lets the user choose a template shape, a centre and up to three sizes, and turns these inputs
 * into a polyline. The constructor fills the widgets with defaults and then lays the inputs of the
 * last accepted run over them from QSettings. A change of type shows just the inputs that the
 * shape uses. createShape() reads the widgets directly, so a caller that runs the dialog must call
 * it while the dialog object still exists.
 */
#include "planning/widgets/DiaCreateShape.h"

#include "math/OrientedBox2D.h"
#include "planning/widgets/DialogGeometry.h"
#include "util/UnitCodes.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Tvl::Planning {

namespace {

const QString settingsGroup = QStringLiteral("DiaCreateShape");

// x counts as east and y as north; the height of the result is 0 whatever a.z holds.
Math::Point3D plus(const Math::Point3D &a, double dx, double dy)
{
    return Math::Point3D(a.x + dx, a.y + dy, 0.0);
}

// The two diagonals of the w x h half-size rectangle, north-east first.
void addCross(Math::PolyLine3D &line, const Math::Point3D &c, double w, double h)
{
    // With c = (0, 0), w = 5 and h = 10 the points are (0, 0), (5, 10), (-5, -10), (0, 0), (-5,
    // 10), (5, -10). Going back through the centre between the diagonals avoids an edge along the
    // outline. The line ends on a corner, so the caller has to lead it back: Cross adds c, and
    // Asterisk continues with addPlus(), whose first point is c.
    line.addPoint(c);
    line.addPoint(plus(c, w, h));
    line.addPoint(plus(c, -w, -h));
    line.addPoint(c);
    line.addPoint(plus(c, -w, h));
    line.addPoint(plus(c, w, -h));
}

// The height goes with 0 and 180 degrees and the width with 270 and 90, so angle 0 has to lie
// along the north axis for the sizes to match their labels. The line starts and ends on c, so the
// caller adds no last point.
void addPlus(Math::PolyLine3D &line, const Math::Point3D &c, double w, double h)
{
    line.addPoint(c);
    line.addPoint(Math::Point3D::polarPoint(c, h, 0.0));
    line.addPoint(Math::Point3D::polarPoint(c, h, 180.0));
    line.addPoint(c);
    line.addPoint(Math::Point3D::polarPoint(c, w, 270.0));
    line.addPoint(Math::Point3D::polarPoint(c, w, 90.0));
    line.addPoint(c);
}

} // namespace

DiaCreateShape::DiaCreateShape(const Math::Point3D &centre, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiaCreateShape"));
    setWindowTitle(tr("Shape Creator"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/CircleStar.png")));
    resize(377, 434);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cmbType"));
    m_centreE = new QLineEdit(this);
    m_centreE->setObjectName(QStringLiteral("edtCenterE"));
    m_centreN = new QLineEdit(this);
    m_centreN->setObjectName(QStringLiteral("edtCenterN"));
    grid->addWidget(new QLabel(tr("Type:"), this), 0, 0);
    grid->addWidget(m_type, 0, 1);
    grid->addWidget(new QLabel(tr("Center E:"), this), 1, 0);
    grid->addWidget(m_centreE, 1, 1);
    grid->addWidget(new QLabel(tr("Center N:"), this), 2, 0);
    grid->addWidget(m_centreN, 2, 1);
    for (int i = 0; i < 3; ++i) {
        const QString number = QString::number(i + 1);
        m_labels[i] = new QLabel(tr("Dimension %1:").arg(number), this);
        m_labels[i]->setObjectName(QStringLiteral("lbDimension") + number);
        m_dimensions[i] = new QLineEdit(this);
        m_dimensions[i]->setObjectName(QStringLiteral("edtDimension") + number);
        grid->addWidget(m_labels[i], 3 + i, 0);
        grid->addWidget(m_dimensions[i], 3 + i, 1);
    }
    m_vertexCountLabel = new QLabel(tr("Vertex Count:"), this);
    m_vertexCountLabel->setObjectName(QStringLiteral("lbVertexCount"));
    m_vertexCount = new QSpinBox(this);
    m_vertexCount->setObjectName(QStringLiteral("spVertexCount"));
    m_vertexCount->setRange(4, 9999);
    m_vertexCount->setValue(20);
    grid->addWidget(m_vertexCountLabel, 6, 0);
    grid->addWidget(m_vertexCount, 6, 1);
    auto *note = new QLabel(tr("Note: Existing geometry will be overwritten."), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaCreateShape::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaCreateShape::reject);

    m_centreE->setText(QString::number(centre.x, 'f', 3));
    m_centreN->setText(QString::number(centre.y, 'f', 3));
    m_dimensions[0]->setText(QStringLiteral("10.000"));
    m_dimensions[1]->setText(QStringLiteral("20.000"));
    m_dimensions[2]->setText(QStringLiteral("0.000"));

    // The enum value is stored as item data. currentType() and the saved "Shape" setting use it
    // instead of the list position, so reordering the items keeps saved settings valid.
    m_type->addItem(tr("Circle"), int(Circle));
    m_type->addItem(tr("Oriented Box"), int(OrientedBox));
    m_type->addItem(tr("Star"), int(Star));
    m_type->addItem(tr("Cross"), int(Cross));
    m_type->addItem(tr("Plus"), int(Plus));
    m_type->addItem(tr("Asterisk"), int(Asterisk));
    m_type->setCurrentIndex(0);
    // Connected after the list is filled, so that adding the items does not run the handler.
    connect(m_type, qOverload<int>(&QComboBox::currentIndexChanged), this,
        [this](int) { showControlsFor(currentType()); });

    // Needs the filled type list to look up the saved shape. It blocks the signal of the combo
    // box, so the controls have to be adapted by an explicit call afterwards.
    restoreSettings();
    showControlsFor(currentType());
}

DiaCreateShape::~DiaCreateShape() = default;

int DiaCreateShape::currentType() const
{
    return m_type->currentData().toInt();
}

void DiaCreateShape::restoreSettings()
{
    restoreDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QSettings settings;
    settings.beginGroup(settingsGroup);
    // Without a saved shape the constructor's defaults stay in place.
    if (!settings.contains(QStringLiteral("Shape")))
        return;
    const int index = m_type->findData(settings.value(QStringLiteral("Shape")).toInt());
    {
        const QSignalBlocker blocker(m_type);
        // findData() gives -1 for a number that has no entry; the dialog then falls back to the
        // first item, Circle.
        m_type->setCurrentIndex(index >= 1 ? index : 0);
    }
    m_dimensions[0]->setText(settings.value(QStringLiteral("Dim1")).toString());
    m_dimensions[1]->setText(settings.value(QStringLiteral("Dim2")).toString());
    m_dimensions[2]->setText(settings.value(QStringLiteral("Dim3")).toString());
    // A missing count reads as 0, which the spin box raises to its minimum of 4.
    m_vertexCount->setValue(settings.value(QStringLiteral("VertexCount"), 0).toInt());
}

// Hidden inputs keep their contents, so going from box to circle and back brings the height and
// orientation back.
void DiaCreateShape::showControlsFor(int type)
{
    const bool box = type == OrientedBox;
    const bool twoArms = type == Cross || type == Plus || type == Asterisk;
    switch (type) {
    case Circle:
    case Star:
        m_labels[0]->setText(tr("Diameter:"));
        break;
    default:
        m_labels[0]->setText(tr("Width:"));
        break;
    }
    m_labels[1]->setText(tr("Height:"));
    m_labels[2]->setText(tr("Orientation(") + Util::degreeSign() + tr("):"));
    m_labels[1]->setVisible(box || twoArms);
    m_dimensions[1]->setVisible(box || twoArms);
    m_labels[2]->setVisible(box);
    m_dimensions[2]->setVisible(box);
    m_vertexCountLabel->setVisible(type == Circle);
    m_vertexCount->setVisible(type == Circle);
}

Math::PolyLine3D DiaCreateShape::createShape() const
{
    const Math::Point3D c(m_centreE->text().toDouble(), m_centreN->text().toDouble(), 0.0);
    const double d1 = m_dimensions[0]->text().toDouble();
    const double d2 = m_dimensions[1]->text().toDouble();
    const double d3 = m_dimensions[2]->text().toDouble();
    Math::PolyLine3D line;
    switch (currentType()) {
    case Circle: {
        const int n = m_vertexCount->value();
        const double r = d1 / 2.0;
        // The step is a floating-point division, so the vertices spread evenly over the full turn:
        // 20 vertices are 18 degrees apart, 7 about 51.43.
        for (int i = 0; i < n; ++i)
            line.addPoint(Math::Point3D::polarPoint(c, r, i * (360.0 / n)));
        line.close();
        break;
    }
    case OrientedBox: {
        // The box takes the full width and height, where the other shapes work with halves. Its
        // corners are copied one by one to set their height to 0.
        const Math::PolyLine3D corners = Math::OrientedBox2D(c, d1, d2, d3).toPolyLine();
        for (uint32_t i = 0; i < corners.count(); ++i)
            line.addPoint(Math::Point3D(corners.at(i).x, corners.at(i).y, 0.0));
        line.close();
        break;
    }
    case Star: {
        const double outer = d1 / 2.0;
        // The inner radius is a third of the outer one: a diameter of 10 gives 5 and about 1.667.
        // Even steps are the tips at 0, 72, 144, 216 and 288 degrees, odd steps the notches
        // between them.
        const double inner = outer / 6.0 * 2.0;
        for (int i = 0; i < 10; ++i)
            line.addPoint(Math::Point3D::polarPoint(c, i % 2 == 0 ? outer : inner, i * 36.0));
        line.close();
        break;
    }
    case Cross:
        addCross(line, c, d1 / 2.0, d2 / 2.0);
        line.addPoint(c);
        break;
    case Plus:
        addPlus(line, c, d1 / 2.0, d2 / 2.0);
        break;
    case Asterisk:
        addCross(line, c, d1 / 2.0, d2 / 2.0);
        addPlus(line, c, d1 / 2.0, d2 / 2.0);
        break;
    // The empty line means that there is no shape to apply; DiaEditGeoLoc then leaves its geometry
    // alone.
    default:
        break;
    }
    return line;
}

// The inputs are saved as typed, including hidden ones. The centre is left out because each new
// dialog gets it from its caller.
void DiaCreateShape::accept()
{
    saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(QStringLiteral("Shape"), currentType());
    settings.setValue(QStringLiteral("Dim1"), m_dimensions[0]->text());
    settings.setValue(QStringLiteral("Dim2"), m_dimensions[1]->text());
    settings.setValue(QStringLiteral("Dim3"), m_dimensions[2]->text());
    settings.setValue(QStringLiteral("VertexCount"), m_vertexCount->value());
    QDialog::accept();
}

// Cancelling keeps the window geometry but leaves the saved shape inputs as they were.
void DiaCreateShape::reject()
{
    saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QDialog::reject();
}

} // namespace Tvl::Planning
