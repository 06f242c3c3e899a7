#pragma once

#include <QTableWidget>

class ProjectData;

// Every combination of every transducer with the three line pairs it uses.
class CombiListWidget : public QTableWidget
{
    Q_OBJECT

public:
    explicit CombiListWidget(QWidget *parent = nullptr);
    ~CombiListWidget() override;

public slots:
    void Redraw(const ProjectData &project);
};
