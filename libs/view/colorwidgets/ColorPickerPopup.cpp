/*
 * Gathers the four settings of a colour scale in one popup and reports them together, whichever
 * control was changed. The owner fills the controls with setValues(), listens to changed() while
 * the popup is open and to hid() when it closes. It can be opened with show(), which returns at
 * once, or with exec(), which waits in a local event loop that hideEvent() ends.
 */
#include "view/colorwidgets/ColorPickerPopup.h"

#include "view/colormaps/ColorMapCollection.h"
#include "view/colorwidgets/WidgetColorMapSelector.h"
#include "widgets/combos/QColorComboBox.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace Tvl::View {

ColorPickerPopup::ColorPickerPopup(QWidget *parent)
    : QFrame(parent, Qt::Popup)
    , m_selector(new WidgetColorMapSelector(this))
    , m_underflow(new Widgets::QColorComboBox(this))
    , m_overflow(new Widgets::QColorComboBox(this))
    , m_inverted(new QCheckBox(this))
{
    setFrameStyle(QFrame::StyledPanel);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    for (Widgets::QColorComboBox *box : {m_underflow, m_overflow}) {
        box->clear();
        box->setStandardColors(false);
    }
    auto *layout = new QGridLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Gradient:"), this), 0, 0);
    layout->addWidget(m_selector, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Inverted:"), this), 1, 0);
    layout->addWidget(m_inverted, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Overflow:"), this), 2, 0);
    layout->addWidget(m_overflow, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Underflow:"), this), 3, 0);
    layout->addWidget(m_underflow, 3, 1);

    // clicked() comes from the user only and not from setChecked(), which is why setValues() needs
    // no blocker for this box.
    connect(m_inverted, &QCheckBox::clicked, this, [this] { emitChanged(false); });
    connect(m_selector, &WidgetColorMapSelector::selectionChanged, this, [this] { emitChanged(false); });
    // The flag separates an edited map, whose stored data the receiver has to read again, from a
    // mere change of choice.
    connect(m_selector, &WidgetColorMapSelector::modified, this, [this] { emitChanged(true); });
    for (Widgets::QColorComboBox *box : {m_underflow, m_overflow}) {
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { emitChanged(false); });
    }
}

ColorPickerPopup::~ColorPickerPopup()
{
    if (m_loop)
        m_loop->quit();
}

void ColorPickerPopup::emitChanged(bool edited)
{
    emit changed(currentName(), edited, underflowColor(), overflowColor(), isInverted());
}

void ColorPickerPopup::setValues(
    const QString &name, const QColor &underflow, const QColor &overflow, bool inverted)
{
    // The blockers last until the end of the method. Without them each setter could send changed()
    // with a mix of new and old values.
    const QSignalBlocker selector(m_selector);
    const QSignalBlocker under(m_underflow);
    const QSignalBlocker over(m_overflow);
    m_selector->setCurrentName(name);
    m_overflow->setCurrentColor(overflow);
    m_underflow->setCurrentColor(underflow);
    m_inverted->setChecked(inverted);
}

QString ColorPickerPopup::currentName() const
{
    return m_selector->currentName();
}

bool ColorPickerPopup::isInverted() const
{
    return m_inverted->isChecked();
}

QColor ColorPickerPopup::underflowColor() const
{
    return m_underflow->currentColor();
}

QColor ColorPickerPopup::overflowColor() const
{
    return m_overflow->currentColor();
}

bool ColorPickerPopup::takeEdited()
{
    // Reading and clearing belong together: a second call without an edit in between returns
    // false.
    const bool edited = m_selector->isEdited();
    m_selector->clearEdited();
    return edited;
}

void ColorPickerPopup::setColorMapCollection(const ColorMapCollection &collection)
{
    m_selector->setColorMapCollection(collection.folder(), &collection);
}

void ColorPickerPopup::exec()
{
    show();
    QEventLoop loop;
    // Points to a local object, so it is set only while exec() waits. It stays null when the popup
    // was opened with show().
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
}

void ColorPickerPopup::showEvent(QShowEvent *event)
{
    // Takes the width of the parent, so that the popup lines up with the bar it belongs to; the
    // height is kept.
    if (parentWidget() && parentWidget()->width() != width())
        resize(parentWidget()->width(), height());
    QFrame::showEvent(event);
}

void ColorPickerPopup::hideEvent(QHideEvent *event)
{
    // quit() only asks the loop to end. exec() returns after this handler is done, so slots
    // connected directly to hid() have run by then.
    if (m_loop)
        m_loop->quit();
    clearFocus();
    emit hid();
    QFrame::hideEvent(event);
}

} // namespace Tvl::View
