#pragma once

#include <QToolBar>

class QLineEdit;

namespace Tvl::Widgets {

// One read-only text box, filled by its owner.
class TextBoxToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit TextBoxToolBar(QWidget *parent = nullptr);

    QString text() const;

public slots:
    void setText(const QString &text);

private:
    QLineEdit *m_edit = nullptr;
};

} // namespace Tvl::Widgets
