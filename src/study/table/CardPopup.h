// The card pop-up of the Study table: the drawn card slides in face down and turns over to its picture, its text and
// at most two of its lines; a choice offers yes and no, and turns over once more to the outcome. What a card does to
// the books is the player's business: the pop-up calls back at the moments that the player must hear of.

#pragma once

#include "platform/engine/Component.h"
#include "study/cards/CardTransaction.h"
#include "study/table/UICardAnimator.h"

#include <QColor>
#include <QQuickItem>

#include <functional>
#include <span>
#include <vector>

namespace brimlet {

struct BaseCard;
struct ChoiceCard;
struct ChoiceOutcome;

class CardPopup : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* popupWindow MEMBER _popupWindow)
    Q_PROPERTY(brimlet::UICardAnimator* cardAnimator MEMBER _cardAnimator)
    Q_PROPERTY(QQuickItem* popupDescriptionText MEMBER _descriptionText)
    Q_PROPERTY(QQuickItem* popupTopTransactionText MEMBER _topLine)
    Q_PROPERTY(QQuickItem* popupBottomTransactionText MEMBER _bottomLine)
    Q_PROPERTY(QQuickItem* funnySprite MEMBER _funnySprite)
    Q_PROPERTY(QQuickItem* closePopupButton MEMBER _closeButton)
    Q_PROPERTY(QQuickItem* yesChoiceButton MEMBER _yesButton)
    Q_PROPERTY(QQuickItem* noChoiceButton MEMBER _noButton)
    Q_PROPERTY(QColor neutralCardBackgroundToken MEMBER _neutralColor)
    Q_PROPERTY(QColor choiceCardBackgroundToken MEMBER _choiceColor)
    Q_PROPERTY(QColor randomCardBackgroundToken MEMBER _randomColor)
    Q_PROPERTY(QColor blankCardBackgroundToken MEMBER _blankColor)
    Q_PROPERTY(QColor choiceHighlightToken MEMBER _choiceHighlight)
    Q_PROPERTY(QColor choiceDimToken MEMBER _choiceDim)
    Q_PROPERTY(QColor cardColor READ CardColor NOTIFY CardColorChanged)
    Q_PROPERTY(bool isShowing READ IsShowing NOTIFY IsShowingChanged)
    Q_PROPERTY(bool faceUp READ FaceUp NOTIFY CardColorChanged)

public:
    /// Called with the face up: the card's face is on screen, and its lines may now be booked.
    using FaceShown = std::function<void()>;
    using Lines = std::vector<ResolvedTransaction>;

    /// Slides a drawn card in and turns it over. A money card shows `lines`; a choice offers its two answers.
    void ShowCard(const BaseCard& card, std::span<const ResolvedTransaction> lines, FaceShown onFaceShown);
    /// A card that was played before the game was left, shown with the text and lines that were recorded.
    void ShowRestoredCard(const BaseCard& card, std::span<const ResolvedTransaction> lines, const QString& shownText);
    /// Turns the card over once more, to what came of the answer.
    void ShowChoiceOutcome(const ChoiceOutcome& outcome, std::span<const ResolvedTransaction> lines);

    /// Another player's card, to be read only: its face and its lines, until its owner puts it away; a choice waits
    /// for its outcome.
    void ShowOpponentCard(const BaseCard& card, std::span<const ResolvedTransaction> lines, FaceShown onFaceShown);
    /// Another player's answer: the card turns over to the outcome, with the chosen button lit.
    void ShowOpponentOutcome(const QString& outcomeDescription, bool choseYes,
                             std::span<const ResolvedTransaction> lines, FaceShown onFaceShown);
    /// The card flies off the table, and the window goes a moment later unless another card has come.
    void ThrowAway();

    void SetChoiceButtons(bool interactable);
    void Hide();
    void ResetPopup();

    /// The background of a card's line areas until lines are drawn on them.
    QColor GetCardBackgroundColor(const BaseCard* card) const;
    /// A line as every card writes it: its account, a colon, then the amount without sign or currency.
    static QString LineText(const QString& localizedLabel, qint64 amount);

    /// At most the first two lines, in the order that every view of a card's lines uses.
    void RenderTransactions(std::span<const ResolvedTransaction> lines);

    /// The lines on show, for the flow arrows.
    const Lines& ShownLines() const { return _shownLines; }
    QColor CardColor() const { return _cardColor; }
    bool IsShowing() const { return _isShowing; }
    bool FaceUp() const { return _faceUp; }

signals:
    void CardColorChanged();
    void IsShowingChanged();
    /// The lines on show have changed.
    void LinesShown();

private:
    void Open(const BaseCard& card, std::function<void()> faceStep);
    void ShowFace(const BaseCard& card);
    void ShowPicture(const QString& sprite);
    void SetCardColor(const QColor& color);
    void SetShowing(bool isShowing);

    QPointer<QQuickItem> _popupWindow;
    QPointer<UICardAnimator> _cardAnimator;
    QPointer<QQuickItem> _descriptionText;
    QPointer<QQuickItem> _topLine;
    QPointer<QQuickItem> _bottomLine;
    QPointer<QQuickItem> _funnySprite;
    QPointer<QQuickItem> _closeButton;
    QPointer<QQuickItem> _yesButton;
    QPointer<QQuickItem> _noButton;
    QColor _neutralColor;
    QColor _choiceColor;
    QColor _randomColor;
    QColor _blankColor;
    QColor _cardColor;
    QColor _choiceHighlight;
    QColor _choiceDim;
    QColor _defaultDisabledColor;
    RoutineHandle _pendingHide;
    Lines _shownLines;
    bool _isShowing = false;
    bool _faceUp = false;
};

} // namespace brimlet
