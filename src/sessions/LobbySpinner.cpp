/*
 * Turns the item by the real time that passed between frames, in one coroutine that ends when the
 * item is gone; the static calls pass through the current instance and do nothing without one.
 */
#include "sessions/LobbySpinner.h"

#include "platform/engine/Waits.h"

#include <QQuickItem>

#include <cmath>

namespace brimlet {

void LobbySpinner::Show()
{
    if (LobbySpinner* spinner = Instance())
        spinner->SetShown(true);
}

void LobbySpinner::Hide()
{
    if (LobbySpinner* spinner = Instance())
        spinner->SetShown(false);
}

void LobbySpinner::OnCreate()
{
    BecomeInstance();
    SetShown(false);
}

void LobbySpinner::OnEnable()
{
    StartRoutine(Turn());
}

void LobbySpinner::SetShown(bool isShown)
{
    if (QQuickItem* item = Item())
        item->setVisible(isShown);
}

Routine LobbySpinner::Turn()
{
    Clock& clock = Clock::Instance();
    Seconds last = clock.Now(TimeBase::Real);
    while (QQuickItem* item = Item()) {
        co_await NextFrame();
        const Seconds now = clock.Now(TimeBase::Real);
        // Scaling by elapsed time keeps the speed independent of the frame rate; from 270 degrees,
        // one second at 180 gives 450, which fmod brings back to 90.
        item->setRotation(std::fmod(item->rotation() + rotationSpeed * (now - last).count(), 360.0));
        last = now;
    }
}

} // namespace brimlet
