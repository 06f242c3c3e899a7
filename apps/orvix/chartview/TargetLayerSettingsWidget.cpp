/*
 * Lets the user edit the drawing options that TargetLayer::applySettings() takes in. The
 * constructor builds the controls, readFrom() fills them from a layer's properties and writeTo()
 * puts them back under the same keys. The page works in minutes and the properties in seconds, so
 * both methods convert. updateEnabled() has to follow each change of the check box, whether by the
 * user or by code.
 */
#include "chartview/TargetLayerSettingsWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>

#include <algorithm>

namespace {

QSpinBox *minutesBox(const char *name, int value, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // The range comes before the value, since QSpinBox clamps a value to the range then in force.
    // The minimum of 1 keeps an age from becoming 0 seconds.
    box->setRange(1, 9999);
    box->setValue(value);
    box->setSuffix(TargetLayerSettingsWidget::tr(" [minutes]"));
    return box;
}

} // namespace

TargetLayerSettingsWidget::TargetLayerSettingsWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TargetLayerSettingsWidget"));
    setWindowTitle(tr("Target Layer Settings"));
    resize(548, 243);

    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto *group = new QGroupBox(tr("Target Layer"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(group, 0, 0);
    outer->addItem(new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);

    auto *groupLayout = new QGridLayout(group);
    groupLayout->setObjectName(QStringLiteral("gridLayout_3"));
    groupLayout->setSpacing(6);
    groupLayout->setContentsMargins(11, 11, 11, 11);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    groupLayout->addLayout(grid, 0, 0);

    auto *markLabel = new QLabel(tr("Mark Target Lost After:"), group);
    markLabel->setObjectName(QStringLiteral("label"));
    // 6 minutes here and 8 below equal the 360 and 480 seconds that TargetDrawSettings starts
    // with.
    m_markLost = minutesBox("spMarkLost", 6, group);
    auto *hideLabel = new QLabel(tr("Hide Lost Target After:"), group);
    hideLabel->setObjectName(QStringLiteral("lbRLLength"));
    hideLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hideLabel->setSizePolicy(QSizePolicy::Minimum, hideLabel->sizePolicy().verticalPolicy());
    m_hideLost = minutesBox("spHideLost", 8, group);

    m_overruleStatus = new QCheckBox(tr("Overrule Anchored/Moored:"), group);
    m_overruleStatus->setObjectName(QStringLiteral("cbOverruleStatus"));
    m_sogLabel = new QLabel(tr("Speed > "), group);
    m_sogLabel->setObjectName(QStringLiteral("lbSOG"));
    m_sog = new QDoubleSpinBox(group);
    m_sog->setObjectName(QStringLiteral("spSOG"));
    m_sog->setDecimals(1);
    m_sog->setMinimum(0.1);
    m_sog->setSuffix(tr(" [kts]"));

    auto *opacityLabel = new QLabel(tr("Target Transparency:"), group);
    opacityLabel->setObjectName(QStringLiteral("label_2"));
    m_opacity = new QComboBox(group);
    m_opacity->setObjectName(QStringLiteral("cmbTargetOpacity"));
    // The text gives the transparency, the data the alpha value: 64 of 255 is about a quarter
    // opaque, so 75% transparent. The opaque row has to stay first, because readFrom() falls back
    // to row 0.
    m_opacity->addItem(tr("<Not Used>"), 255);
    m_opacity->addItem(tr("25% Transparent (default)"), 200);
    m_opacity->addItem(tr("50% Transparent"), 128);
    m_opacity->addItem(tr("75% Transparent"), 64);

    grid->addWidget(markLabel, 0, 0);
    grid->addWidget(m_markLost, 0, 1, 1, 2);
    grid->addWidget(hideLabel, 1, 0);
    grid->addWidget(m_hideLost, 1, 1, 1, 2);
    grid->addWidget(m_overruleStatus, 3, 0);
    grid->addWidget(m_sogLabel, 3, 1);
    grid->addWidget(m_sog, 3, 2);
    grid->addWidget(opacityLabel, 4, 0);
    grid->addWidget(m_opacity, 4, 1, 1, 2);
    setTabOrder(m_markLost, m_hideLost);

    // clicked is emitted for the user's clicks but not for setChecked(), so readFrom() calls
    // updateEnabled() itself.
    connect(m_overruleStatus, &QCheckBox::clicked, this, &TargetLayerSettingsWidget::updateEnabled);
    updateEnabled();
}

void TargetLayerSettingsWidget::readFrom(const Tvl::View::LayerSettings &settings)
{
    const QVariantMap map = settings.toVariantMap();
    if (map.contains(QStringLiteral("MarkLostTargetAge"))) {
        // Integer division drops part minutes: 90 seconds show as 1. Anything below 60 gives 0,
        // which the box raises to 1. Without the mark age in the map all controls keep their
        // values.
        m_markLost->setValue(map.value(QStringLiteral("MarkLostTargetAge")).toInt() / 60);
        m_hideLost->setValue(map.value(QStringLiteral("HideLostTargetAge")).toInt() / 60);
        m_overruleStatus->setChecked(
            map.value(QStringLiteral("OverruleStatusOnSOG"), true).toBool());
        m_sog->setValue(map.value(QStringLiteral("OverruleSOG"), 1.0).toDouble());
        // findData() returns -1 for an alpha that is not in the list, such as 100. The first row
        // is then shown, and writeTo() would store 255.
        const int index = m_opacity->findData(map.value(QStringLiteral("Opacity")).toInt());
        m_opacity->setCurrentIndex(std::max(index, 0));
    }
    updateEnabled();
}

void TargetLayerSettingsWidget::writeTo(Tvl::View::LayerSettings &settings)
{
    // With 10 minutes to mark and 5 to hide, 300 is stored as the mark age and 600 as the hide
    // age. Reversed ages would hide a target before it could be marked as lost.
    const int mark = m_markLost->value() * 60;
    const int hide = m_hideLost->value() * 60;
    // Kept in order whatever order the user entered them in.
    settings.setProperties({ { QStringLiteral("MarkLostTargetAge"), std::min(mark, hide) },
        { QStringLiteral("HideLostTargetAge"), std::max(mark, hide) },
        { QStringLiteral("OverruleStatusOnSOG"), m_overruleStatus->isChecked() },
        { QStringLiteral("OverruleSOG"), m_sog->value() },
        { QStringLiteral("Opacity"), m_opacity->currentData().toInt() } });
}

// A disabled speed box keeps its value, and writeTo() still stores it.
void TargetLayerSettingsWidget::updateEnabled()
{
    const bool overrule = m_overruleStatus->isChecked();
    m_sogLabel->setEnabled(overrule);
    m_sog->setEnabled(overrule);
}
