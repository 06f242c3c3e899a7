#pragma once

#include <QObject>

class QPlainTextEdit;

// Appends log lines to its text widget in the widget's thread and keeps the newest in view.
class LogToWidgetConnector : public QObject
{
    Q_OBJECT

public:
    // The widget is also the parent.
    explicit LogToWidgetConnector(QPlainTextEdit *widget);
    ~LogToWidgetConnector() override;

public slots:
    void setText(const QString &sText);

private:
    QPlainTextEdit *m_widget;
};
