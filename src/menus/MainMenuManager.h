// Runs the main menu: the splash at the first visit, the menu's music and the exit question.

#pragma once

#include "platform/engine/AudioSource.h"
#include "platform/engine/SplashScreen.h"

namespace brimlet {

class MainMenuManager : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(brimlet::SplashScreen* splash MEMBER _splash)
    Q_PROPERTY(QString splashSound MEMBER _splashSound)
    Q_PROPERTY(QString normalSong MEMBER _normalSong)

public:
    Q_INVOKABLE void ExitGame() const;

    /// Starts a new Study game alone with the default options.
    Q_INVOKABLE void StartStudyAlone() const;

protected:
    void OnStart() override { StartRoutine(Open()); }

private:
    Routine Open();

    static inline bool splashPlayed = false;

    QPointer<SplashScreen> _splash;
    AudioClip _splashSound;
    AudioClip _normalSong;
};

} // namespace brimlet
