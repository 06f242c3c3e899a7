#include "displays/numerical/DuoLabel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace Display {

namespace {

const int metaTypeId = qRegisterMetaType<DuoLabel *>("Display::DuoLabel*");

} // namespace

DuoLabel::DuoLabel(QWidget *parent)
    : QFrame(parent)
    , m_left(new QLabel(QStringLiteral("--"), this))
    , m_right(new QLabel(QStringLiteral("--"), this))
    , m_defaultFont(QApplication::font())
{
    Q_UNUSED(metaTypeId);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_left);
    layout->addWidget(m_right);
    for (QLabel *label : {m_left, m_right}) {
        label->setMargin(4);
        label->setAutoFillBackground(true);
    }
    m_left->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_defaultBackground = m_left->palette().color(QPalette::Base);
    m_defaultForeground = m_left->palette().color(QPalette::WindowText);
}

void DuoLabel::applyCell(const sDuoLabelPart &label, const sDuoLabelPart &value)
{
    applyPart(label, m_left, AspectAll);
    applyPart(value, m_right, AspectAll);
    if (label.visible && value.visible) {
        m_left->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else {
        m_left->setAlignment(Qt::AlignCenter);
        m_right->setAlignment(Qt::AlignCenter);
    }
}

void DuoLabel::applyPart(const sDuoLabelPart &part, QLabel *target, int aspects)
{
    if (!target)
        return;
    if (aspects & AspectText)
        target->setText(part.text);
    if (aspects & AspectVisibility)
        target->setVisible(part.visible);
    if (aspects & AspectBackground)
        target->setProperty("background-color",
            part.customBackground ? part.background : m_defaultBackground);
    if (aspects & AspectForeground)
        target->setProperty("foreground-color",
            part.customForeground ? part.foreground : m_defaultForeground);
    if (aspects & (AspectBackground | AspectForeground)) {
        const QString background = target->property("background-color").value<QColor>().name();
        const QString foreground = target->property("foreground-color").value<QColor>().name();
        target->setStyleSheet(QStringLiteral("QLabel { background-color:") + background
            + QStringLiteral(";color:") + foreground + QStringLiteral(";}"));
    }
    if (aspects & AspectFont)
        target->setFont(part.customFont ? part.font : m_defaultFont);
    target->update();
}

void DuoLabel::setValueText(const QString &text)
{
    if (m_right->text() != text)
        m_right->setText(text);
}

void DuoLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClicked(this);
    event->accept();
}

} // namespace Display
