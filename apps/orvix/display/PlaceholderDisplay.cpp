#include "display/PlaceholderDisplay.h"

#include "display/DisplayTypes.h"

#include <QLabel>

namespace Display {

PlaceholderDisplay::PlaceholderDisplay(int type, QWidget *parent)
    : OrvixWidgetBase(parent)
    , m_type(type)
{
    setWindowTitle(displayTypeTitle(type));
    setWindowIcon(displayTypeIcon(type));
    auto *label = new QLabel(tr("%1 is not available in this version.").arg(displayTypeTitle(type)), this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    setCentralWidget(label);
}

QString PlaceholderDisplay::displayName() const
{
    return displayTypeName(m_type);
}

void PlaceholderDisplay::initialise(const DisplayInit &init)
{
    setSettings(init.settings);
}

void PlaceholderDisplay::setBackgroundColor(const QColor &) { }

} // namespace Display
