#pragma once

#include "viewers/PositionReportInfo.h"

#include <QDateTime>
#include <QObject>
#include <QSizeF>
#include <QStringList>

#include <memory>

class QPrinter;
class QTextCursor;
class QTextDocument;
class QTextTable;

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

    const QStringList &asciiLines() const { return m_asciiLines; }
    QTextDocument &document() { return *m_document; }

private:
    // Pages of the printer's full A4 page; clearing the document forgets them.
    void preparePages();
    QTextTable *insertTable(QTextCursor &cursor, int rows, int columns);
    void appendTableLines(QTextTable *table);
    void insertPlot(QTextCursor &cursor, QWidget *plot, const QString &caption);

    std::unique_ptr<QPrinter> m_printer;
    QSizeF m_pageSize;
    std::unique_ptr<QTextDocument> m_document;
    QStringList m_asciiLines;
    QDateTime m_creationTime;
    PositionReportInfo m_info;
};
