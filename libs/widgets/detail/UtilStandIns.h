#pragma once

class QObject;
class QWidget;

// View helpers that tvl_util_widgets also offers: that library links this one (for its
// progress bar and status bar), so this one cannot link it back.
namespace Tvl::Widgets::detail {

// The inactive selection takes the active selection colours.
void keepSelectionColors(QWidget *widget);

// Stretches the columns of an item view over its width whenever the view is resized.
void installColumnResizer(QObject *view);

} // namespace Tvl::Widgets::detail
