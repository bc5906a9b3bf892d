/*
 * Collects the two picks of an answer and sends it off once. Each accepted click fills the next
 * pick, colours its half of the card and marks its button; the second also hides the buttons and
 * submits. After that, clicks are dropped until ResetSelections clears the picks and shows the
 * buttons again.
 */
#include "competitive/board/CompetitiveRiruZoviSelector.h"

#include "competitive/board/CompetitiveCardUI.h"
#include "competitive/board/CompetitiveRiruZoviButton.h"
#include "competitive/rounds/CompetitiveGameManager.h"

#include <QQuickItem>

#include <algorithm>
#include <utility>

namespace brimlet {

void CompetitiveRiruZoviSelector::OnCreate()
{
    _instance = this;
}

void CompetitiveRiruZoviSelector::OnDestroy()
{
    // Another grid may have taken the place by now, and its entry must survive this one's end.
    if (_instance == this)
        _instance = nullptr;
}

void CompetitiveRiruZoviSelector::Register(CompetitiveRiruZoviButton* button)
{
    if (button && std::ranges::find(_buttons, QPointer(button)) == _buttons.end())
        _buttons.emplace_back(button);
}

void CompetitiveRiruZoviSelector::OnGroupClicked(AccountGroup group, bool isPositive)
{
    if (_clickCount >= MAX_CLICKS)
        return;
    const GroupPick pick{group, isPositive};
    // The same button twice is one pick, but the other sign of the same group counts: Revenue
    // plus, then Revenue minus, is a full answer.
    if (_clickCount == 1 && _sel1 == pick)
        return;

    ++_clickCount;
    (_clickCount == 1 ? _sel1 : _sel2) = pick;
    emit SelectionChanged();
    if (cardUI)
        cardUI->PreviewGroupColor(group, isPositive, _clickCount == 1);
    for (const QPointer<CompetitiveRiruZoviButton>& button : _buttons) {
        if (button && button->Group() == group && button->IsPositive() == isPositive)
            button->SetSelected(true);
    }
    if (_clickCount > 1) {
        hideButtons();
        SubmitAnswer();
    }
}

void CompetitiveRiruZoviSelector::hideButtons()
{
    for (const QPointer<CompetitiveRiruZoviButton>& button : _buttons) {
        if (QQuickItem* item = button ? button->Item() : nullptr)
            item->setVisible(false);
    }
}

void CompetitiveRiruZoviSelector::SubmitAnswer()
{
    if (!_sel1 || !_sel2)
        return;
    // The tutorial gets no picks in this call, and the return keeps AnswerSubmitted from also
    // sending them to the host.
    if (auto* tutorial = qobject_cast<TutorialAnswerTaker*>(_tutorial.data());
        CompetitiveGameManager::IsTutorialMatch && tutorial && tutorial->IsTakingAnswers()) {
        tutorial->OnTutorialAnswerSubmitted();
        return;
    }
    emit AnswerSubmitted(_sel1->group, _sel1->isPositive, _sel2->group, _sel2->isPositive);
}

void CompetitiveRiruZoviSelector::SetInteractable(bool value)
{
    for (const QPointer<CompetitiveRiruZoviButton>& button : _buttons) {
        if (button)
            button->SetInteractable(value);
    }
    // The buttons are set on each call, while the signal goes out only when the value changes.
    if (std::exchange(_isTakingAnswers, value) != value)
        emit SelectionChanged();
}

void CompetitiveRiruZoviSelector::ResetSelections()
{
    // The count goes back together with both picks, since OnGroupClicked uses it to choose which
    // pick to fill.
    _clickCount = 0;
    _sel1.reset();
    _sel2.reset();
    emit SelectionChanged();
    for (const QPointer<CompetitiveRiruZoviButton>& button : _buttons) {
        if (!button)
            continue;
        button->SetSelected(false);
        if (QQuickItem* item = button->Item())
            item->setVisible(true);
    }
}

} // namespace brimlet
