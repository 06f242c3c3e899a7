#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;

namespace Tvl::AppWidgets {

// Lets the user pick one name of a list; the opener maps the position to its own formats.
class DiaDefaultFormat : public QDialog
{
    Q_OBJECT

public:
    explicit DiaDefaultFormat(QWidget *parent = nullptr);
    ~DiaDefaultFormat() override;

    void setFormats(const QStringList &names, int index);
    // 0 when nothing is current.
    int selectedIndex() const;

private:
    QComboBox *m_cmbFormat = nullptr;
};

} // namespace Tvl::AppWidgets
