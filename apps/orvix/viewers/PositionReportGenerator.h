#pragma once

#include "viewers/PositionReportInfo.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <memory>

class QTextCursor;
class QTextDocument;
class QTextTable;

namespace Tvl::View {
class ReportDocument;
}

// Builds the position check report as a text document and writes it as an A4 PDF and as
// tab-separated text lines.
class PositionReportGenerator : public QObject
{
    Q_OBJECT

public:
    explicit PositionReportGenerator(const QDateTime &creationTime, QObject *parent = nullptr);
    ~PositionReportGenerator() override;

    void setInfo(const PositionReportInfo &info) { m_info = info; }
    bool buildDocument();
    // True only when the printer finished and the file at the path is the new report; an
    // older report is replaced only then.
    bool printPdf(const QString &path);
    static bool writeAscii(const QString &path, const QStringList &lines);
    static QString reportBaseName(const QString &rawBaseName, const QDateTime &time);

    const QStringList &asciiLines() const;
    QTextDocument &document();

private:
    QTextTable *insertTable(QTextCursor &cursor, int rows, int columns);

    // Made anew for each build: a cleared document forgets its pages.
    std::unique_ptr<Tvl::View::ReportDocument> m_report;
    QDateTime m_creationTime;
    PositionReportInfo m_info;
};
