#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AboutLibraries;
}

class QTableWidget;

// The libraries a program uses, with their licence texts, from the application's list file.
class AboutLibraries : public QDialog
{
    Q_OBJECT

public:
    explicit AboutLibraries(QWidget *parent = nullptr);
    ~AboutLibraries() override;

    QTableWidget *table() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::unique_ptr<Ui::AboutLibraries> m_ui;
};
