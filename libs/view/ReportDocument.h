#pragma once

#include <QSizeF>
#include <QStringList>
#include <QVector>

#include <memory>

class QImage;
class QPrinter;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;
class QTextTable;

namespace Tvl::View {

// A report laid out as rich text for an A4 PDF page, with the tab-separated text lines of its
// tables kept beside it for a text file or the clipboard.
class ReportDocument
{
public:
    ReportDocument();
    ~ReportDocument();
    ReportDocument(const ReportDocument &) = delete;
    ReportDocument &operator=(const ReportDocument &) = delete;

    QTextDocument &document() { return *m_document; }
    QStringList &lines() { return m_lines; }
    const QStringList &lines() const { return m_lines; }
    const QSizeF &pageSize() const { return m_pageSize; }

    // The reports' text: Calibri 10 pt of the given weight, set without ligatures so that the
    // PDF's text reads back as written ("ti" would lose its letters).
    static QTextCharFormat textFormat(int weight);
    // Solid border, no cell spacing, column widths in percent of the page.
    static QTextTable *insertTable(QTextCursor &cursor, int rows, const QVector<int> &widths);
    // One line per row, cells by their first paragraph separated by tabs, a merged cell ending
    // its line, a line break in a cell starting a new line; then an entry of CR LF.
    void tableToText(const QTextTable &table);
    // The caption starts a new page; the image follows, fitted to the page.
    void insertImage(QTextCursor &cursor, const QImage &image, const QString &caption);
    // False for an empty path or when no new file stands at the path afterwards; an older file
    // there is replaced only by a complete one.
    bool printToPdf(const QString &path);

    // Every line followed by CR LF in the default text encoding; false, with an older file kept,
    // when the file cannot be written whole.
    static bool writeReportLines(const QString &path, const QStringList &lines);

private:
    std::unique_ptr<QPrinter> m_printer;
    QSizeF m_pageSize;
    std::unique_ptr<QTextDocument> m_document;
    QStringList m_lines;
};

} // namespace Tvl::View
