/*
 * Shared behaviour for the editor's pages: the modification monitor reports a changed control to
 * onWidgetChanged, which pages may override, and the rest fills and reads combos. Several helpers
 * keep a stored value that the control cannot show exactly. A location combo carries that
 * knowledge in a dynamic property, set by fillKeptOffsetCombo and read by keptOffsetChoice.
 */
#include "surveyconfig/widgets/widgetBase.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace Tvl::SurveyConfigWidgets {

widgetBase::widgetBase(
    SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : QWidget(parent), m_configuration(configuration), m_pageFlags(pageFlags), m_monitor(this)
{
    connect(&m_monitor, &Widgets::WidgetModificationMonitor::OnWidgetModified, this,
        &widgetBase::onWidgetChanged);
}

widgetBase::~widgetBase() = default;

int widgetBase::getSystemKind()
{
    return 0;
}

int widgetBase::getVehicleType()
{
    return 0;
}

QString widgetBase::pageTitle()
{
    return QStringLiteral("????");
}

void widgetBase::setIOFactory(IOFactoryBase *) {}

void widgetBase::setPositionProvider(Util::IPositionProvider *) {}

void widgetBase::onWidgetChanged(QWidget *)
{
    emit onModified();
}

void widgetBase::fillOffsetCombo(QComboBox *combo, int offsetId)
{
    // Refilling must not look like a user's change, so the combo stays silent. An id of -1 skips
    // the explicit selection below.
    const QSignalBlocker blocker(combo);
    combo->clear();
    const bool withVehicle = m_configuration->vehicles.size() >= 2;
    for (const SurveyConfig::Vehicle &vehicle : m_configuration->vehicles) {
        const QString prefix = withVehicle ? vehicle.getName() + QStringLiteral(" - ") : QString();
        for (const SurveyConfig::OffsetLocation &offset : vehicle.getOffsets())
            combo->addItem(prefix + offset.getName(), offset.getId());
    }
    if (offsetId != -1) {
        const int index = combo->findData(offsetId);
        combo->setCurrentIndex(index >= 0 ? index : (combo->count() > 0 ? 0 : -1));
    }
}

namespace {
const char *const kOffsetListedProperty = "offsetListed";
const char *const kOffsetWatchedProperty = "offsetWatched";
} // namespace

void widgetBase::fillKeptOffsetCombo(QComboBox *combo, int offsetId)
{
    fillOffsetCombo(combo, offsetId);
    combo->setProperty(kOffsetListedProperty, combo->findData(offsetId) >= 0);
    // The same combo is refilled for item after item, so the handler is connected once. Qt emits
    // activated for a user's pick alone, even of the entry already shown, and not for
    // setCurrentIndex.
    if (!combo->property(kOffsetWatchedProperty).toBool()) {
        combo->setProperty(kOffsetWatchedProperty, true);
        connect(combo, qOverload<int>(&QComboBox::activated), combo,
            [combo] { combo->setProperty(kOffsetListedProperty, true); });
    }
}

void widgetBase::markOffsetChosen(QComboBox *combo)
{
    combo->setProperty(kOffsetListedProperty, true);
}

bool widgetBase::keptOffsetChoice(QComboBox *combo)
{
    return combo->currentIndex() >= 0 && combo->property(kOffsetListedProperty).toBool();
}

double widgetBase::keptSeconds(const Widgets::QDoubleSpinBoxEx *milliseconds, double storedSeconds)
{
    // The comparison is exact: 0.25 s shows as 250 and returns as 0.25 untouched, while an edit to
    // 300 returns 300 * 0.001.
    const double shown = milliseconds->value();
    return shown == storedSeconds * 1000.0 ? storedSeconds : shown * 0.001;
}

void widgetBase::fillActiveCombo(QWidget *caption, QComboBox *combo, int state)
{
    {
        const QSignalBlocker blocker(combo);
        if (combo->count() == 0) {
            combo->addItem(tr("Active"), 1);
            combo->addItem(tr("NOT ACTIVE"), 0);
        }
        // A state other than 1 or 0 shows as "Active".
        const int index = combo->findData(state);
        combo->setCurrentIndex(index >= 0 ? index : 0);
    }
    const bool open = !isRestricted();
    for (QWidget *widget : {caption, static_cast<QWidget *>(combo)}) {
        if (!widget)
            continue;
        widget->setEnabled(open);
        widget->setVisible(open);
    }
}

int widgetBase::getActiveComboValue(QComboBox *combo)
{
    // The enabled flag set by fillActiveCombo doubles as the lock. Qt also reports a widget as
    // disabled while its parent is.
    if (!combo->isEnabled())
        return 1;
    return combo->currentData().toInt();
}

bool widgetBase::storeActiveCombo(SurveyConfig::ConfigBase *item, QComboBox *combo)
{
    if (!combo->isEnabled())
        return false;
    item->setState(combo->currentData().toInt());
    return true;
}

} // namespace Tvl::SurveyConfigWidgets
