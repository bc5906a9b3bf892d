// Starts the Study tutorial that the multiplayer menu asked for, in place of the first-run window.

#pragma once

#include "platform/engine/Component.h"
#include "study/tutorials/TutorialManager.h"

#include <QQuickItem>

namespace brimlet {

class StudyTutorialBootstrap : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* firstTimePanel MEMBER _firstTimePanel)
    Q_PROPERTY(brimlet::TutorialManager* tutorialManager MEMBER _tutorialManager)

protected:
    void OnStart() override;

private:
    QPointer<QQuickItem> _firstTimePanel;
    QPointer<TutorialManager> _tutorialManager;
};

} // namespace brimlet
