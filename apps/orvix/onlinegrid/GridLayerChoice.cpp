#include "onlinegrid/GridLayerChoice.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

QComboBox *addGridLayerChoice(QBoxLayout &layout, QWidget *parent)
{
    auto *group = new QGroupBox(QStringLiteral("Grid Layer Selection"), parent);
    group->setObjectName(QStringLiteral("gbLayer"));
    auto *row = new QGridLayout(group);
    row->setSpacing(6);
    row->setContentsMargins(11, 11, 11, 11);
    auto *label = new QLabel(QStringLiteral("Layer:"), group);
    label->setObjectName(QStringLiteral("label"));
    auto *layers = new QComboBox(group);
    layers->setObjectName(QStringLiteral("cmbLayer"));
    row->addWidget(label, 0, 0);
    row->addWidget(layers, 0, 1);
    row->setColumnStretch(1, 1);
    layout.addWidget(group);
    return layers;
}
