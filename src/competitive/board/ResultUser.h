// One place on the final podium: its rank, the player's avatar, name and score, and the block that rises out of the
// floor and grows to the height of its place. The block grows upwards: its bottom edge stays where it stands.

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

#include <QQuickItem>
#include <QUrl>

namespace brimlet {

class ResultUser : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* rankText MEMBER _rankText)
    Q_PROPERTY(QQuickItem* playerNameText MEMBER _playerNameText)
    Q_PROPERTY(QQuickItem* scoreText MEMBER _scoreText)
    /// An item with a `source`.
    Q_PROPERTY(QQuickItem* circleImage MEMBER _circleImage)

public:
    static constexpr Seconds CountDuration = 0.8s;
    static constexpr double RiseDistance = 250;
    static constexpr Seconds RiseDuration = 0.5s;
    static constexpr Seconds FadeInDuration = 0.35s;
    static constexpr Seconds GrowDuration = 0.8s;
    static constexpr Seconds PunchDuration = 0.45s;

    ~ResultUser() override;

    /// The score counts up from the number shown, in the money format. An empty `avatar` hides the avatar.
    void SetData(int rank, const QString& name, int score, const QUrl& avatar);

    /// Rises from below into place at `startHeight`, grows to `targetHeight`, and punches. Awaiting the handle waits
    /// for the end.
    TweenHandle PlayReveal(double startHeight, double targetHeight);

    int DisplayedScore() const { return _currentScore; }

protected:
    void OnDestroy() override;

private:
    void ShowScore(int score);

    QPointer<QQuickItem> _rankText;
    QPointer<QQuickItem> _playerNameText;
    QPointer<QQuickItem> _scoreText;
    QPointer<QQuickItem> _circleImage;
    int _currentScore = 0;
    TweenHandle _count;
    TweenHandle _reveal;
};

} // namespace brimlet
