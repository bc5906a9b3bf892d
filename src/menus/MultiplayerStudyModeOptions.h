// The options of an online Study game, set by the player who creates its lobby: those of a game alone, kept apart
// from them, with the most players and the time a turn may take. Confirming stores them and creates the lobby.

#pragma once

#include "menus/StudyModeOptions.h"

namespace brimlet {

class MultiplayerStudyModeOptions : public brimlet::StudyModeOptions {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* cardsPerYearInput MEMBER _customCardsInput)
    Q_PROPERTY(QQuickItem* roundsCountInput MEMBER _customRoundsInput)
    Q_PROPERTY(QQuickItem* maxPlayersInput MEMBER _maxPlayersInput)
    Q_PROPERTY(QQuickItem* turnTimeoutInput MEMBER _turnTimeoutInput)

public:
    static constexpr float kShortestTurn = 20;

    void SaveSettings() override;
    void CloseSettings() override;
    Q_INVOKABLE void ConfirmAndStart();

    Q_INVOKABLE void OnMaxPlayersEndEdit(const QString& text);
    Q_INVOKABLE void OnTimeoutEndEdit(const QString& text);

protected:
    Keys OptionKeys() const override;
    void OnEnable() override;

private:
    QPointer<QQuickItem> _maxPlayersInput;
    QPointer<QQuickItem> _turnTimeoutInput;
};

} // namespace brimlet
