#pragma once

#include <QDialog>

class QAbstractButton;

namespace Tvl::Widgets {

// Shows one editor widget in a resizable dialog with a chosen set of buttons; receivers of
// onAccept may keep it open. The geometry is kept under a settings key when one is given.
class QWidgetDialog : public QDialog
{
    Q_OBJECT

public:
    enum Button
    {
        Ok = 1,
        Cancel = 2,
        Revert = 4,
        Close = 8,
        Save = 16,
        SaveAs = 32
    };

    QWidgetDialog(const QString &title, QWidget *editor, QWidget *parent, int buttons);

    void setGeometryKey(const QString &key);
    bool saveAsRequested() const { return m_saveAsRequested; }
    QWidget *editor() const { return m_editor; }

signals:
    void onRevertBtn();
    void onAccept(bool *bContinue);

public slots:
    void onBtnPressed(QAbstractButton *pBtn);
    void accept() override;
    void reject() override;

private:
    void storeGeometry();

    QWidget *m_editor;
    QString m_geometryKey;
    bool m_continue = true;
    bool m_saveAsRequested = false;
};

} // namespace Tvl::Widgets
