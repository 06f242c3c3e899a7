#include "widgetParams.h"

#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

widgetParams::widgetParams(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(tr("Form"));
    resize(374, 835);
    auto *group = new QGroupBox(tr("Stick/Bucket/Cyl. Dimensions"), this);
    auto *grid = new QGridLayout(group);
    m_descriptionLabel = new QLabel(tr("Description:"), group);
    m_descriptionLabel->setObjectName(QStringLiteral("lbDescription"));
    m_description = new QLineEdit(group);
    m_description->setObjectName(QStringLiteral("edtDescription"));
    grid->addWidget(m_descriptionLabel, 0, 0);
    grid->addWidget(m_description, 0, 1);

    const struct
    {
        const char *spin;
        const char *label;
        QString text;
        double ShapeParameters::*member;
        QVector<int> types;
        int kind; // 0 length, 1 offset or angle, 2 scale factor
    } definitions[] = {
        { "spAF", "lbAF", tr("Length A-F:"), &ShapeParameters::AF, { 1, 2 }, 0 },
        { "spAB", "lbAB", tr("Length A-B:"), &ShapeParameters::AB, { 0, 1, 2 }, 0 },
        { "spAE", "lbAE", tr("Length A-E:"), &ShapeParameters::AE, { 0, 1, 2 }, 0 },
        { "spDE", "lbDE", tr("Length D-E:"), &ShapeParameters::ED, { 0, 1, 2, 3 }, 0 },
        { "spEF", "lbEF", tr("Length E-F:"), &ShapeParameters::EF, { 1, 2 }, 0 },
        { "spBD", "lbBD", tr("Length B-D:"), &ShapeParameters::DB, { 0, 1, 2 }, 0 },
        { "spEG", "lbEG", tr("Length E-G:"), &ShapeParameters::EG, { 1, 2, 3 }, 0 },
        { "spFG", "lbFG", tr("Length F-G:"), &ShapeParameters::FG, { 1, 2 }, 0 },
        { "spDGMin", "lbDGMin", tr("Length D-G Min:"), &ShapeParameters::DGMin, { 1, 2, 3, 4 }, 0 },
        { "spDGMax", "lbDGMax", tr("Length D-G Max:"), &ShapeParameters::DGMax, { 1, 2, 3, 4 }, 0 },
        { "spEAtoArm", "lbEAtoArm", tr("Angle E-A to Arm:"), &ShapeParameters::AEToArmAngle,
            { 0, 1, 2 }, 1 },
        { "spEXHor", "lbEXHor", tr("Hor. E to X:"), &ShapeParameters::HorEX, { 3 }, 1 },
        { "spEXVer", "lbEXVer", tr("Ver. E to X:"), &ShapeParameters::VerEX, { 3 }, 1 },
        { "spGXHor", "lbGXHor", tr("Hor. G to X:"), &ShapeParameters::HorGX, { 3 }, 1 },
        { "spGXVer", "lbGXVer", tr("Ver. G to X:"), &ShapeParameters::VerGX, { 3 }, 1 },
        { "spScaleFactor", "lbScaleFactor", tr("Flow EXTRA ScaleF.:"),
            &ShapeParameters::ExtraScaleFactor, { 2, 3, 4 }, 2 },
    };
    int row = 1;
    for (const auto &definition : definitions) {
        Field field;
        field.label = new QLabel(definition.text, group);
        field.label->setObjectName(QLatin1String(definition.label));
        field.spin = new QDoubleSpinBox(group);
        field.spin->setObjectName(QLatin1String(definition.spin));
        field.spin->setDecimals(definition.kind == 2 ? 6 : 4);
        field.spin->setRange(definition.kind == 0 ? 0.0 : -9999.0, 99999.0);
        field.spin->setSingleStep(definition.kind == 0 ? 0.1 : 1.0);
        field.member = definition.member;
        field.types = definition.types;
        grid->addWidget(field.label, row, 0);
        grid->addWidget(field.spin, row, 1);
        ++row;
        m_fields.append(field);
    }
    m_note = new QLabel(tr("Note: Pitch Sensor is placed on D-E."), this);
    m_note->setObjectName(QStringLiteral("lbNote"));
    auto *copy = new QPushButton(tr("Copy"), this);
    copy->setObjectName(QStringLiteral("btnCopy"));
    auto *paste = new QPushButton(tr("Paste"), this);
    paste->setObjectName(QStringLiteral("btnPaste"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(paste);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_note);
    layout->addLayout(buttons);
    layout->addStretch();
    connect(copy, &QPushButton::clicked, this, &widgetParams::copyShape);
    connect(paste, &QPushButton::clicked, this, &widgetParams::pasteShape);
    showShape(ShapeParameters());
}

widgetParams::~widgetParams() = default;

void widgetParams::showShape(const ShapeParameters &shape)
{
    m_description->setText(shape.name);
    for (const Field &field : m_fields)
        field.spin->setValue(shape.*field.member);
}

ShapeParameters widgetParams::readShape() const
{
    ShapeParameters shape;
    shape.name = m_description->text();
    for (const Field &field : m_fields)
        shape.*field.member = field.spin->value();
    return shape;
}

void widgetParams::setSensorType(int type, bool multiShape)
{
    m_descriptionLabel->setVisible(multiShape);
    m_description->setVisible(multiShape);
    for (const Field &field : m_fields) {
        const bool shown = field.types.contains(type);
        field.label->setVisible(shown);
        field.spin->setVisible(shown);
    }
    m_note->setVisible(type == 0);
}

void widgetParams::copyShape()
{
    QApplication::clipboard()->setText(readShape().toText());
}

void widgetParams::pasteShape()
{
    const QString text = QApplication::clipboard()->text();
    ShapeParameters shape;
    if (!text.isEmpty() && shape.fromText(text))
        showShape(shape);
}
