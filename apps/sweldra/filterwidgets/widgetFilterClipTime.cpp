/*
 * Shows a time span, kept by the filter in seconds, as a time of day counted from midnight.
 */
#include "filterwidgets/widgetFilterClipTime.h"

#include "filter/filters/FilterClipTime.h"

#include "ui_widgetFilterClipTime.h"

#include <QTime>

namespace Tvl::Filter {

widgetFilterClipTime::widgetFilterClipTime(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterClipTime>())
{
    m_ui->setupUi(this);
}

widgetFilterClipTime::~widgetFilterClipTime() = default;

void widgetFilterClipTime::loadFromFilter(const FilterBase *filter)
{
    const double span = static_cast<const FilterClipTime *>(filter)->timeSpan;
    // A span of 90 seconds is added to midnight and becomes the time 00:01:30.
    m_ui->timeEditSpan->setTime(QTime(0, 0).addSecs(int(span)));
}

void widgetFilterClipTime::storeToFilter(FilterBase *filter)
{
    const QTime time = m_ui->timeEditSpan->time();
    // Milliseconds are turned back into seconds, 00:01:30 giving 90000 / 1000.0 = 90.0; an invalid
    // time is stored as 0.
    static_cast<FilterClipTime *>(filter)->timeSpan =
        time.isValid() ? time.msecsSinceStartOfDay() / 1000.0 : 0.0;
}

} // namespace Tvl::Filter
