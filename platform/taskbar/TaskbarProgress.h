#pragma once

#include <QObject>

namespace Tvl {
namespace Platform {

// The progress shown on a program's task-bar button. This system has no such button: the
// values are kept, so that callers behave alike everywhere, and nothing is drawn.
class TaskbarProgress : public QObject
{
    Q_OBJECT

public:
    explicit TaskbarProgress(QObject *parent = nullptr);

    int value() const;
    int minimum() const;
    int maximum() const;
    bool isVisible() const;

public slots:
    void setValue(int value);
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    void setVisible(bool visible);
    void show();
    void hide();

private:
    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 100;
    bool m_visible = false;
};

} // namespace Platform
} // namespace Tvl
