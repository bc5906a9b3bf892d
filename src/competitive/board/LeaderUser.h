// One row of the round leaderboard: the player's avatar and name, whether the round just played went right, and the
// total score counting up to its new value. A player who climbed gets a short celebration.

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

#include <QColor>
#include <QQuickItem>
#include <QUrl>

namespace brimlet {

class LeaderUser : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    /// An item with a `source` for the picture and a `color` that the celebration flashes.
    Q_PROPERTY(QQuickItem* image MEMBER _image)
    Q_PROPERTY(QQuickItem* nameText MEMBER _nameText)
    /// An item with a `source`.
    Q_PROPERTY(QQuickItem* isCorrectImage MEMBER _isCorrectImage)
    Q_PROPERTY(QQuickItem* scoreText MEMBER _scoreText)
    Q_PROPERTY(QUrl correctSprite READ CorrectSprite WRITE SetCorrectSprite)
    Q_PROPERTY(QUrl wrongSprite READ WrongSprite WRITE SetWrongSprite)
    Q_PROPERTY(QColor scoreFlashColorToken MEMBER _scoreFlashColor)
    Q_PROPERTY(QColor disconnectedColorToken MEMBER _disconnectedColor)

public:
    static constexpr Seconds CountDuration = 0.8s;
    static constexpr double OvertakePunch = 0.22;
    static constexpr Seconds OvertakePunchDuration = 0.55s;
    static constexpr Seconds FlashInDuration = 0.12s;
    static constexpr Seconds FlashOutDuration = 0.55s;

    ~LeaderUser() override;

    /// An empty `image` keeps the avatar that the row shows; an empty `icon` hides the result icon. The score counts
    /// from the number shown to `score`.
    void SetData(const QUrl& image, const QString& name, const QUrl& icon, int score);

    /// Punches the row's scale and flashes the avatar and the score in the flash colour.
    void PlayOvertakeEffect();

    void SetName(const QString& name);

    /// Greys the avatar and the name out in the colour of a disconnected player, until ShowConnected() gives them
    /// their own colours back.
    void IsnotConnect();
    void ShowConnected();

    QUrl CorrectSprite() const { return _correctSprite; }
    QUrl WrongSprite() const { return _wrongSprite; }
    void SetCorrectSprite(const QUrl& sprite) { _correctSprite = sprite; }
    void SetWrongSprite(const QUrl& sprite) { _wrongSprite = sprite; }

    /// The number that the score text shows.
    int DisplayedScore() const { return _currentDisplayedScore; }

protected:
    void OnDestroy() override;

private:
    void ShowScore(int score);
    static TweenHandle Flash(QQuickItem* item, const QColor& color);

    QPointer<QQuickItem> _image;
    QPointer<QQuickItem> _nameText;
    QPointer<QQuickItem> _isCorrectImage;
    QPointer<QQuickItem> _scoreText;
    QUrl _correctSprite;
    QUrl _wrongSprite;
    QColor _scoreFlashColor;
    QColor _disconnectedColor;
    bool _isConnected = true;
    // What IsnotConnect() greyed out.
    QColor _connectedImageColor;
    QColor _connectedNameColor;
    int _currentDisplayedScore = 0;
    TweenHandle _count;
    TweenHandle _punch;
    TweenHandle _imageFlash;
    TweenHandle _scoreFlash;
};

} // namespace brimlet
