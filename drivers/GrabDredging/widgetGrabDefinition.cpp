#include "widgetGrabDefinition.h"

#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

widgetGrabDefinition::widgetGrabDefinition(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(tr("Form"));
    resize(455, 451);
    auto *group = new QGroupBox(tr("Grab Definition"), this);
    auto *grid = new QGridLayout(group);
    m_description = new QLineEdit(group);
    m_description->setObjectName(QStringLiteral("edtDescription"));
    grid->addWidget(new QLabel(tr("Description:"), group), 0, 0);
    grid->addWidget(m_description, 0, 1);

    const auto field = [&](int row, const char *name, const QString &label, const QString &tip,
                           double maximum, double step) {
        auto *spin = new QDoubleSpinBox(group);
        spin->setObjectName(QLatin1String(name));
        spin->setDecimals(4);
        spin->setRange(0.0, maximum);
        spin->setSingleStep(step);
        spin->setToolTip(tip);
        grid->addWidget(new QLabel(label, group), row, 0);
        grid->addWidget(spin, row, 1);
        return spin;
    };
    m_a = field(1, "spA", tr("Length A:"),
        tr("The length of the long arm that connects the upper sheave block with the bucket."),
        99999.0, 0.1);
    m_b = field(2, "spB", tr("Length B:"),
        tr("he short distance between pivot on lower sheave block around which bucket rotates and "
           "the pivot which connects the long arm to the upper sheave block."),
        99999.0, 0.1);
    m_c = field(3, "spC", tr("Length C:"), tr("Distance between pivots on upper  sheave block."),
        99999.0, 0.1);
    m_d = field(5, "spD", tr("Length D:"),
        tr("Distance between pivots on lower sheave block, can be zero on some grabs."), 99999.0,
        0.1);
    m_e = field(6, "spE", tr("Length E:"),
        tr("Distance between lower and upper sheave block pivots when grab is FULLY CLOSED"),
        99999.0, 0.1);
    m_f = field(8, "spF", tr("Length F:"),
        tr("Distance between lower and upper sheave block pivots when grab is FULLY OPENED."),
        99999.0, 0.1);
    m_openAngle = field(9, "spOpenAngle", tr("Open Angle Threshold:"),
        tr("Minimum angle of the shells to consider it opened"), 90.0, 1.0);
    m_openAngle->setValue(5.0);

    auto *copy = new QPushButton(tr("Copy"), this);
    copy->setObjectName(QStringLiteral("btnCopy"));
    auto *paste = new QPushButton(tr("Paste"), this);
    paste->setObjectName(QStringLiteral("btnPaste"));
    auto *defaults = new QPushButton(tr("Default"), this);
    defaults->setObjectName(QStringLiteral("btnDefault"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(paste);
    buttons->addWidget(defaults);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    auto *groupLayout = new QVBoxLayout;
    groupLayout->addWidget(group);
    groupLayout->addStretch();
    layout->addLayout(groupLayout);
    layout->addLayout(buttons);

    connect(copy, &QPushButton::clicked, this, &widgetGrabDefinition::copyDefinition);
    connect(paste, &QPushButton::clicked, this, &widgetGrabDefinition::pasteDefinition);
    connect(defaults, &QPushButton::clicked, this, &widgetGrabDefinition::loadDefaultDefinition);
}

widgetGrabDefinition::~widgetGrabDefinition() = default;

void widgetGrabDefinition::setDefinition(const Dredging::GrabDefinition &definition)
{
    m_description->setText(definition.description());
    m_a->setValue(definition.a);
    m_b->setValue(definition.b);
    m_c->setValue(definition.c);
    m_d->setValue(definition.d);
    m_e->setValue(definition.e);
    m_f->setValue(definition.f);
    m_openAngle->setValue(definition.openAngleThreshold);
}

Dredging::GrabDefinition widgetGrabDefinition::getDefinition() const
{
    Dredging::GrabDefinition definition;
    definition.setDescription(m_description->text());
    definition.a = m_a->value();
    definition.b = m_b->value();
    definition.c = m_c->value();
    definition.d = m_d->value();
    definition.e = std::min(m_e->value(), m_f->value());
    definition.f = std::max(m_e->value(), m_f->value());
    definition.openAngleThreshold = m_openAngle->value();
    return definition;
}

void widgetGrabDefinition::copyDefinition()
{
    QApplication::clipboard()->setText(getDefinition().toText());
}

void widgetGrabDefinition::pasteDefinition()
{
    const QString text = QApplication::clipboard()->text();
    Dredging::GrabDefinition definition;
    if (!text.isEmpty() && definition.fromText(text)) {
        setDefinition(definition);
    }
}

void widgetGrabDefinition::loadDefaultDefinition()
{
    if (askYesNo(tr("Load default Grab parameters?"))) {
        Dredging::GrabDefinition definition;
        definition.resetToDefault();
        setDefinition(definition);
    }
}

bool widgetGrabDefinition::askYesNo(const QString &question)
{
    return QMessageBox::question(this, QString(), question, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}
