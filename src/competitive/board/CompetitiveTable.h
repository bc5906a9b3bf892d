// The screen of a competitive match: shows what the round manager asks through its view, on the card, the answer
// grid, the leaderboard, the podium and in the result sounds, and hands this device's answer and the host's continue
// back to the manager.

#pragma once

#include "competitive/board/CompetitiveCardUI.h"
#include "competitive/board/CompetitiveRiruZoviSelector.h"
#include "competitive/board/LeaderBoardUI.h"
#include "competitive/board/ResultBoardUI.h"
#include "competitive/rounds/RoundView.h"
#include "foundation/audio/CompetitiveAudio.h"
#include "platform/engine/Singleton.h"

#include <QtQml/qqmlregistration.h>

namespace brimlet {

class CompetitiveGameManager;

class CompetitiveTable : public brimlet::Component, public RoundView, public Singleton<CompetitiveTable> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(brimlet::CompetitiveCardUI* cardUI MEMBER _cardUI)
    Q_PROPERTY(brimlet::CompetitiveRiruZoviSelector* selector MEMBER _selector)
    Q_PROPERTY(brimlet::LeaderBoardUI* leaderBoard MEMBER _leaderBoard)
    Q_PROPERTY(brimlet::ResultBoardUI* resultBoard MEMBER _resultBoard)
    Q_PROPERTY(brimlet::CompetitiveAudio* competitiveAudio MEMBER _audio)

public:
    const CompetitiveCardUI* CardUI() const { return _cardUI; }

    void ShowBlankCard() override;
    void ShowDescriptionOnly(const RandomCard& card, std::span<const RoundLine> lines) override;
    void ShowReveal(std::optional<AccountGroup> top, std::optional<AccountGroup> bottom) override;
    void ResetSelections() override;
    void SetGridInteractable(bool interactable) override;
    void InitLeaderboard(std::span<const RoundPlayer> players) override;
    void UpdateLeaderboard(std::span<const RoundPlayer> players, int currentRound, int totalRounds) override;
    void HideLeaderboard() override;
    void ShowResults(std::span<const RoundPlayer> players) override;
    void ShowPresence(net::ClientId player, const QString& name, bool isConnected) override;
    void PlayResult(bool isCorrect) override;

protected:
    void OnCreate() override { BecomeInstance(); }
    void OnStart() override;
    void OnDestroy() override;

private:
    QPointer<CompetitiveCardUI> _cardUI;
    QPointer<CompetitiveRiruZoviSelector> _selector;
    QPointer<LeaderBoardUI> _leaderBoard;
    QPointer<ResultBoardUI> _resultBoard;
    QPointer<CompetitiveAudio> _audio;
};

} // namespace brimlet
