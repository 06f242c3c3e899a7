#pragma once

#include <QColor>
#include <QLineEdit>

namespace Tvl::Widgets {

// A line edit that looks greyed while it is read-only: its background takes the
// Disabled colour and gets its own colours back when it is writable again.
class QLineEditEx : public QLineEdit
{
    Q_OBJECT

public:
    explicit QLineEditEx(QWidget *parent = nullptr);

    // Hides QLineEdit's: call it on this class for the colours to follow.
    void setReadOnly(bool readOnly);

private:
    QColor m_active;
    QColor m_inactive;
};

} // namespace Tvl::Widgets
