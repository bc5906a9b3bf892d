// The quiz's answer grid: ten buttons, a plus and a minus for each account group. A player answers a card with two
// picks, one for each of its lines; the first colours the card's top half and the second its bottom half, and after the
// second the buttons go and the answer is given.

#pragma once

#include "competitive/board/CompetitiveCardUI.h"
#include "competitive/board/TutorialAnswerTaker.h"
#include "competitive/rounds/RoundRules.h"
#include "foundation/config/Enumerations.h"
#include "platform/engine/Component.h"

#include <optional>
#include <vector>

namespace brimlet {

class CompetitiveRiruZoviButton;

class CompetitiveRiruZoviSelector : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(brimlet::CompetitiveCardUI* cardUI MEMBER cardUI)
    Q_PROPERTY(int clickCount READ ClickCount NOTIFY SelectionChanged)
    /// Whether a round asks for an answer now: from the card's questions to the reveal.
    Q_PROPERTY(bool isTakingAnswers READ IsTakingAnswers NOTIFY SelectionChanged)

public:
    static constexpr int MAX_CLICKS = 2;

    /// The grid of the loaded scene, if any.
    static CompetitiveRiruZoviSelector* Instance() { return _instance; }

    /// A button that is already listed stays where it is.
    void Register(CompetitiveRiruZoviButton* button);
    void OnGroupClicked(AccountGroup group, bool isPositive);
    Q_INVOKABLE void SetInteractable(bool value);
    Q_INVOKABLE void ResetSelections();
    void hideButtons();

    /// In the tutorial match, answers go to `tutorial` instead of the host for as long as it takes them.
    void SetTutorial(QObject* tutorial) { _tutorial = tutorial; }

    int ClickCount() const { return _clickCount; }
    bool IsTakingAnswers() const { return _isTakingAnswers; }
    const std::optional<GroupPick>& FirstPick() const { return _sel1; }
    const std::optional<GroupPick>& SecondPick() const { return _sel2; }
    const std::vector<QPointer<CompetitiveRiruZoviButton>>& Buttons() const { return _buttons; }

    QPointer<CompetitiveCardUI> cardUI;

signals:
    /// An answer for the host: both picks in the order in which they were made.
    void AnswerSubmitted(brimlet::AccountGroup firstGroup, bool firstIsPositive, brimlet::AccountGroup secondGroup,
                         bool secondIsPositive);
    void SelectionChanged();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SubmitAnswer();

    static inline QPointer<CompetitiveRiruZoviSelector> _instance;

    QPointer<QObject> _tutorial;
    std::vector<QPointer<CompetitiveRiruZoviButton>> _buttons;
    std::optional<GroupPick> _sel1;
    std::optional<GroupPick> _sel2;
    int _clickCount = 0;
    bool _isTakingAnswers = false;
};

} // namespace brimlet
