#pragma once

#include <QString>
#include <Qt>

class QLabel;
class QLineEdit;
class QObject;
class QWidget;

// Small widget helpers; GUI thread only.
namespace Tvl::Util {

// Gives a table view a ColumnResizer, owned by the table.
void installColumnResizer(QWidget *table);
// Delivers a plain resize event at once, so that a column resizer lays the table out again.
void sendResizeEvent(QObject *object);
// Gives the line edit a QValidatorFileName that it owns.
void setFileNameValidator(QLineEdit *lineEdit, bool beepOnInvalid);
// A selection keeps its active colours when the widget loses focus.
void keepSelectionColors(QWidget *widget);
// The text elided to the label's width less 2 pixels.
void setElidedText(QLabel *label, const QString &text, Qt::TextElideMode mode);

// The wait cursor over the whole application, shown at once; restoreCursor
// takes one back. WaitCursor pairs the two for a scope.
void setWaitCursor();
void restoreCursor();

class WaitCursor
{
public:
    WaitCursor() { setWaitCursor(); }
    ~WaitCursor() { restoreCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace Tvl::Util
