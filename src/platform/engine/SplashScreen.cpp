/*
 * Shows the item at full opacity for 1.1 seconds, fades it for 0.35 and then hides it, untouched
 * by the time scale.
 */
#include "platform/engine/SplashScreen.h"

#include "platform/engine/Tween.h"

#include <QQuickItem>

namespace brimlet {
namespace {

constexpr Seconds kStay = 1.1s;
constexpr Seconds kFade = 0.35s;

} // namespace

Routine SplashScreen::Play()
{
    Item()->setOpacity(1);
    Item()->setVisible(true);
    const TweenHandle showing = Tween::Pause(kStay).Then(Tween::To(Item(), "opacity", 0, kFade)).Realtime().Play();
    co_await showing;
    Item()->setVisible(false);
}

} // namespace brimlet
