#include "LogToWidgetConnector.h"

#include <QPlainTextEdit>
#include <QScrollBar>

LogToWidgetConnector::LogToWidgetConnector(QPlainTextEdit *widget)
    : QObject(widget)
    , m_widget(widget)
{ }

LogToWidgetConnector::~LogToWidgetConnector() = default;

void LogToWidgetConnector::setText(const QString &sText)
{
    m_widget->appendPlainText(sText);
    m_widget->verticalScrollBar()->setValue(m_widget->verticalScrollBar()->maximum());
}
