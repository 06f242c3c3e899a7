#pragma once

#include <QStringListModel>

// A list of log lines that keeps only the newest 2000.
class FastModel : public QStringListModel
{
    Q_OBJECT

public:
    static constexpr int lineLimit = 2000;

    explicit FastModel(QObject *parent = nullptr);
    void appendLine(const QString &line);
};
