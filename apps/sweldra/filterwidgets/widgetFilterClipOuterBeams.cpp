/*
 * Edits which sides of the swath are clipped and whether by distance or by percentage. The filter
 * keeps two side flags, while the page shows one list, so loading and storing translate between
 * them. The method list only switches which of the two values is visible; both are stored.
 */
#include "filterwidgets/widgetFilterClipOuterBeams.h"

#include "filter/filters/FilterClipOuterBeams.h"
#include "filterwidgets/ComboSelection.h"

#include "ui_widgetFilterClipOuterBeams.h"

#include <QSignalBlocker>

namespace Tvl::Filter {

namespace {
// Used only as item data on this page; the filter itself never sees these numbers.
enum Side
{
    PortOnly = 1,
    StarboardOnly = 2,
    BothSides = 3
};
} // namespace

widgetFilterClipOuterBeams::widgetFilterClipOuterBeams(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterClipOuterBeams>())
{
    m_ui->setupUi(this);
    m_ui->cmbSide->addItem(tr("Port Only"), int(PortOnly));
    m_ui->cmbSide->addItem(tr("Starboard Only"), int(StarboardOnly));
    m_ui->cmbSide->addItem(tr("Port + Starboard"), int(BothSides));
    // The item data is the value of useRelativeRange, so no mapping is needed on loading or
    // storing.
    m_ui->cmbMethod->addItem(tr("Absolute Range"), false);
    m_ui->cmbMethod->addItem(tr("Relative Range"), true);
    connect(m_ui->cmbMethod, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &widgetFilterClipOuterBeams::updateControls);
    updateControls();
}

widgetFilterClipOuterBeams::~widgetFilterClipOuterBeams() = default;

void widgetFilterClipOuterBeams::loadFromFilter(const FilterBase *filter)
{
    const auto *f = static_cast<const FilterClipOuterBeams *>(filter);
    m_ui->spDistance->setValue(f->clipDistance);
    m_ui->spPercentage->setValue(f->clipPercentage);
    // A filter clipping neither side shows, and is stored as, both sides.
    int side = BothSides;
    // Port true and starboard false gives PortOnly, the reverse gives StarboardOnly. Equal flags
    // match neither branch and keep BothSides.
    if (f->clipPort && !f->clipStarboard)
        side = PortOnly;
    else if (!f->clipPort && f->clipStarboard)
        side = StarboardOnly;
    selectByData(m_ui->cmbSide, side);
    {
        // Keeps the index change from running updateControls through the signal; the call after
        // this block does it once, whether or not the index changed.
        const QSignalBlocker blocker(m_ui->cmbMethod);
        selectByData(m_ui->cmbMethod, f->useRelativeRange);
    }
    updateControls();
}

void widgetFilterClipOuterBeams::storeToFilter(FilterBase *filter)
{
    auto *f = static_cast<FilterClipOuterBeams *>(filter);
    f->clipDistance = m_ui->spDistance->value();
    f->clipPercentage = m_ui->spPercentage->value();
    const int side = m_ui->cmbSide->currentData().toInt();
    // Each side is clipped unless the other one was chosen alone. StarboardOnly gives false and
    // true, PortOnly gives true and false, and BothSides gives true for both.
    f->clipPort = side != StarboardOnly;
    f->clipStarboard = side != PortOnly;
    f->useRelativeRange = m_ui->cmbMethod->currentData().toBool();
}

void widgetFilterClipOuterBeams::updateControls()
{
    const bool relative = m_ui->cmbMethod->currentData().toBool();
    m_ui->labelDistance->setVisible(!relative);
    m_ui->spDistance->setVisible(!relative);
    m_ui->labelPercentage->setVisible(relative);
    m_ui->spPercentage->setVisible(relative);
}

} // namespace Tvl::Filter
