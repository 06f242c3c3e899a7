#include "LogToWidget.h"

#include "LogToWidgetConnector.h"

#include <QPlainTextEdit>

LogToWidget::LogToWidget(QPlainTextEdit *widget)
{
    set_pattern("%H:%M:%S.%e %v");
    auto *connector = new LogToWidgetConnector(widget);
    // Queued when the line was logged in another thread than the widget's.
    connect(this, &LogToWidget::sendTextToWidget, connector, &LogToWidgetConnector::setText);
}

LogToWidget::~LogToWidget() = default;

void LogToWidget::sink_it_(const spdlog::details::log_msg &message)
{
    spdlog::memory_buf_t formatted;
    formatter_->format(message, formatted);
    QString line = QString::fromUtf8(formatted.data(), int(formatted.size()));
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) {
        line.chop(1);
    }
    emit sendTextToWidget(line);
}

void LogToWidget::flush_() { }
