#pragma once

#include "settings/FixOptions.h"

#include <QWidget>

#include <set>

class QListWidget;
class QListWidgetItem;
class QTableWidget;
class TrajectManager;

// The trajectory's sections with their visibility, and the detected anomalies with zoom and
// fix. Everything it shows lives in the manager.
class FileListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FileListWidget(QWidget *parent = nullptr);

    void setTrajectManager(TrajectManager *manager);

    void showAll();
    void showNone();
    void showSelected();
    void zoomTo();
    void autoFix();

    QListWidget *sectionList() const { return sections_; }
    QTableWidget *anomalyTable() const { return anomalies_; }

protected:
    // Overridden by tests, which cannot run modal dialogs.
    virtual bool askFixOptions(FixOptions &options);
    virtual void showInformation(const QString &text);

private:
    void refresh(uint changeFlags);
    void fillSections();
    void fillAnomalies();
    void setAll(bool visible);
    bool applyCheck(QListWidgetItem *item);
    void onItemChanged(QListWidgetItem *item);
    void onItemDoubleClicked(QListWidgetItem *item);
    int anomalyOfRow(int row) const;
    std::set<int> selectedAnomalies() const;

    TrajectManager *manager_ = nullptr;
    QListWidget *sections_;
    QTableWidget *anomalies_;
};
