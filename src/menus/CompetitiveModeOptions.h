// The options of a Competitive match: its rounds and the seconds a round lasts, and online the most players of its
// lobby. A game alone and an online one keep them apart. Each field is checked when its editing ends, corrected in
// place with a warning when it is out of range, and stored at once, and so is one still being edited when the match
// starts or its lobby is made; the round manager reads them at the start.

#pragma once

#include "platform/engine/Component.h"

#include <QQuickItem>

namespace brimlet {

class CompetitiveModeOptionsBase : public brimlet::Component {
    Q_OBJECT
    Q_PROPERTY(QQuickItem* competitiveRoundsInput MEMBER _roundsInput)
    Q_PROPERTY(QQuickItem* competitiveTimeoutInput MEMBER _timeoutInput)

public:
    static constexpr int kDefaultRounds = 10;
    static constexpr float kDefaultSeconds = 15;
    static constexpr float kShortestRound = 15;

    /// Checks what is still being edited, then stores what the fields hold: the rounds fitted to the cards there are,
    /// the seconds as they stand.
    Q_INVOKABLE virtual void SaveSettings();

    // Bound to the end of editing of the fields. They act while the panel is shown.
    Q_INVOKABLE void OnRoundsEndEdit(const QString& text);
    Q_INVOKABLE void OnTimeoutEndEdit(const QString& text);

protected:
    virtual const char* RoundsCountKey() const = 0;
    virtual const char* TurnTimeoutKey() const = 0;
    void OnEnable() override;

    /// The rounds, or fewer when the card pool has fewer cards, with a warning then.
    int FitToCards(int rounds);

    QPointer<QQuickItem> _roundsInput;
    QPointer<QQuickItem> _timeoutInput;
};

/// For an online lobby.
class CompetitiveModeOptions : public brimlet::CompetitiveModeOptionsBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* maxPlayersInput MEMBER _maxPlayersInput)

public:
    static constexpr int kDefaultPlayers = 4;

    void SaveSettings() override;
    /// Stores the options, then creates the lobby.
    Q_INVOKABLE void ConfirmAndStart();
    Q_INVOKABLE void CloseSettings();
    Q_INVOKABLE void OnMaxPlayersEndEdit(const QString& text);

protected:
    const char* RoundsCountKey() const override;
    const char* TurnTimeoutKey() const override;
    void OnEnable() override;

private:
    QPointer<QQuickItem> _maxPlayersInput;
};

/// For a match alone.
class CompetitiveModeOptionsSP : public brimlet::CompetitiveModeOptionsBase {
    Q_OBJECT
    QML_ELEMENT

protected:
    const char* RoundsCountKey() const override;
    const char* TurnTimeoutKey() const override;
};

} // namespace brimlet
