#pragma once

#include "modules/ModuleBase.h"

// Detects objects in the soundings.
// For now only its place among the modules: name, thread and kinds.
class ObjectDetection : public ModuleBase
{
    Q_OBJECT

public:
    ObjectDetection();
    ~ObjectDetection() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;

signals:
    // The name of a shortcut entry whose actions are to be activated.
    void keyPressRequest(const QString &shortcutName);
};
