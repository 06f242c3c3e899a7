#include "widgets/bars/TextBoxToolBar.h"

#include <QLineEdit>

namespace Tvl::Widgets {

TextBoxToolBar::TextBoxToolBar(QWidget *parent)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("TextBoxToolbar"));
    setWindowTitle(tr("Text Box Toolbar"));
    m_edit = new QLineEdit(this);
    m_edit->setReadOnly(true);
    addWidget(m_edit);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QString TextBoxToolBar::text() const
{
    return m_edit->text();
}

void TextBoxToolBar::setText(const QString &text)
{
    m_edit->setText(text);
}

} // namespace Tvl::Widgets
