#pragma once

#include <QComboBox>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

class QStandardItemModel;

namespace Tvl::Widgets {

class QxtCheckComboBoxPrivate;
class QxtCheckComboModel;

// A combo box of checkable items, each with an integer id; the closed box shows a summary of
// the checked items. Optional command items on top check or uncheck everything.
class QCheckComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QString separator READ separator WRITE setSeparator)
    Q_PROPERTY(QString noneSelectedText READ noneSelectedText WRITE setNoneSelectedText)
    Q_PROPERTY(QString allSelectedText READ allSelectedText WRITE setAllSelectedText)
    Q_PROPERTY(QStringList checkedItems READ checkedItems WRITE setCheckedItems)

public:
    static constexpr int selectAllId = 99999;
    static constexpr int selectNoneId = -99999;

    explicit QCheckComboBox(QWidget *parent = nullptr);
    ~QCheckComboBox() override;

    QString separator() const;
    void setSeparator(const QString &separator);
    QString noneSelectedText() const;
    void setNoneSelectedText(const QString &text);
    QString allSelectedText() const;
    void setAllSelectedText(const QString &text);
    QStringList checkedItems() const;
    void setCheckedItems(const QStringList &texts);

    void clear();
    void insertSelectAllItems();
    void insertSelectAllItems(const QString &selectAllText, const QString &selectNoneText);
    bool hasSelectAllItems() const;

    void addItem(const QString &text, const QVariant &id);
    void addItem(const QIcon &icon, const QString &text, const QVariant &id);
    void addItemWithLabel(const QString &text, const QString &label, const QVariant &id);
    void addIconItem(
        const QIcon &icon, const QString &text, const QString &label, const QVariant &id);

    int itemCheckState(int index) const;
    void setItemCheckState(int index, int state);
    bool hasItems() const;

    QStringList checkedItemTexts(bool useLabels) const;
    std::vector<int> checkedItemIds() const;
    std::set<int> checkedItemIdSet() const;
    std::set<int> uncheckedItemIdSet() const;
    // Ascending ids joined by ",".
    QString checkedItemIdsText() const;

    // These block the box's signals while they work.
    void setCheckedItemIds(const std::vector<int> &ids);
    void setCheckedItemIdSet(const std::set<int> &ids);
    void setUncheckedItemIdSet(const std::set<int> &ids);
    void setCheckedItemIdsText(const QString &text);
    void checkAll();
    void uncheckAll();

    QString summaryText() const { return m_summaryText; }

    void showPopup() override;
    void hidePopup() override;

signals:
    void checkedItemsChanged(const std::vector<int> &items);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class QxtCheckComboBoxPrivate;

    void appendItem(
        const QIcon &icon, const QString &text, const QString &label, const QVariant &id);
    std::vector<int> hitRows(int state) const;
    void setStates(const std::set<int> &ids, int inSet, int notInSet);

    QxtCheckComboBoxPrivate *m_private;
    QxtCheckComboModel *m_model;
    QString m_summaryText;
    std::map<int, QString> m_itemLabels;
    bool m_inToolBar = false;
};

} // namespace Tvl::Widgets
