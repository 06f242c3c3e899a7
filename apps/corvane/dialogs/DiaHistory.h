#pragma once

#include "report/ReportHistoryEntry.h"

#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace Tvl::Platform {
class IUrlOpener;
} // namespace Tvl::Platform

// The mounting angles advised by earlier text reports found under a folder, with their text,
// PDF and folder opened by the desktop.
class DiaHistory : public QDialog
{
    Q_OBJECT
public:
    // How "Browse..." asks for the folder (caption, start); tests answer it here.
    using FolderChooser = std::function<QString(const QString &, const QString &)>;

    explicit DiaHistory(QWidget *parent = nullptr);
    ~DiaHistory() override;

    void loadFolder(const QString &folder);
    void setFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
    void setUrlOpener(std::shared_ptr<Tvl::Platform::IUrlOpener> opener);

    const std::map<QString, ReportHistoryEntry> &entries() const { return m_entries; }
    QTableWidget *table() const { return m_table; }
    // "file:///" and the path, as the desktop handler takes files.
    static QUrl fileUrl(const QString &path);
    // The selected report's PDF when one stands beside it, else empty.
    QString selectedPdfPath() const;

public slots:
    void reject() override;

private slots:
    void onBrowse();
    void onViewASCII();
    void onViewPDF();
    void onExplore();
    void enableControls();

private:
    void fillTable();
    const ReportHistoryEntry *selectedEntry() const;
    void openWithDesktop(const QString &path);

    std::map<QString, ReportHistoryEntry> m_entries;
    FolderChooser m_chooseFolder;
    std::shared_ptr<Tvl::Platform::IUrlOpener> m_opener;
    QLineEdit *m_folder = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_explore = nullptr;
    QPushButton *m_viewAscii = nullptr;
    QPushButton *m_viewPdf = nullptr;
};
