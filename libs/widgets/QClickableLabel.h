#pragma once

#include <QLabel>

namespace Tvl {
namespace Widgets {

// A label that reports a double-click.
class QClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit QClickableLabel(const QString &text = QString(), QWidget *parent = nullptr);
    ~QClickableLabel() override;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace Widgets
} // namespace Tvl
