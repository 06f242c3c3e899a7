#pragma once

#include <QObject>

#include <spdlog/sinks/base_sink.h>

#include <mutex>

class QPlainTextEdit;

// A log sink that formats each line of its category as "HH:mm:ss.zzz message" and hands it
// to a text widget, which may live in another thread than the one that logged. Lines for a
// widget that is gone are dropped.
class LogToWidget : public QObject, public spdlog::sinks::base_sink<std::mutex>
{
    Q_OBJECT

public:
    explicit LogToWidget(QPlainTextEdit *widget);
    ~LogToWidget() override;

signals:
    void sendTextToWidget(const QString &sText);

protected:
    void sink_it_(const spdlog::details::log_msg &message) override;
    void flush_() override;
};
