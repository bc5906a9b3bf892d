// Moves one card of the interface: slides it in with a pop, flips it, fades it or throws it away, each with its own
// sound. Whoever owns the card decides what it shows; this only decides how it moves. Everything runs on real time, so
// a card keeps moving while the game's time is slowed or stopped.
//
// Positions are offsets from the card's home position with y pointing up. The scene draws the flip by binding a
// horizontal scale of the card to `horizontalScale`.

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tween.h"

#include <QPointF>
#include <QQuickItem>

namespace brimlet {

class UICardAnimator : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* card MEMBER _card)
    Q_PROPERTY(QQuickItem* canvasGroup MEMBER _canvasGroup)
    Q_PROPERTY(double slideDuration READ SlideDuration WRITE SetSlideDuration)
    Q_PROPERTY(double popUpScale MEMBER popUpScale)
    Q_PROPERTY(double popUpUpDuration READ PopUpUpDuration WRITE SetPopUpUpDuration)
    Q_PROPERTY(double popUpDownDuration READ PopUpDownDuration WRITE SetPopUpDownDuration)
    Q_PROPERTY(double startScale MEMBER startScale)
    Q_PROPERTY(double fadeInDuration READ FadeInDuration WRITE SetFadeInDuration)
    Q_PROPERTY(double fadeOutDuration READ FadeOutDuration WRITE SetFadeOutDuration)
    Q_PROPERTY(double halfFlipDuration READ HalfFlipDuration WRITE SetHalfFlipDuration)
    Q_PROPERTY(bool useRotationFlip MEMBER useRotationFlip)
    Q_PROPERTY(QPointF normalStartPos MEMBER normalStartPos)
    Q_PROPERTY(QPointF popupStartPos MEMBER popupStartPos)
    Q_PROPERTY(QString slideInClip MEMBER slideInClip)
    Q_PROPERTY(QString flipClip MEMBER flipClip)
    Q_PROPERTY(QString throwClip MEMBER throwClip)
    Q_PROPERTY(QString popClip MEMBER popClip)
    Q_PROPERTY(double flipAngle READ FlipAngle WRITE SetFlipAngle NOTIFY HorizontalScaleChanged)
    Q_PROPERTY(double squeeze READ Squeeze WRITE SetSqueeze NOTIFY HorizontalScaleChanged)
    Q_PROPERTY(double horizontalScale READ HorizontalScale NOTIFY HorizontalScaleChanged)

public:
    Q_INVOKABLE void PrepareHiddenStatePopup() { PrepareHiddenState(popupStartPos); }
    Q_INVOKABLE void PrepareHiddenStateNormal() { PrepareHiddenState(normalStartPos); }

    /// `onComplete`, when given, takes the place of the animator's own completion, which makes the card interactive.
    TweenHandle ShowSlidePop(bool withFade, std::function<void()> onComplete = {});

    /// The face changes in `onHalfTurn`, while the card is edge-on.
    TweenHandle Flip(std::function<void()> onHalfTurn);
    Q_INVOKABLE void HideFade(bool slideAway);
    Q_INVOKABLE void ThrowAway(QPointF direction, double distance, double duration);
    Q_INVOKABLE void ThrowAwayDefault() { ThrowAway({1, 1}, 1200, 0.5); }
    Q_INVOKABLE void InstantShow();

    /// Completes the running sequence, then stops whatever else moves the card.
    void KillTweens();

    double FlipAngle() const { return _flipAngle; }
    void SetFlipAngle(double angle);
    double Squeeze() const { return _squeeze; }
    void SetSqueeze(double squeeze);
    double HorizontalScale() const;

    // The durations, in seconds, for the scene.
    double SlideDuration() const { return slideDuration.count(); }
    void SetSlideDuration(double seconds) { slideDuration = Seconds(seconds); }
    double PopUpUpDuration() const { return popUpUpDuration.count(); }
    void SetPopUpUpDuration(double seconds) { popUpUpDuration = Seconds(seconds); }
    double PopUpDownDuration() const { return popUpDownDuration.count(); }
    void SetPopUpDownDuration(double seconds) { popUpDownDuration = Seconds(seconds); }
    double FadeInDuration() const { return fadeInDuration.count(); }
    void SetFadeInDuration(double seconds) { fadeInDuration = Seconds(seconds); }
    double FadeOutDuration() const { return fadeOutDuration.count(); }
    void SetFadeOutDuration(double seconds) { fadeOutDuration = Seconds(seconds); }
    double HalfFlipDuration() const { return halfFlipDuration.count(); }
    void SetHalfFlipDuration(double seconds) { halfFlipDuration = Seconds(seconds); }

    Seconds slideDuration = 0.4s;
    double popUpScale = 1.1;
    Seconds popUpUpDuration = 0.12s;
    Seconds popUpDownDuration = 0.12s;
    double startScale = 0.8;
    Seconds fadeInDuration = 0.2s;
    Seconds fadeOutDuration = 0.2s;
    Seconds halfFlipDuration = 0.18s;
    bool useRotationFlip = true;
    QPointF normalStartPos{0, -800};
    QPointF popupStartPos{0, -300};
    QString slideInClip;
    QString flipClip;
    QString throwClip;
    QString popClip;

signals:
    void HorizontalScaleChanged();

protected:
    void OnCreate() override;
    void OnDisable() override { KillTweens(); }

private:
    void PrepareHiddenState(QPointF start);
    /// Where an offset with y pointing up puts the card.
    QPointF Away(QPointF offset) const;
    Tween SlideTo(QPointF target, Seconds duration, QEasingCurve::Type easing);
    void SetInteractive(bool isInteractive);
    QPointF Home() const { return _originalAnchoredPos; }
    static void PlaySound(const QString& clip);

    QPointer<QQuickItem> _card;
    QPointer<QQuickItem> _canvasGroup;
    QPointF _originalAnchoredPos;
    TweenHandle _seq;
    double _flipAngle = 0;
    double _squeeze = 1;
    Random _spin;
};

} // namespace brimlet
