/*
 * Declares a tool bar that keeps a combo box of filter groups in step with the rest of the program
 * by group name.
 */
#pragma once

#include <QToolBar>

class QComboBox;

namespace Tvl::Filter {

class FilterGroupCollection;

// "Filtering": one combo box with the active filter group.
class FilterToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit FilterToolBar(QWidget *parent = nullptr);

    void setFilterGroups(const FilterGroupCollection &groups);
    QString currentGroupName() const;
    // The combo belongs to the tool bar and dies with it.
    QComboBox *combo() const { return m_combo; }

signals:
    void OnChangedFilterGroup(QString sSelFilterGroup);

public slots:
    void SelectFilterGroup(QString sDescription);
    void SetFilterComboToolTip(QString sSelectedFilter);

private slots:
    void OnCurrentIndexChanged(const QString &text);

private:
    QComboBox *m_combo = nullptr;
};

} // namespace Tvl::Filter
