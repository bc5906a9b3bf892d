// The caption that names whose turn it is: it pops in, stays a moment and shrinks away. The caption's text is faded,
// and its rectangle is scaled about its centre.

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

#include <QPointF>
#include <QQuickItem>

namespace brimlet {

class TurnOverlayUIAnimator : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* overlayText MEMBER _overlayText)
    Q_PROPERTY(QQuickItem* textRect MEMBER _textRect)
    Q_PROPERTY(double textScaleDuration READ TextScaleDuration WRITE SetTextScaleDuration)
    Q_PROPERTY(double textStayDuration READ TextStayDuration WRITE SetTextStayDuration)

public:
    static constexpr double kPopScale = 1.2;
    static constexpr Seconds kSettleDuration = 0.2s;
    static constexpr Seconds kHideDuration = 0.3s;

    /// Shows the caption for that player, or for an unnamed opponent when the name is blank, from the start.
    Q_INVOKABLE void PlayTurnAnim(const QString& playerName);

    /// Fades and shrinks the caption away at once.
    Q_INVOKABLE void HideAll();
    Q_INVOKABLE void HideCup() { HideAll(); }

    double TextScaleDuration() const { return _textScaleDuration.count(); }
    void SetTextScaleDuration(double seconds) { _textScaleDuration = Seconds(seconds); }
    double TextStayDuration() const { return _textStayDuration.count(); }
    void SetTextStayDuration(double seconds) { _textStayDuration = Seconds(seconds); }

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    QQuickItem* TextRect() const { return _textRect ? _textRect.data() : _overlayText.data(); }
    void KillAll();

    QPointer<QQuickItem> _overlayText;
    QPointer<QQuickItem> _textRect;
    Seconds _textScaleDuration = 0.4s;
    Seconds _textStayDuration = 2s;
    /// Where the rectangle stood when the animator was made; each play puts it back there. An anchored rectangle keeps
    /// to its anchors.
    QPointF _defaultPosition;
    TweenHandle _sequence;
};

} // namespace brimlet
