#include "view/TvlPlotAddIn.h"

#include <QMouseEvent>

namespace Tvl::View {

TvlPlotAddIn::TvlPlotAddIn()
    : QObject(nullptr)
{ }

TvlPlotAddIn::~TvlPlotAddIn() = default;

void TvlPlotAddIn::mousePressEvent(QMouseEvent *event) { event->ignore(); }
void TvlPlotAddIn::mouseMoveEvent(QMouseEvent *event) { event->ignore(); }
void TvlPlotAddIn::mouseReleaseEvent(QMouseEvent *event) { event->ignore(); }
void TvlPlotAddIn::mouseDoubleClickEvent(QMouseEvent *event) { event->ignore(); }
void TvlPlotAddIn::paint(QPaintEvent *) { }

} // namespace Tvl::View
