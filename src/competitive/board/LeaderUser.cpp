/*
 * Shows one player's row: picture, name, result icon and a score that counts to its new value.
 * _currentDisplayedScore follows the number on screen and is where the next count starts. Flashes
 * and the greyed look both set the picture's colour, so a flash is completed before a colour is
 * saved or restored.
 */
#include "competitive/board/LeaderUser.h"

#include <utility>

namespace brimlet {

LeaderUser::~LeaderUser()
{
    // The count's callback holds this object's pointer, so it must not outlive the row.
    _count.Kill();
}

void LeaderUser::OnDestroy()
{
    _count.Kill();
}

void LeaderUser::SetData(const QUrl& image, const QString& name, const QUrl& icon, int score)
{
    if (_image && !image.isEmpty())
        _image->setProperty("source", image);
    if (_nameText)
        _nameText->setProperty("text", name);
    if (_isCorrectImage) {
        _isCorrectImage->setProperty("source", icon);
        // An empty icon hides the image, as for a new row that has no result yet.
        _isCorrectImage->setVisible(!icon.isEmpty());
    }

    if (score == _currentDisplayedScore) {
        ShowScore(score);
        return;
    }
    _count.Kill();
    // Starts from the number on screen, even in mid-count: if a count to 100 is replaced at 60 by
    // one to 150, it goes on from 60.
    _count = Tween::Count(_currentDisplayedScore, score, CountDuration, [this](int count) { ShowScore(count); })
                 .Ease(QEasingCurve::OutQuad)
                 .Play(this);
}

void LeaderUser::ShowScore(int score)
{
    _currentDisplayedScore = score;
    if (_scoreText)
        _scoreText->setProperty("text", QString::number(score));
}

void LeaderUser::PlayOvertakeEffect()
{
    // A celebration cut short by the next one ends at rest first, so that it never remembers a flashed colour.
    _punch.Complete();
    if (QQuickItem* row = Item())
        _punch = Tween::Punch(row, "scale", OvertakePunch, OvertakePunchDuration, 6, 0.35).Play(this);
    _imageFlash.Complete();
    _imageFlash = Flash(_image, _scoreFlashColor);
    _scoreFlash.Complete();
    _scoreFlash = Flash(_scoreText, _scoreFlashColor);
}

TweenHandle LeaderUser::Flash(QQuickItem* item, const QColor& color)
{
    if (!item || !color.isValid())
        return {};
    // The colour at this moment is the one returned to, so an earlier flash on the item has to be
    // complete by now.
    const auto rest = item->property("color").value<QColor>();
    return Tween::To(item, "color", color, FlashInDuration)
        .Then(Tween::To(item, "color", rest, FlashOutDuration))
        .Play(item);
}

void LeaderUser::SetName(const QString& name)
{
    if (_nameText)
        _nameText->setProperty("text", name);
}

void LeaderUser::IsnotConnect()
{
    // A repeated call stops here; otherwise it would save the greyed colours as the connected
    // ones.
    if (!std::exchange(_isConnected, false))
        return;
    // A flash under way would end in the colour that it started from.
    _imageFlash.Complete();
    if (_image)
        _connectedImageColor = _image->property("color").value<QColor>();
    if (_nameText)
        _connectedNameColor = _nameText->property("color").value<QColor>();
    for (QQuickItem* item : {_image.data(), _nameText.data()})
        if (item && _disconnectedColor.isValid())
            item->setProperty("color", _disconnectedColor);
}

void LeaderUser::ShowConnected()
{
    if (std::exchange(_isConnected, true))
        return;
    // Completed first, so that the flash can't write its own end colour over the restored one.
    _imageFlash.Complete();
    if (_image && _connectedImageColor.isValid())
        _image->setProperty("color", _connectedImageColor);
    if (_nameText && _connectedNameColor.isValid())
        _nameText->setProperty("color", _connectedNameColor);
}

} // namespace brimlet
